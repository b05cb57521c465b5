#include "viewer/render/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace viewer {

namespace {

bool Inside(const ClipRect& clip, int64_t x, int64_t y) {
  return x >= clip.X0 && x < clip.X1 && y >= clip.Y0 && y < clip.Y1;
}

uint32_t* Row(common::PixelImage& frame, int64_t y) {
  return frame.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.Width);
}

// Bresenham from a up to, not including, b, calling plot(x, y) for each pixel. Checked: every pixel
// is tested against the clip; otherwise the caller knows both ends lie inside it (and so, the clip
// being convex, every pixel).
template <bool Checked, typename Plot>
void WalkLine(const ClipRect& clip, int64_t x, int64_t y, int64_t x1, int64_t y1, Plot plot) {
  const int64_t dx = x1 > x ? x1 - x : x - x1;
  const int64_t dy = y1 > y ? y - y1 : y1 - y;  // minus the height
  const int64_t sx = x < x1 ? 1 : -1;
  const int64_t sy = y < y1 ? 1 : -1;
  int64_t err = dx + dy;
  while (x != x1 || y != y1) {
    if (!Checked || Inside(clip, x, y)) plot(x, y);
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Cuts the segment a-b to the frame grown by one pixel on every side (Liang-Barsky); false when
// nothing of it is left. endMoved tells whether b was moved, so the caller then draws the new end.
bool ClipSegment(const common::PixelImage& frame, double& x0, double& y0, double& x1, double& y1, bool& endMoved) {
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + 1, frame.Width - x0, y0 + 1, frame.Height - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  endMoved = t1 < 1;
  const double ox = x0, oy = y0;
  x0 = ox + t0 * dx;
  y0 = oy + t0 * dy;
  if (endMoved) {
    x1 = ox + t1 * dx;
    y1 = oy + t1 * dy;
  }
  return true;
}

// One edge function of a clockwise (on the screen) triangle, from v0 to v1, stepped across the
// pixel grid: E(x, y) = (v1.x - v0.x)(y - v0.y) - (v1.y - v0.y)(x - v0.x) is >= 0 inside.
struct Edge {
  int64_t StepX = 0;  // change of E per pixel to the right
  int64_t StepY = 0;  // change of E per row down
  int64_t Row = 0;    // E at the left end of the current row, less the top-left bias
  int64_t Bias = 0;   // that bias: 1 on edges that are neither top nor left edges
};

Edge MakeEdge(PixelPoint v0, PixelPoint v1, int64_t x, int64_t y) {
  const int64_t ex = static_cast<int64_t>(v1.X) - v0.X;
  const int64_t ey = static_cast<int64_t>(v1.Y) - v0.Y;
  Edge edge;
  edge.StepX = -ey;
  edge.StepY = ex;
  edge.Row = ex * (y - v0.Y) - ey * (x - v0.X);
  // Top-left rule: a pixel centred on an edge belongs to the triangle only when the edge is a top
  // edge (horizontal, running right) or a left edge (running up); then neighbours never share one.
  const bool topLeft = (ey == 0 && ex > 0) || ey < 0;
  if (!topLeft) edge.Row -= 1;
  edge.Bias = topLeft ? 0 : 1;
  return edge;
}

// The pixels inside triangle a, b, c by the top-left rule, each passed to cover(row, x, e0, e1, e2)
// with the edge functions of the edges a-b, b-c and c-a at that pixel (without the rule's bias), for
// the corners as given or, when they run anticlockwise, with b and c swapped (swapped says which).
template <typename Cover>
void CoverTriangle(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c,
                   bool& swapped, Cover cover) {
  const int64_t area = (static_cast<int64_t>(b.X) - a.X) * (static_cast<int64_t>(c.Y) - a.Y) -
                       (static_cast<int64_t>(b.Y) - a.Y) * (static_cast<int64_t>(c.X) - a.X);
  swapped = area < 0;
  if (area == 0) return;
  if (swapped) std::swap(b, c);  // make the corners run clockwise on the screen

  // Bounding box clipped to the frame (or the part of it being drawn).
  const int64_t minX = std::max<int64_t>(std::min({a.X, b.X, c.X}), clip.X0);
  const int64_t maxX = std::min<int64_t>(std::max({a.X, b.X, c.X}), clip.X1 - 1);
  const int64_t minY = std::max<int64_t>(std::min({a.Y, b.Y, c.Y}), clip.Y0);
  const int64_t maxY = std::min<int64_t>(std::max({a.Y, b.Y, c.Y}), clip.Y1 - 1);
  if (minX > maxX || minY > maxY) return;

  Edge e0 = MakeEdge(a, b, minX, minY);
  Edge e1 = MakeEdge(b, c, minX, minY);
  Edge e2 = MakeEdge(c, a, minX, minY);
  for (int64_t y = minY; y <= maxY; ++y) {
    uint32_t* row = Row(frame, y);
    int64_t w0 = e0.Row, w1 = e1.Row, w2 = e2.Row;
    bool entered = false;
    for (int64_t x = minX; x <= maxX; ++x) {
      if ((w0 | w1 | w2) >= 0) {
        cover(row, y, x, w0 + e0.Bias, w1 + e1.Bias, w2 + e2.Bias);
        entered = true;
      } else if (entered) {
        break;  // a triangle's row is one span: past its right end nothing more is inside
      }
      w0 += e0.StepX;
      w1 += e1.StepX;
      w2 += e2.StepX;
    }
    e0.Row += e0.StepY;
    e1.Row += e1.StepY;
    e2.Row += e2.StepY;
  }
}

// The segment a-b (a up to, not including, b) through plot(x, y), wherever its ends lie.
template <typename Plot>
void PlotLine(const common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, Plot plot) {
  if (Inside(clip, a.X, a.Y) && Inside(clip, b.X, b.Y)) {
    WalkLine<false>(clip, a.X, a.Y, b.X, b.Y, plot);
    return;
  }
  // Nothing to do when the segment's box misses the clip.
  if (std::max(a.X, b.X) < clip.X0 || std::min(a.X, b.X) >= clip.X1 || std::max(a.Y, b.Y) < clip.Y0 ||
      std::min(a.Y, b.Y) >= clip.Y1) {
    return;
  }
  // Which path a line takes depends on the frame only, never on the clip, so a frame drawn in bands
  // matches one drawn whole.
  const int64_t length = std::max(std::abs(static_cast<int64_t>(b.X) - a.X), std::abs(static_cast<int64_t>(b.Y) - a.Y));
  if (length <= 4 * (static_cast<int64_t>(frame.Width) + frame.Height) + 16) {
    WalkLine<true>(clip, a.X, a.Y, b.X, b.Y, plot);
    return;
  }
  // A long line reaching far outside: walk only the part near the frame.
  double x0 = a.X, y0 = a.Y, x1 = b.X, y1 = b.Y;
  bool endMoved = false;
  if (!ClipSegment(frame, x0, y0, x1, y1, endMoved)) return;
  const auto sx = static_cast<int64_t>(std::nearbyint(x0)), sy = static_cast<int64_t>(std::nearbyint(y0));
  const auto ex = static_cast<int64_t>(std::nearbyint(x1)), ey = static_cast<int64_t>(std::nearbyint(y1));
  WalkLine<true>(clip, sx, sy, ex, ey, plot);
  if (endMoved && Inside(clip, ex, ey)) plot(ex, ey);
}

// The depth test's view of a triangle: the plane through its corners where they project (before
// they are rounded to pixels), kept within its corners' depths. A pixel its rounded corners cover
// but that lies outside the triangle itself (by up to a pixel, at its edges) is pushed back by
// kFringeSlope depth units per pixel outside, so there the triangle that truly covers the pixel is
// nearer: otherwise the plane of a face seen at a steep angle, carried past its edge, comes through
// the face it meets there (the faces between a block's cells, inside it, through the block's sides).
constexpr double kFringeSlope = 16.0;

class TriangleDepth {
 public:
  explicit TriangleDepth(const DepthCorners& t)
      : ax_(t.AX), ay_(t.AY), qa_(t.A), lo_(std::min({t.A, t.B, t.C})), hi_(std::max({t.A, t.B, t.C})) {
    const double bx = static_cast<double>(t.BX) - ax_, by = static_cast<double>(t.BY) - ay_;
    const double cx = static_cast<double>(t.CX) - ax_, cy = static_cast<double>(t.CY) - ay_;
    const double area = bx * cy - by * cx;
    if (!(std::fabs(area) > 0) || !std::isfinite(area)) {
      // Seen edge on: no plane; the whole triangle at its corners' mean depth.
      qa_ = (static_cast<double>(t.A) + t.B + t.C) / 3.0;
      return;
    }
    const double qb = static_cast<double>(t.B) - t.A, qc = static_cast<double>(t.C) - t.A;
    gx_ = (qb * cy - qc * by) / area;
    gy_ = (qc * bx - qb * cx) / area;
    // Each edge's signed distance from it, in pixels, positive inside.
    const double sign = area > 0 ? 1.0 : -1.0;
    const double corners[3][2] = {{0, 0}, {bx, by}, {cx, cy}};
    for (int i = 0; i < 3; ++i) {
      const double* v0 = corners[i];
      const double* v1 = corners[(i + 1) % 3];
      const double ex = v1[0] - v0[0], ey = v1[1] - v0[1];
      const double length = std::sqrt(ex * ex + ey * ey);
      edges_[i] = Line{sign * -ey / length, sign * ex / length, sign * (ey * v0[0] - ex * v0[1]) / length};
    }
    planar_ = std::isfinite(gx_) && std::isfinite(gy_);
  }

  float At(int64_t x, int64_t y) const {
    if (!planar_) return static_cast<float>(qa_);
    const double px = static_cast<double>(x) - ax_, py = static_cast<double>(y) - ay_;
    const double q = std::clamp(qa_ + gx_ * px + gy_ * py, lo_, hi_);
    double inside = 0;
    for (const Line& e : edges_) inside = std::min(inside, e.X * px + e.Y * py + e.C);
    return static_cast<float>(q + kFringeSlope * inside);
  }

 private:
  struct Line {
    double X = 0, Y = 0, C = 0;
  };
  double ax_, ay_, qa_;
  double lo_, hi_;
  double gx_ = 0, gy_ = 0;
  Line edges_[3];
  bool planar_ = false;
};

// Sets a pixel and its depth when it is at least as near as what the pixel shows (larger is nearer).
inline void PlotNearer(common::PixelImage& frame, float* depth, int64_t x, int64_t y, float q, uint32_t pixel) {
  float& shown =
      depth[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.Width) + static_cast<std::size_t>(x)];
  if (!(q >= shown)) return;
  shown = q;
  Row(frame, y)[x] = pixel;
}

}  // namespace

