/*
 * Prepares and paints what lies under the layout's items. BuildGridImages draws the two grid
 * images ahead of time, and GridImage picks the one that PaintBackground copies at each repaint.
 * Ruler labels are first worked out as plain positions and texts, apart from any surface, and then
 * written in one style. The images hold the pitch and colours they were built with, so
 * BuildGridImages has to run again after those settings change.
 */
#include "editor/canvas/canvas_background.h"

#include <cmath>

#include "common/number_text.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

std::string LabelText(int64_t v) { return " " + std::to_string(v) + " "; }

bool IsMultipleOfTen(int64_t v) { return v % 10 == 0; }

// Whether the top edge shows the label v: the finer zoom levels thin out the labels beyond 100.
bool ShowsTopLabel(const EditorSettings& settings, int64_t v) {
  // MinRuler is tested before the zoom level, so with it on even an SF outside the five levels
  // gets top labels, at multiples of ten.
  if (settings.MinRuler != 0) return IsMultipleOfTen(v);
  switch (settings.SF) {
    case 4:
    case 10:
    case 20: return v <= 100 || IsMultipleOfTen(v);
    case 40:
    case 60: return true;
    // An SF that is none of the five levels leaves the top edge without labels; the left edge does
    // not use this function and keeps its own.
    default: return false;
  }
}

// Clears a grid image to the background and sets the solid 1-pixel copy pen its grid is drawn with.
void StartGridImage(Surface& image, const EditorSettings& settings) {
  image.Clear(settings.BGColor);
  image.SetPenStyle(PenStyle::Solid);
  image.SetPenWidth(1);
  image.SetMixMode(MixMode::Copy);
}

// Metric labels: metres at their true places at SF pixels a foot, every half, 1, 2, 5, 10, 20 or 50
// metres, the finest step whose labels lie at least 40 pixels apart. The grid stays in feet.
std::vector<RulerLabel> MetricRulerLabels(const EditorSettings& settings) {
  std::vector<RulerLabel> labels;
  // At SF 20 this is 20 / 0.3048 = 65.6 pixels a metre.
  const double pixelsPerMetre = settings.SF / kMetresPerFoot;
  constexpr double kSteps[] = {0.5, 1, 2, 5, 10, 20, 50};
  double step = 0;
  for (double candidate : kSteps) {
    // The steps rise, so the first match is the finest. At SF 4 a metre is 13.1 pixels: 2 m gives
    // 26.2 and is too tight, 5 m gives 65.6 and is taken.
    if (candidate * pixelsPerMetre >= 40) {
      step = candidate;
      break;
    }
  }
  if (step == 0) return labels;
  auto text = [](double v) {
    // Values are multiples of a step of 0.5 or a whole number, so a value that is not whole ends
    // in exactly .5: 2.5 gives " 2.5 ".
    const bool whole = v == std::floor(v);
    return " " + (whole ? std::to_string(static_cast<int64_t>(v)) : std::to_string(static_cast<int64_t>(v)) + ".5") +
           " ";
  };
  auto shown = [&](double v) { return settings.MinRuler == 0 || std::fmod(v, 10.0) == 0; };
  // Each value is computed from the integer n instead of being added up, so no rounding error
  // builds up along the edge.
  for (int64_t n = 1; n * step * pixelsPerMetre <= kCanvasSize; ++n) {
    const double v = n * step;
    const int32_t x = common::RoundHalfEven(v * pixelsPerMetre);
    // The text starts 10 pixels left of its mark, or 7 for a single digit, which is narrower: 1 m
    // at 65.6 rounds to 66 and starts at 59. 0.5 is wider than one digit and keeps the full 10.
    if (shown(v)) labels.push_back({x - 10 + (v < 10 && v == std::floor(v) ? 3 : 0), 5, text(v)});
  }
  for (int64_t n = 1; n * step * pixelsPerMetre <= kCanvasSize; ++n) {
    const double v = n * step;
    if (shown(v)) labels.push_back({5, common::RoundHalfEven(v * pixelsPerMetre) - 8, text(v)});
  }
  labels.push_back({0, 0, "m"});
  return labels;
}

}  // namespace

