#pragma once
// Test helpers of the mouse tools and capture: a port that records what the core asks of the window,
// and the settings of the "100%" zoom level (the layout builders are the document tests').

#include <array>
#include <string>
#include <vector>

#include "common/text_field.h"
#include "editor/canvas/canvas_state.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/canvas/surface.h"
#include "editor/document/editor_port.h"
#include "editor/document/item_fixture_test.h"
#include "editor/document/layout_document.h"

namespace editor::testing {

struct RecordingPort : EditorPort {
  void Beep() override { ++beeps; }
  void SetStatusText(int part, const std::string& text) override { status.at(static_cast<std::size_t>(part)) = text; }
  void SetClipboardImage(const common::PixelImage& image) override { clipboardImages.push_back(image); }
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  void FillList() override { ++fillLists; }
  void SetMenus() override { ++setMenus; }
  void Present() override { ++presents; }

  int beeps = 0;
  std::array<std::string, 3> status;
  std::vector<common::PixelImage> clipboardImages;
  std::vector<std::string> sounds;
  int fillLists = 0;
  int setMenus = 0;
  int presents = 0;
};

// Shows a reply's beep and status texts on port, as the dispatcher does.
inline void ShowFeedback(const CanvasReply& reply, RecordingPort& port) {
  if (reply.Feedback.Beep) port.Beep();
  for (std::size_t part = 0; part < 3; ++part)
    if (reply.Feedback.Status[part]) port.SetStatusText(static_cast<int>(part), *reply.Feedback.Status[part]);
}

// A surface that records every drawing call with the pen it was made with; its pixels are whatever a
// test puts into Image.
struct RecordingSurface : Surface {
  struct Call {
    std::string Op;  // "Box", "Ellipse", "Line", "Clear", ...
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t Color = 0;
    int32_t Fill = 0;
    SurfaceState State;
  };
  explicit RecordingSurface(int32_t width = 2400, int32_t height = 2400) : Image(width, height, 0xFFFFFFFFu) {}
  int32_t Width() const override { return Image.Width; }
  int32_t Height() const override { return Image.Height; }
  const common::PixelImage& Pixels() const override { return Image; }
  void Clear(int32_t color) override { Record("Clear", 0, 0, 0, 0, color, 0); }
  void CopyImage(const common::PixelImage&) override { Record("CopyImage", 0, 0, 0, 0, 0, 0); }
  void Box(double x1, double y1, double x2, double y2, int32_t outline, int32_t, int32_t fill, int32_t) override {
    Record("Box", x1, y1, x2, y2, outline, fill);
  }
  void Ellipse(double x1, double y1, double x2, double y2, int32_t outline, int32_t fill, int32_t) override {
    Record("Ellipse", x1, y1, x2, y2, outline, fill);
  }
  void Polygon(std::span<const SurfacePoint>, int32_t outline, int32_t fill, int32_t) override {
    Record("Polygon", 0, 0, 0, 0, outline, fill);
  }
  void Line(double x1, double y1, double x2, double y2, int32_t color) override {
    Record("Line", x1, y1, x2, y2, color, 0);
  }
  void Text(std::string_view) override { Record("Text", 0, 0, 0, 0, 0, 0); }
  TextExtent MeasureText(std::string_view utf8) const override { return {7.0 * static_cast<double>(utf8.size()), 13}; }
  int32_t LineHeight() const override { return 13; }
  void DrawPicture(const Picture&, double, double, double, double) override {}

  void Record(const char* op, double x1, double y1, double x2, double y2, int32_t color, int32_t fill) {
    calls.push_back({op, static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                     static_cast<int32_t>(y2), color, fill, State()});
  }

  common::PixelImage Image;
  std::vector<Call> calls;
};

// The settings of the "100%" zoom level.
inline EditorSettings HundredPercent() {
  EditorSettings settings;
  settings.SF = 20;
  settings.PPC = 20;
  settings.FPC = 1;
  return settings;
}

}  // namespace editor::testing
