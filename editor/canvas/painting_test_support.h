#pragma once
// Test doubles of the painting tests: a surface that records each drawing call with its exact
// arguments and the drawing state it was made in, and moves the text position as a real surface does;
// a canvas made of three of them; a print job whose page surfaces record; the settings of a zoom level.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/canvas/canvas_state.h"
#include "editor/canvas/canvas_view.h"
#include "editor/canvas/surface.h"
#include "editor/canvas/vector_output.h"

namespace editor::testing {

struct PaintCall {
  std::string Op;  // "Clear", "CopyImage", "Box", "Ellipse", "Polygon", "Line", "Text", "Picture"
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t Color = 0;  // colour of Clear, outline of shapes, colour of lines
  int32_t Corner = 0;
  int32_t Fill = 0;
  int32_t Style = 0;
  std::vector<SurfacePoint> Points;
  std::string Text;
  const void* Source = nullptr;  // CopyImage: the pixels copied; Picture: the picture drawn
  SurfaceState State;            // as it was when the call was made
};

class PaintRecorder final : public Surface {
 public:
  explicit PaintRecorder(int32_t size = 2400) : image_(1, 1), size_(size) {}
  int32_t Width() const override { return size_; }
  int32_t Height() const override { return size_; }
  const common::PixelImage& Pixels() const override { return image_; }

  void Clear(int32_t color) override {
    PaintCall& call = Add("Clear");
    call.Color = color;
  }
  void CopyImage(const common::PixelImage& source) override { Add("CopyImage").Source = &source; }
  void Box(double x1, double y1, double x2, double y2, int32_t outline, int32_t corner, int32_t fill,
           int32_t style) override {
    PaintCall& call = Shape("Box", x1, y1, x2, y2, outline, fill, style);
    call.Corner = corner;
  }
  void Ellipse(double x1, double y1, double x2, double y2, int32_t outline, int32_t fill, int32_t style) override {
    Shape("Ellipse", x1, y1, x2, y2, outline, fill, style);
  }
  void Polygon(std::span<const SurfacePoint> points, int32_t outline, int32_t fill, int32_t style) override {
    Shape("Polygon", 0, 0, 0, 0, outline, fill, style).Points.assign(points.begin(), points.end());
  }
  void Line(double x1, double y1, double x2, double y2, int32_t color) override {
    Shape("Line", x1, y1, x2, y2, color, 0, 0);
  }
  void Text(std::string_view utf8) override {
    PaintCall& call = Add("Text");
    call.x1 = state_.TextPosition.x;
    call.y1 = state_.TextPosition.y;
    call.Text = std::string(utf8);
    state_.TextPosition = {0, state_.TextPosition.y + LineHeight()};
  }
  // Every character 7 pixels wide, 13 high.
  TextExtent MeasureText(std::string_view utf8) const override { return {7.0 * static_cast<double>(utf8.size()), 13}; }
  int32_t LineHeight() const override { return 13; }
  void DrawPicture(const Picture& picture, double x, double y, double width, double height) override {
    PaintCall& call = Shape("Picture", x, y, width, height, 0, 0, 0);
    call.Source = &picture;
  }

  std::vector<PaintCall> Calls;

  std::vector<PaintCall> Only(const std::string& op) const {
    std::vector<PaintCall> out;
    for (const PaintCall& call : Calls) {
      if (call.Op == op) out.push_back(call);
    }
    return out;
  }

 private:
  PaintCall& Add(const char* op) {
    PaintCall& call = Calls.emplace_back();
    call.Op = op;
    call.State = state_;
    return call;
  }
  PaintCall& Shape(const char* op, double x1, double y1, double x2, double y2, int32_t color, int32_t fill,
                   int32_t style) {
    PaintCall& call = Add(op);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.Color = color;
    call.Fill = fill;
    call.Style = style;
    return call;
  }
  common::PixelImage image_;
  int32_t size_;
};

// A canvas whose surface and grid images record their calls.
struct RecordingCanvas {
  CanvasState State;
  PaintRecorder* Screen;
  PaintRecorder* Marks;
  PaintRecorder* Lines;
  RecordingCanvas() {
    auto screen = std::make_unique<PaintRecorder>();
    auto marks = std::make_unique<PaintRecorder>();
    auto lines = std::make_unique<PaintRecorder>();
    Screen = screen.get();
    Marks = marks.get();
    Lines = lines.get();
    State.Canvas = std::move(screen);
    State.MarksImage = std::move(marks);
    State.LinesImage = std::move(lines);
  }
};

// A print job on pages of a given printable size whose surfaces record what is drawn on them.
struct RecordingPagePrinter final : PagePrinter {
  RecordingPagePrinter(double width, double height) : width_(width), height_(height) {}
  int32_t PageWidth() const override { return static_cast<int32_t>(width_ * 10); }
  int32_t PageHeight() const override { return static_cast<int32_t>(height_ * 10); }
  int32_t LineHeight() const override { return 30; }
  // The canvas picture's print (fit to page) draws with these.
  void Text(int32_t, int32_t, const std::string& text) override { pictureTexts.push_back(text); }
  void Image(int32_t, int32_t, int32_t, int32_t, const common::PixelImage&) override { ++pictures; }
  void Frame(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void NewPage() override { ++page; }
  double PrintableWidthMm() const override { return width_; }
  double PrintableHeightMm() const override { return height_; }
  Surface& PageSurface(const VectorMapping& mapping) override {
    drawn.push_back({page, mapping, std::make_unique<PaintRecorder>()});
    return *drawn.back().Surface;
  }
  bool PrintsPage(int64_t n) const override { return range.empty() || range.count(n) > 0; }

  struct Drawn {
    int64_t Page;
    VectorMapping Mapping;
    std::unique_ptr<PaintRecorder> Surface;
  };
  // The drawings of the layout (not the page's furniture, which is in tenths of a millimetre).
  std::vector<const Drawn*> Drawings() const {
    std::vector<const Drawn*> out;
    for (const Drawn& d : drawn)
      if (d.Mapping.MmPerUnit != 0.1) out.push_back(&d);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Drawn& d : drawn)
      for (const PaintCall& c : d.Surface->Only("Text")) out.push_back(c.Text);
    return out;
  }

  int64_t page = 1;
  std::set<int64_t> range;
  int pictures = 0;
  std::vector<std::string> pictureTexts;
  std::vector<Drawn> drawn;

 private:
  double width_, height_;
};

// Default settings at the zoom level of the menu text label ("20%" ... "300%").
inline EditorSettings ZoomSettings(const char* label) {
  EditorSettings settings;
  for (const ZoomLevel& level : kZoomLevels) {
    if (std::string(level.Label) == label) {
      settings.SF = level.SF;
      settings.PPC = level.PPC;
      settings.FPC = level.FPC;
    }
  }
  return settings;
}

}  // namespace editor::testing