void FillFrame(common::PixelImage& frame, uint32_t pixel) {
  std::fill(frame.Pixels.begin(), frame.Pixels.end(), pixel);
}

void FillCircle(common::PixelImage& frame, int32_t x, int32_t y, int32_t radius, uint32_t pixel) {
  if (radius < 1) return;
  const int64_t r = std::min(radius, kPixelLimit);
  const int64_t cx = x, cy = y;
  // Pixel (i, j) is inside when its centre (i + 1/2, j + 1/2) lies within r of (cx, cy); in doubled
  // units: (2i + 1 - 2cx)^2 + (2j + 1 - 2cy)^2 <= 4r^2, all whole numbers.
  const int64_t top = std::max<int64_t>(cy - r, 0);
  const int64_t bottom = std::min<int64_t>(cy + r - 1, frame.Height - 1);
  const int64_t r4 = 4 * r * r;
  for (int64_t j = top; j <= bottom; ++j) {
    const int64_t dy = 2 * j + 1 - 2 * cy;
    const int64_t room = r4 - dy * dy;
    // The largest odd m with m^2 <= room: the doubled half-width of the row.
    auto m = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
    while (m * m > room) --m;
    while ((m + 1) * (m + 1) <= room) ++m;
    if (m % 2 == 0) --m;
    if (m < 1) continue;
    const int64_t left = std::max<int64_t>(cx - (m + 1) / 2, 0);
    const int64_t right = std::min<int64_t>(cx + (m - 1) / 2, frame.Width - 1);
    if (left > right) continue;
    uint32_t* row = Row(frame, j);
    std::fill(row + left, row + right + 1, pixel);
  }
}

