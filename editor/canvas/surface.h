#pragma once
// The drawing surface: a fixed-size off-screen image with the drawing state the canvas code works
// with (colours, pen, mix mode, font, text position). The canvas, the two grid images and every test
// draw through this interface; the editor's Qt shell implements it on a QImage, core tests fake it.
//
// Colours are 0x00BBGGRR values. Coordinates are canvas pixels, (0, 0) at the top-left corner, x to
// the right and y downwards; fractional coordinates are rounded to the nearest pixel, halves to even.
// Drawing is clipped to the surface; nothing outside it is kept.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/pixel_image.h"
#include "editor/canvas/picture.h"
#include "editor/canvas/span_painting.h"

namespace editor {

// Special colour values.
inline constexpr int32_t kColorFromForeground = -1;  // outline colour: the surface's foreground colour
inline constexpr int32_t kFillFromOutline = -1;      // fill colour: the same as the outline
inline constexpr int32_t kNoFill = -2;               // fill colour: outline only
inline constexpr int32_t kTransparent = -2;          // background colour: leave pixels behind untouched

enum class PenStyle : int32_t { Solid = 0, Dashed = 1 };

// How the pen combines with the pixels under it. NotXor gives ~(pen ^ pixel): drawing the same shape
// twice restores every pixel, which is how rubber bands are drawn and erased.
enum class MixMode : int32_t { NotXor = 10, Copy = 13 };

// The two canvas fonts: "Tahoma" 10 pt regular, and the same turned 90 degrees counter-clockwise (the
// text reads bottom to top).
enum class SurfaceFont : int32_t { None = 0, Normal = 1, Turned = 2 };

// Fill styles of boxes, ellipses and polygons. The hatches are 8 x 8 patterns of 1-pixel lines in the
// fill colour, aligned to the surface origin; their gaps take the background colour, or are left
// untouched when the background is kTransparent. Values outside 0..6 count as solid.
enum FillStyle : int32_t {
  kFillSolid = 0,
  kHatchHorizontal = 1,
  kHatchVertical = 2,
  kHatchForwardDiagonal = 3,   // top-left to bottom-right
  kHatchBackwardDiagonal = 4,  // bottom-left to top-right
  kHatchCross = 5,
  kHatchDiagonalCross = 6,
};

struct SurfacePoint {
  double x = 0;
  double y = 0;
  bool operator==(const SurfacePoint&) const = default;
};

// Size of a text in the normal font, pixels.
struct TextExtent {
  double Width = 0;
  double Height = 0;
};

// The drawing state every operation reads. A new surface starts with these values.
struct SurfaceState {
  int32_t Foreground = 0;          // colour of text; the outline for kColorFromForeground
  int32_t Background = 16777215;   // behind text and between hatch lines; kTransparent for none
  PenStyle Pen = PenStyle::Solid;  // outlines and lines
  int32_t PenWidth = 1;            // outlines and lines, pixels (values below 1 count as 1)
  MixMode Mix = MixMode::Copy;     // applies to outlines and lines
  SurfaceFont Font = SurfaceFont::None;
  SurfacePoint TextPosition;      // where the next text starts
  bool EndPointsIncluded = true;  // boxes and ellipses cover x2 and y2, lines their end point
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;

  // The surface's pixels as drawn so far (0xFFRRGGBB, see common/pixel_image.h).
  virtual const common::PixelImage& Pixels() const = 0;

  // --- Drawing state ---
  const SurfaceState& State() const { return state_; }
  void SetForeground(int32_t color) { state_.Foreground = color; }
  void SetBackground(int32_t color) { state_.Background = color; }
  void SetPenStyle(PenStyle style) { state_.Pen = style; }
  void SetPenWidth(int32_t width) { state_.PenWidth = width; }
  void SetMixMode(MixMode mix) { state_.Mix = mix; }
  void SetFont(SurfaceFont font) { state_.Font = font; }
  void MoveTo(double x, double y) { state_.TextPosition = {x, y}; }
  void SetEndPointsIncluded(bool on) { state_.EndPointsIncluded = on; }
  void SetState(const SurfaceState& state) { state_ = state; }

