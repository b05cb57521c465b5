/*
 * Tests the ruler labels as plain data and the drawing through recording surfaces that keep each
 * paint call with its pen, font and colours. The label tests walk the zoom levels, MinRuler,
 * hand-set scales and metric units, and recompute positions from PPC and FPC. The grid tests count
 * the recorded boxes and lines and look at a few of them by index, so they depend on the order in
 * which BuildGridImages draws.
 */
#include "editor/canvas/canvas_background.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/canvas/painting_test_support.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

using testing::PaintCall;
using testing::PaintRecorder;
using testing::RecordingCanvas;
using testing::ZoomSettings;

// One settings combination and the label values it should give; positions are not listed because
// the test derives them from the values.
struct RulerCase {
  const char* Name;
  EditorSettings Settings;
  std::vector<int> TopValues;   // the labels expected on the top edge, in order
  std::vector<int> LeftValues;  // and on the left edge
};

// Both ends are included when the step meets them: Range(5, 100, 5) ends with 100.
std::vector<int> Range(int from, int to, int step) {
  std::vector<int> out;
  for (int v = from; v <= to; v += step) out.push_back(v);
  return out;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Takes the settings by value, so the caller's copy stays as it was. It allows scales that no zoom
// level has, such as SF 25.
EditorSettings With(EditorSettings s, int sf, int ppc, int fpc, int minRuler) {
  s.SF = sf;
  s.PPC = ppc;
  s.FPC = fpc;
  s.MinRuler = minRuler;
  return s;
}

// The top and left lists differ where the top edge is thinned beyond 100: at 100% the top goes
// from 100 to 110 and 120, while the left counts on through 101. SF 25 has no top labels until
// MinRuler is on, and its last value is 96 because 96 x 25 = 2400.
TEST(RulerLabels, FollowTheZoomLevelAndMinRuler) {
  const EditorSettings defaults;  // an empty settings file: the "100%" level
  const std::vector<RulerCase> cases{
      {"20%", ZoomSettings("20%"), Join(Range(5, 100, 5), Range(110, 600, 10)), Range(5, 600, 5)},
      {"50%", ZoomSettings("50%"), Join(Range(2, 100, 2), Range(110, 240, 10)), Range(2, 240, 2)},
      {"100%", ZoomSettings("100%"), Join(Range(1, 100, 1), {110, 120}), Range(1, 120, 1)},
      {"200%", ZoomSettings("200%"), Range(1, 60, 1), Range(1, 60, 1)},
      {"300%", ZoomSettings("300%"), Range(1, 40, 1), Range(1, 40, 1)},
      {"100% MinRuler", With(ZoomSettings("100%"), 20, 20, 1, 1), Range(10, 120, 10), Range(10, 120, 10)},
      {"20% MinRuler", With(ZoomSettings("20%"), 4, 20, 5, 1), Range(10, 600, 10), Range(10, 600, 10)},
      {"200% MinRuler", With(ZoomSettings("200%"), 40, 40, 1, 1), Range(10, 60, 10), Range(10, 60, 10)},
      {"empty settings", defaults, Join(Range(1, 100, 1), {110, 120}), Range(1, 120, 1)},
      {"SF 25 by hand", With(defaults, 25, 25, 1, 0), {}, Range(1, 96, 1)},
      {"SF 25 MinRuler", With(defaults, 25, 25, 1, 1), Range(10, 90, 10), Range(10, 90, 10)},
  };
  for (const RulerCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<RulerLabel> labels = RulerLabels(c.Settings);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), (RulerLabel{0, 0, "Ft"}));
    std::vector<int> top, left;
    // The bound leaves out the last entry, the unit label already checked above, which has no
    // number for stoi to read.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
      const RulerLabel& label = labels[i];
      // stoi skips the leading space and stops at the trailing one; the next check then makes sure
      // both spaces are there.
      const int v = std::stoi(label.Text);
      EXPECT_EQ(label.Text, " " + std::to_string(v) + " ");
      // Turns feet back into grid steps: at 20% the label 600 is step 120, whose grid line is at
      // 120 x 20 = 2400.
      const int step = v / c.Settings.FPC;  // the grid step n of the label
      // Top labels have y = 5 and left labels x = 5. With the pitches used here no top label
      // starts at x = 5, so the two edges cannot be confused.
      if (label.y == 5 && label.x != 5) {
        // A top label arriving after the first left one breaks the drawing order.
        EXPECT_TRUE(left.empty()) << "top labels come first";
        EXPECT_EQ(label.x, step * c.Settings.PPC - 10 + (v < 10 ? 3 : 0));
        top.push_back(v);
      } else {
        EXPECT_EQ(label.x, 5);
        EXPECT_EQ(label.y, step * c.Settings.PPC - 8);
        left.push_back(v);
      }
    }
    EXPECT_EQ(top, c.TopValues);
    EXPECT_EQ(left, c.LeftValues);
  }
}