void FillTriangle(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c,
                  uint32_t pixel) {
  bool swapped = false;
  CoverTriangle(frame, clip, a, b, c, swapped,
                [pixel](uint32_t* row, int64_t, int64_t x, int64_t, int64_t, int64_t) { row[x] = pixel; });
}

namespace {

// Sets pixels of the frame. The frame's pixel pointer and width are taken once: the stores cannot
// then be thought to change them, and are not followed by a reload of each.
struct SetPixel {
  explicit SetPixel(common::PixelImage& frame, uint32_t value)
      : pixels(frame.Pixels.data()), width(static_cast<std::size_t>(frame.Width)), pixel(value) {}
  void operator()(int64_t x, int64_t y) const {
    pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = pixel;
  }
  uint32_t* pixels;
  std::size_t width;
  uint32_t pixel;
};

}  // namespace

void DrawLine(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, uint32_t pixel) {
  PlotLine(frame, clip, a, b, SetPixel(frame, pixel));
}

void DrawTriangleOutline(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c,
                         uint32_t pixel) {
  if (a.X == b.X && a.Y == b.Y && a.X == c.X && a.Y == c.Y) {
    if (Inside(clip, a.X, a.Y)) Row(frame, a.Y)[a.X] = pixel;
    return;
  }
  DrawLine(frame, clip, a, b, pixel);
  DrawLine(frame, clip, b, c, pixel);
  DrawLine(frame, clip, c, a, pixel);
}