  // --- Operations ---
  // Fills the whole surface with color (solid, whatever the mix mode).
  virtual void Clear(int32_t color) = 0;

  // Copies source onto this surface with its top-left corner at (0, 0), pixel for pixel (a block
  // transfer: the mix mode does not apply). Parts of source beyond this surface are dropped.
  virtual void CopyImage(const common::PixelImage& source) = 0;

  // A box from (x1, y1) to (x2, y2) drawn with the current pen. outline is a colour or
  // kColorFromForeground; fill is a colour, kFillFromOutline or kNoFill; fillStyle one of FillStyle.
  // cornerFactor 0..100 (larger counts as 100, smaller as 0): the corners are quarter ellipses whose
  // width and height are both cornerFactor * m / 100 pixels, truncated, with m the smaller of
  // x2 - x1 + 1 and y2 - y1 + 1; 0 gives square corners.
  virtual void Box(double x1, double y1, double x2, double y2, int32_t outline, int32_t cornerFactor, int32_t fill,
                   int32_t fillStyle) = 0;

  // The ellipse inscribed in the box from (x1, y1) to (x2, y2); outline and fill as for Box.
  virtual void Ellipse(double x1, double y1, double x2, double y2, int32_t outline, int32_t fill,
                       int32_t fillStyle) = 0;

  // A closed polygon through points, filled with the non-zero winding rule; outline and fill as for Box.
  virtual void Polygon(std::span<const SurfacePoint> points, int32_t outline, int32_t fill, int32_t fillStyle) = 0;

  // A line from (x1, y1) to (x2, y2) with the current pen in color (or kColorFromForeground).
  virtual void Line(double x1, double y1, double x2, double y2, int32_t color) = 0;

  // Writes utf8 at the current text position in the current font and foreground colour, over the
  // background colour (or over the untouched pixels when it is kTransparent). The normal font puts the
  // top-left corner of the text there; the turned font starts the text there and runs it upward, its
  // letters in the column from x to x + line height. Afterwards the text position is (0, y + line
  // height). Nothing is drawn while the font is SurfaceFont::None, but the position still moves.
  virtual void Text(std::string_view utf8) = 0;

  // Width and height of utf8 written in one line in the normal font, whatever the current font.
  virtual TextExtent MeasureText(std::string_view utf8) const = 0;

  // Height of one text line of the canvas fonts, pixels.
  virtual int32_t LineHeight() const = 0;

  // Draws picture stretched into the rectangle with its top-left corner at (x, y) (fraction kept) and
  // the given size; the proportions of the picture are not kept. Zero or negative sizes draw nothing.
  virtual void DrawPicture(const Picture& picture, double x, double y, double width, double height) = 0;

  // --- Partial repaints ---
  // A surface that supports them limits drawing to a set of rectangles and reports where its
  // operations draw, so that a repaint can paint only what changed, or paint in bands that stay in
  // the processor's cache. The defaults refuse: such a surface is always repainted in full.

  // Whether SetClip, ClearClip and TakeDrawnBounds work as described below.
  virtual bool SupportsClip() const { return false; }
  // Limits every later operation to the pixels inside rects, which must not overlap; pixels outside
  // keep their values. No rectangles: nothing is drawn, but the drawing state still changes as usual
  // (the text position moves) and TakeDrawnBounds still learns where each operation would draw.
  virtual void SetClip(std::span<const PixelRect> rects) { (void)rects; }
  // Lets operations draw on the whole surface again.
  virtual void ClearClip() {}
  // A rectangle holding every pixel the operations since the last call could have drawn on, were
  // there no clip (exact or larger, never smaller); empty when none drew. The default does not know
  // and answers the whole surface.
  virtual PixelRect TakeDrawnBounds() { return {0, 0, Width(), Height()}; }

 protected:
  SurfaceState state_;
};

// The pixels of the rectangle of width x height at (x, y) of surface; pixels beyond its edges are
// black. A negative size gives an empty image.
common::PixelImage ReadPixels(const Surface& surface, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace editor