TEST(RulerLabels, TopLabelsStopAtTheSurfaceEdge) {
  const std::vector<RulerLabel> labels = RulerLabels(ZoomSettings("20%"));
  // 600 at x = 2400: the label starts 10 pixels left of its grid line.
  const auto last = std::find_if(labels.rbegin(), labels.rend(), [](const RulerLabel& l) { return l.y == 5; });
  ASSERT_NE(last, labels.rend());
  EXPECT_EQ(*last, (RulerLabel{2390, 5, " 600 "}));
  EXPECT_EQ(labels.front(), (RulerLabel{13, 5, " 5 "}));
}

// A zero pitch would never advance the label loops and a negative one would run them backwards, so
// both values must skip the loops and leave the corner label alone.
TEST(RulerLabels, APitchBelowOneGivesOnlyTheUnitLabel) {
  EditorSettings settings;
  for (int ppc : {0, -20}) {
    settings.PPC = ppc;
    EXPECT_EQ(RulerLabels(settings), (std::vector<RulerLabel>{{0, 0, "Ft"}}));
  }
}

TEST(DrawRuler, WritesEachLabelInRulerColorOverTheCanvas) {
  PaintRecorder surface;
  EditorSettings settings = ZoomSettings("200%");
  settings.RulerColor = 0x123456;
  DrawRuler(surface, settings);
  const std::vector<PaintCall> texts = surface.Only("Text");
  // The unit label is a Text call too, so the count equals the full label list.
  ASSERT_EQ(texts.size(), RulerLabels(settings).size());
  EXPECT_EQ(texts[0].Text, " 1 ");
  // At 200% the first grid line is at 40, and 40 - 10 + 3 = 33.
  EXPECT_EQ(texts[0].x1, 33);
  EXPECT_EQ(texts[0].y1, 5);
  for (const PaintCall& call : texts) {
    EXPECT_EQ(call.State.Foreground, 0x123456);
    EXPECT_EQ(call.State.Background, kTransparent);
    EXPECT_EQ(call.State.Font, SurfaceFont::Normal);
  }
}

TEST(BuildGridImages, DrawsLinesAndCrossesForThePitch) {
  RecordingCanvas canvas;
  EditorSettings settings = ZoomSettings("100%");
  settings.BGColor = 0x00FFFF;
  settings.GridColor = 0x808080;
  BuildGridImages(canvas.State, settings);

  const std::vector<PaintCall> lineCalls = canvas.Lines->Calls;
  ASSERT_FALSE(lineCalls.empty());
  EXPECT_EQ(lineCalls[0].Op, "Clear");
  EXPECT_EQ(lineCalls[0].Color, 0x00FFFF);
  const std::vector<PaintCall> boxes = canvas.Lines->Only("Box");
  // Boxes start every 40 pixels, twice the pitch, and both ends count: 2400 / 40 + 1 = 61 for each
  // direction.
  ASSERT_EQ(boxes.size(), 61u + 61u);  // x = 0, 40, ... 2400, then y likewise
  EXPECT_EQ(boxes[0].x1, 0);
  EXPECT_EQ(boxes[0].x2, 20);
  EXPECT_EQ(boxes[0].y2, 2400);
  // The last column box starts right at the surface's edge, since the loop includes 2400.
  EXPECT_EQ(boxes[60].x1, 2400);
  EXPECT_EQ(boxes[61].y1, 0);
  EXPECT_EQ(boxes[61].x2, 2400);
  EXPECT_EQ(boxes[61].y2, 20);
  for (const PaintCall& box : boxes) {
    EXPECT_EQ(box.Color, 0x808080);
    EXPECT_EQ(box.Fill, kNoFill);
    EXPECT_EQ(box.Corner, 0);
    EXPECT_EQ(box.State.PenWidth, 1);
    EXPECT_EQ(box.State.Pen, PenStyle::Solid);
  }

  const std::vector<PaintCall> marks = canvas.Marks->Only("Line");
  // There are 2400 / 20 + 1 = 121 grid points each way, with two strokes at each point.
  ASSERT_EQ(marks.size(), 121u * 121u * 2u);
  EXPECT_EQ(canvas.Marks->Calls[0].Op, "Clear");
  // Points are drawn column by column, 121 to a column, so the second point of the second column
  // is number 121 + 1 = 122, and its strokes are calls 244 and 245.
  const PaintCall& across = marks[2 * 122];  // the grid point (20, 20)
  const PaintCall& down = marks[2 * 122 + 1];
  EXPECT_EQ(std::vector<double>({across.x1, across.y1, across.x2, across.y2}), std::vector<double>({19, 20, 21, 20}));
  EXPECT_EQ(std::vector<double>({down.x1, down.y1, down.x2, down.y2}), std::vector<double>({20, 19, 20, 21}));
  EXPECT_EQ(across.Color, 0x808080);
}

