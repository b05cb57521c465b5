/*
 * Turns a hatch style into line segments clipped to a polygon, and builds outline polygons for
 * ellipses and rounded boxes. HatchSegments maps the style to one or two line families and hands
 * each to AddFamily, which appends to one shared list. AddFamily finds the multiples of the pitch
 * that cross the polygon, intersects them with its edges and pairs the sorted crossings into
 * segments. If a family runs out of room, the whole result is dropped.
 */
#include "editor/canvas/hatch_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace editor {
namespace {

// One family of parallel lines: the points p with A p.x + B p.y = k pitch, running along (Dx, Dy).
struct Family {
  double A, B;
  double Dx, Dy;
};

constexpr Family kHorizontal{0, 1, 1, 0};
constexpr Family kVertical{1, 0, 0, 1};
constexpr Family kForward{1, -1, 1, 1};
constexpr Family kBackward{1, 1, 1, -1};

// Adds the family's segments inside polygon to out; false when there would be more than room.
bool AddFamily(std::span<const SurfacePoint> polygon, const Family& f, double pitch, std::size_t room,
               std::vector<HatchSegment>& out) {
  double low = INFINITY, high = -INFINITY;
  for (const SurfacePoint& p : polygon) {
    const double v = f.A * p.x + f.B * p.y;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (!std::isfinite(low) || !std::isfinite(high)) return true;
  // Lines that only touch the outline (at a corner, or along an edge) would lie under it: left out.
  double first = std::ceil(low / pitch);
  // For a square from 0 to 20 with pitch 8, ceil gives 0, which lies on the edge, so first becomes
  // 1; last is floor(2.5) = 2, leaving the lines at 8 and 16.
  if (first * pitch <= low) ++first;
  double last = std::floor(high / pitch);
  if (last * pitch >= high) --last;
  // Compared as doubles before the loop starts, so a huge shape is refused without stepping
  // through its lines.
  if (last - first + 1 > static_cast<double>(room)) return false;
  std::vector<SurfacePoint> crossings;
  for (double k = first; k <= last; ++k) {
    const double c = k * pitch;
    crossings.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const SurfacePoint& p = polygon[i];
      const SurfacePoint& q = polygon[(i + 1) % polygon.size()];
      const double fp = f.A * p.x + f.B * p.y;
      const double fq = f.A * q.x + f.B * q.y;
      // Half-open: a line through a corner crosses one of its two edges, not both.
      if ((fp < c) == (fq < c)) continue;
      // Exactly one end is below c here, so fq - fp cannot be zero. The edge from (100, 80) to
      // (120, 100) at c = 88 gives t = 0.4 and the point (108, 88).
      const double t = (c - fp) / (fq - fp);
      crossings.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
    std::sort(crossings.begin(), crossings.end(), [&f](const SurfacePoint& a, const SurfacePoint& b) {
      return f.Dx * a.x + f.Dy * a.y < f.Dx * b.x + f.Dy * b.y;
    });
    // In order along the line, crossings alternate between entering and leaving the polygon.
    // Crossings at x = 0, 10, 20 and 30 give the pieces 0 to 10 and 20 to 30, with the gap
    // skipped.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      if (out.size() >= room) return false;
      if (crossings[i] == crossings[i + 1]) continue;
      out.push_back({crossings[i], crossings[i + 1]});
    }
  }
  return true;
}

}  // namespace

std::vector<HatchSegment> HatchSegments(std::span<const SurfacePoint> polygon, int32_t style, double pitch,
                                        std::size_t maxSegments) {
  std::vector<HatchSegment> out;
  if (polygon.size() < 3 || !(pitch > 0) || !std::isfinite(pitch)) return out;
  std::vector<Family> families;
  switch (style) {
    case kHatchHorizontal: families = {kHorizontal}; break;
    case kHatchVertical: families = {kVertical}; break;
    case kHatchForwardDiagonal: families = {kForward}; break;
    case kHatchBackwardDiagonal: families = {kBackward}; break;
    case kHatchCross: families = {kHorizontal, kVertical}; break;
    case kHatchDiagonalCross: families = {kForward, kBackward}; break;
    default: return out;
  }
  for (const Family& f : families) {
    // The limit counts the segments of both families together. A cross hatch needing 2 + 2
    // segments with maxSegments 3 returns nothing rather than a half-finished pattern.
    if (!AddFamily(polygon, f, pitch, maxSegments, out)) return {};
  }
  return out;
}

std::vector<SurfacePoint> EllipseOutline(double x1, double y1, double x2, double y2, int32_t segments) {
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const double rx = std::abs(x2 - x1) / 2, ry = std::abs(y2 - y1) / 2;
  std::vector<SurfacePoint> points;
  segments = std::max(segments, 4);
  points.reserve(static_cast<std::size_t>(segments));
  for (int32_t i = 0; i < segments; ++i) {
    const double a = 2 * std::numbers::pi * i / segments;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

std::vector<SurfacePoint> RoundedBoxOutline(double x1, double y1, double x2, double y2, double cornerWidth,
                                            double cornerHeight, int32_t segmentsPerCorner) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  const double rx = std::clamp(cornerWidth / 2, 0.0, (right - left) / 2);
  const double ry = std::clamp(cornerHeight / 2, 0.0, (bottom - top) / 2);
  if (rx <= 0 || ry <= 0) return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  // The corners' centres, clockwise on the screen from the top-right, with the angle each arc starts at.
  const struct {
    double cx, cy, start;
  } corners[] = {
      {right - rx, top + ry, -std::numbers::pi / 2},
      {right - rx, bottom - ry, 0},
      {left + rx, bottom - ry, std::numbers::pi / 2},
      {left + rx, top + ry, std::numbers::pi},
  };
  std::vector<SurfacePoint> points;
  segmentsPerCorner = std::max(segmentsPerCorner, 1);
  for (const auto& c : corners) {
    // Both ends of the arc are included, so 4 segments per corner give 5 points each and 20 in
    // total; the straight sides arise from joining one arc's end to the next one's start.
    for (int32_t i = 0; i <= segmentsPerCorner; ++i) {
      const double a = c.start + (std::numbers::pi / 2) * i / segmentsPerCorner;
      points.push_back({c.cx + rx * std::cos(a), c.cy + ry * std::sin(a)});
    }
  }
  return points;
}

}  // namespace editor