void BuildGridImages(CanvasState& canvas, const EditorSettings& settings) {
  const int32_t pitch = settings.PPC;
  // Either image may be absent; it is then skipped and the other is still built.
  if (canvas.LinesImage) {
    Surface& lines = *canvas.LinesImage;
    StartGridImage(lines, settings);
    if (pitch >= 1) {
      // Every other column and row of cells as an unfilled box: their edges give a line at every
      // multiple of the pitch.
      for (int64_t x = 0; x <= kCanvasSize; x += 2 * static_cast<int64_t>(pitch)) {
        // With pitch 20 the boxes span 0 to 20, 40 to 60 and so on, the last starting at 2400. The
        // loop counter is 64-bit, so doubling a large pitch cannot overflow.
        lines.Box(static_cast<double>(x), 0, static_cast<double>(x + pitch), kCanvasSize, settings.GridColor, 0,
                  kNoFill, kFillSolid);
      }
      for (int64_t y = 0; y <= kCanvasSize; y += 2 * static_cast<int64_t>(pitch)) {
        lines.Box(0, static_cast<double>(y), kCanvasSize, static_cast<double>(y + pitch), settings.GridColor, 0,
                  kNoFill, kFillSolid);
      }
    }
  }
  if (canvas.MarksImage) {
    Surface& marks = *canvas.MarksImage;
    StartGridImage(marks, settings);
    if (pitch >= 1) {
      for (int64_t x = 0; x <= kCanvasSize; x += pitch) {
        for (int64_t y = 0; y <= kCanvasSize; y += pitch) {
          const auto px = static_cast<double>(x);
          const auto py = static_cast<double>(y);
          // Two strokes through the grid point, each reaching one pixel to either side, make the 3
          // x 3 cross.
          marks.Line(px - 1, py, px + 1, py, settings.GridColor);
          marks.Line(px, py - 1, px, py + 1, settings.GridColor);
        }
      }
    }
  }
}

std::vector<RulerLabel> RulerLabels(const EditorSettings& settings) {
  // With an SF of 0 or less there is no scale to place metres by, so the labels fall back to feet,
  // which are placed by PPC alone.
  if (settings.Units == kUnitsMetric && settings.SF > 0) return MetricRulerLabels(settings);
  std::vector<RulerLabel> labels;
  const int64_t pitch = settings.PPC;
  if (pitch >= 1) {
    int64_t n = 1;
    // The counter n advances together with x in the loop header, so a label skipped by continue
    // does not shift the values after it.
    for (int64_t x = pitch; x <= kCanvasSize; x += pitch, ++n) {
      const int64_t v = n * settings.FPC;
      if (!ShowsTopLabel(settings, v)) continue;
      // At the 20% level PPC is 20 and FPC is 5, so the first label is 5 and starts at 20 - 10 + 3
      // = 13.
      labels.push_back({static_cast<int32_t>(x - 10 + (v < 10 ? 3 : 0)), 5, LabelText(v)});
    }
    int64_t m = 1;
    for (int64_t y = pitch; y <= kCanvasSize; y += pitch, ++m) {
      const int64_t v = m * settings.FPC;
      // Unlike the top edge, the left edge is thinned only by MinRuler, at any zoom level.
      if (settings.MinRuler != 0 && !IsMultipleOfTen(v)) continue;
      labels.push_back({5, static_cast<int32_t>(y - 8), LabelText(v)});
    }
  }
  labels.push_back({0, 0, "Ft"});
  return labels;
}

void SetRulerStyle(Surface& canvas, const EditorSettings& settings) {
  canvas.SetFont(SurfaceFont::Normal);
  canvas.SetForeground(settings.RulerColor);
  canvas.SetBackground(kTransparent);
}

void DrawRulerLabel(Surface& canvas, const RulerLabel& label) {
  canvas.MoveTo(label.x, label.y);
  canvas.Text(label.Text);
}

void DrawRuler(Surface& canvas, const EditorSettings& settings) {
  SetRulerStyle(canvas, settings);
  for (const RulerLabel& label : RulerLabels(settings)) DrawRulerLabel(canvas, label);
}

// The pointer still belongs to canvas. It is also null when the grid is on but the chosen image
// has not been made.
const Surface* GridImage(const CanvasState& canvas, const EditorSettings& settings) {
  if (settings.ShowGrid == 0) return nullptr;
  return settings.GridLines != 0 ? canvas.LinesImage.get() : canvas.MarksImage.get();
}

void PaintBackground(Surface& canvas, const Surface* grid, const EditorSettings& settings) {
  // The grid image must reach the surface's size in both directions; if it falls short in either,
  // the strip it leaves would keep old pixels, so the colour is cleared first.
  const bool covers = grid != nullptr && grid->Width() >= canvas.Width() && grid->Height() >= canvas.Height();
  if (!covers) canvas.Clear(settings.BGColor);
  if (grid != nullptr) canvas.CopyImage(grid->Pixels());
}

}  // namespace editor