TEST(BuildGridImages, APitchBelowOneLeavesPlainBackground) {
  RecordingCanvas canvas;
  EditorSettings settings;
  settings.PPC = 0;
  BuildGridImages(canvas.State, settings);
  // The one recorded call is the Clear, so neither image gets any grid drawing.
  ASSERT_EQ(canvas.Lines->Calls.size(), 1u);
  ASSERT_EQ(canvas.Marks->Calls.size(), 1u);
  EXPECT_EQ(canvas.Marks->Calls[0].Op, "Clear");
}

// Metric rulers: metres at their true places (1 m = SF / 0.3048 pixels), as many as fit 40 pixels
// apart; the grid stays in feet.
TEST(RulerLabels, MetricLabelsAtTheirTruePlaces) {
  EditorSettings s = ZoomSettings("100%");
  s.Units = kUnitsMetric;
  std::vector<RulerLabel> labels = RulerLabels(s);
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels.front(), (RulerLabel{66 - 10 + 3, 5, " 1 "}));  // 65.6 pixels
  // 10 m is 656.2 pixels. From 10 on the label has two digits, so the 3-pixel shift is gone.
  EXPECT_EQ(labels[9], (RulerLabel{656 - 10, 5, " 10 "}));
  EXPECT_EQ(labels.back(), (RulerLabel{0, 0, "m"}));
  // Counting by y = 5 picks the top edge only, because the first left label already lies at 66 - 8
  // = 58.
  const auto top = std::count_if(labels.begin(), labels.end(), [](const RulerLabel& l) { return l.y == 5; });
  EXPECT_EQ(top, 36);  // 36 m = 2362 pixels; 37 m would pass 2400
  EXPECT_NE(std::find(labels.begin(), labels.end(), RulerLabel{5, 656 - 8, " 10 "}), labels.end());

  s = ZoomSettings("20%");  // 13 pixels a metre: every 5 m
  s.Units = kUnitsMetric;
  labels = RulerLabels(s);
  EXPECT_EQ(labels.front().Text, " 5 ");
  // 5 m at 13.1 pixels a metre is the same 65.6 pixels as 1 m at 100%, hence the same x.
  EXPECT_EQ(labels.front().x, 66 - 10 + 3);
  s = ZoomSettings("300%");  // 197 pixels a metre: every half metre
  s.Units = kUnitsMetric;
  labels = RulerLabels(s);
  // Half a metre is 98.4 pixels. Its label takes the full 10-pixel offset, while the whole single
  // digit after it is moved 3 to the right.
  EXPECT_EQ(labels[0], (RulerLabel{98 - 10, 5, " 0.5 "}));
  EXPECT_EQ(labels[1], (RulerLabel{197 - 10 + 3, 5, " 1 "}));
  // MinRuler leaves the half-metre step as it is and only filters its labels, so the first one
  // left is 10 m, at 1968.5 pixels rounded to 1969.
  s.MinRuler = 1;
  labels = RulerLabels(s);
  EXPECT_EQ(labels.front(), (RulerLabel{1969 - 10, 5, " 10 "}));
}

}  // namespace
}  // namespace editor
