/*
 * Tests the repaint's order of painting and the zoom commands, using recorders in place of real
 * surfaces. DrawLayout is judged by the first and last calls on the canvas and by how many texts
 * and boxes lie between them. The zoom tests compare the settings with the level expected next and
 * use the calls on the grid images as proof of a rebuild.
 */
#include "editor/canvas/canvas_view.h"

#include <gtest/gtest.h>

#include "editor/canvas/painting_test_support.h"

namespace editor {
namespace {

using testing::PaintCall;
using testing::PaintRecorder;
using testing::RecordingCanvas;
using testing::ZoomSettings;

// Counts the calls to Present, so a repaint that shows its result twice or not at all is noticed.
struct CountingPort : EditorPort {
  void Present() override { ++presents; }
  int presents = 0;
};

TEST(DrawLayout, PaintsInFiveStepsAndPresentsOnce) {
  struct Case {
    const char* Name;
    int ShowGrid, GridLines, ShowRuler;
    const char* First;  // the first call on the canvas
    // The address of the grid image's pixels that must be copied, or null when no copy is
    // expected. Comparing addresses tells the marks image from the lines image.
    const void* Copied;
    bool Ruler;
  };
  RecordingCanvas canvas;
  const std::vector<Case> cases{
      {"marks", 1, 0, 1, "CopyImage", &canvas.Marks->Pixels(), true},
      {"lines", 1, 1, 1, "CopyImage", &canvas.Lines->Pixels(), true},
      {"no grid", 0, 1, 1, "Clear", nullptr, true},
      {"no ruler", 1, 0, 0, "CopyImage", &canvas.Marks->Pixels(), false},
  };
  LayoutDocument doc;
  LayoutItem box;
  box.Shape = kShapeBox;
  box.ScaleFactor = 20;
  box.X2 = box.Y2 = 100;
  box.ShowBorder = 1;
  // One bordered box is enough to show where the items fall in the order; ItemCount is set by hand
  // to match the list.
  doc.Items.push_back(box);
  doc.ItemCount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one recorder, so the calls of the previous case have to go before the new
    // ones are checked.
    canvas.Screen->Calls.clear();
    EditorSettings settings = ZoomSettings("100%");
    settings.BGColor = 0xABCDEF;
    settings.ShowGrid = c.ShowGrid;
    settings.GridLines = c.GridLines;
    settings.ShowRuler = c.ShowRuler;
    CountingPort port;
    DrawLayout(canvas.State, doc, settings, port);
    EXPECT_EQ(port.presents, 1);
    const std::vector<PaintCall>& calls = canvas.Screen->Calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].Op, c.First);
    if (c.Copied == nullptr) {
      EXPECT_EQ(calls[0].Color, 0xABCDEF);
      EXPECT_TRUE(canvas.Screen->Only("CopyImage").empty());
    } else {
      EXPECT_EQ(calls[0].Source, c.Copied);
    }
    // The item adds no text, so the Text calls must match the ruler's labels exactly, or be none
    // with the ruler off.
    EXPECT_EQ(canvas.Screen->Only("Text").size(), c.Ruler ? RulerLabels(settings).size() : 0u);
    // The items come last, over grid and ruler.
    EXPECT_EQ(calls.back().Op, "Box");
    EXPECT_EQ(canvas.Screen->Only("Box").size(), 1u);
  }
}

TEST(Zoom, CycleMovesThroughTheFiveLevels) {
  const std::vector<std::pair<int32_t, const char*>> cases{
      {4, "50%"}, {10, "100%"}, {20, "200%"}, {40, "300%"}, {60, "20%"}};
  for (const auto& [sf, next] : cases) {
    SCOPED_TRACE(sf);
    RecordingCanvas canvas;
    EditorSettings settings = ZoomSettings("100%");
    // Only SF is changed, so PPC and FPC may not fit it. The next level is looked up by SF alone,
    // and all three values must come out replaced.
    settings.SF = sf;
    EXPECT_EQ(CycleZoom(canvas.State, settings), kRefreshCanvas | kRefreshMenus);
    const EditorSettings expected = ZoomSettings(next);
    EXPECT_EQ(settings.SF, expected.SF);
    EXPECT_EQ(settings.PPC, expected.PPC);
    EXPECT_EQ(settings.FPC, expected.FPC);
    EXPECT_EQ(settings.SF * settings.FPC, settings.PPC);
    EXPECT_FALSE(canvas.Marks->Calls.empty()) << "the grid images are rebuilt";
  }
}

// An SF outside the table has no next level, so cycling must leave both the settings and the grid
// images untouched.
TEST(Zoom, CycleLeavesAHandSetScaleAlone) {
  RecordingCanvas canvas;
  EditorSettings settings;
  settings.SF = settings.PPC = 25;
  EXPECT_EQ(CycleZoom(canvas.State, settings), kRefreshNone);
  EXPECT_EQ(settings.SF, 25);
  EXPECT_EQ(settings.PPC, 25);
  EXPECT_TRUE(canvas.Marks->Calls.empty());
  // Choosing a level from the menu restores a valid combination.
  EXPECT_EQ(SetZoom(canvas.State, settings, kZoomLevels[3]), kRefreshCanvas | kRefreshMenus);
  EXPECT_EQ(settings.SF, 40);
  EXPECT_EQ(settings.PPC, 40);
  EXPECT_EQ(settings.FPC, 1);
  // The first box is one pitch wide, so an edge at 40 shows that the image was drawn with the new
  // PPC and not with 25.
  EXPECT_EQ(canvas.Lines->Only("Box").front().x2, 40);
}

}  // namespace
}  // namespace editor