void DrawSurfaceTriangle(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c,
                         uint32_t fill, uint32_t outline) {
  const int32_t minX = std::min({a.X, b.X, c.X}), maxX = std::max({a.X, b.X, c.X});
  const int32_t minY = std::min({a.Y, b.Y, c.Y}), maxY = std::max({a.Y, b.Y, c.Y});
  const bool inside = minX >= clip.X0 && maxX < clip.X1 && minY >= clip.Y0 && maxY < clip.Y1;
  if (inside && maxX - minX <= 1 && maxY - minY <= 1) {
    // Corners at most a pixel apart, as most triangles of a big mesh are: each edge is the pixel it
    // starts from (or nothing when its ends are equal), so the outline sets every corner pixel, and
    // the fill sets nothing else (three pixels of a square leave its fourth outside).
    Row(frame, a.Y)[a.X] = outline;
    Row(frame, b.Y)[b.X] = outline;
    Row(frame, c.Y)[c.X] = outline;
    return;
  }
  FillTriangle(frame, clip, a, b, c, fill);
  if (!inside) {
    DrawTriangleOutline(frame, clip, a, b, c, outline);
    return;
  }
  // The whole triangle lies in the clip (the common case): its edges need no test per pixel.
  if (a.X == b.X && a.Y == b.Y && a.X == c.X && a.Y == c.Y) {
    Row(frame, a.Y)[a.X] = outline;
    return;
  }
  const SetPixel plot(frame, outline);
  WalkLine<false>(clip, a.X, a.Y, b.X, b.Y, plot);
  WalkLine<false>(clip, b.X, b.Y, c.X, c.Y, plot);
  WalkLine<false>(clip, c.X, c.Y, a.X, a.Y, plot);
}

void DrawSurfaceTriangleNearer(common::PixelImage& frame, float* depth, const ClipRect& clip, PixelPoint a,
                               PixelPoint b, PixelPoint c, const DepthCorners& corners, uint32_t fill,
                               uint32_t outline) {
  const TriangleDepth triangle(corners);
  bool swapped = false;
  CoverTriangle(frame, clip, a, b, c, swapped, [&](uint32_t*, int64_t y, int64_t x, int64_t, int64_t, int64_t) {
    PlotNearer(frame, depth, x, y, triangle.At(x, y), fill);
  });
  const auto plot = [&](int64_t x, int64_t y) { PlotNearer(frame, depth, x, y, triangle.At(x, y), outline); };
  if (a.X == b.X && a.Y == b.Y && a.X == c.X && a.Y == c.Y) {
    if (Inside(clip, a.X, a.Y)) plot(a.X, a.Y);
    return;
  }
  PlotLine(frame, clip, a, b, plot);
  PlotLine(frame, clip, b, c, plot);
  PlotLine(frame, clip, c, a, plot);
}

void DrawPiece(common::PixelImage& frame, const ClipRect& clip, PixelPoint a, PixelPoint b, PixelPoint c, bool filled,
               uint32_t fill, unsigned outlined, uint32_t outline, unsigned cut, uint32_t line) {
  if (filled) FillTriangle(frame, clip, a, b, c, fill);
  const PixelPoint corners[3] = {a, b, c};
  for (unsigned e = 0; e < 3; ++e) {
    const unsigned bit = 1u << e;
    if (((outlined | cut) & bit) == 0) continue;
    DrawLine(frame, clip, corners[e], corners[(e + 1) % 3], (cut & bit) != 0 ? line : outline);
  }
}

void DrawPieceNearer(common::PixelImage& frame, float* depth, const ClipRect& clip, PixelPoint a, PixelPoint b,
                     PixelPoint c, const DepthCorners& corners, bool filled, uint32_t fill, unsigned outlined,
                     uint32_t outline, unsigned cut, uint32_t line) {
  const TriangleDepth triangle(corners);
  if (filled) {
    bool swapped = false;
    CoverTriangle(frame, clip, a, b, c, swapped, [&](uint32_t*, int64_t y, int64_t x, int64_t, int64_t, int64_t) {
      PlotNearer(frame, depth, x, y, triangle.At(x, y), fill);
    });
  }
  const PixelPoint points[3] = {a, b, c};
  for (unsigned e = 0; e < 3; ++e) {
    const unsigned bit = 1u << e;
    if (((outlined | cut) & bit) == 0) continue;
    const uint32_t pixel = (cut & bit) != 0 ? line : outline;
    PlotLine(frame, clip, points[e], points[(e + 1) % 3],
             [&](int64_t x, int64_t y) { PlotNearer(frame, depth, x, y, triangle.At(x, y), pixel); });
  }
}

void ClearDepth(float* depth, std::size_t count) {
  std::fill(depth, depth + count, -std::numeric_limits<float>::infinity());
}

}  // namespace viewer
