/*
 * Produces a frame in two halves. The first puts points or triangles in order, sets Facing and
 * projects, leaving its results in the mesh; the second reads that order with Screen and Facing
 * and paints view.Frame, so it can also run alone as a redraw. Triangles are sorted in place and
 * carry their order into the next frame, while points are copied afresh each time. Painting
 * follows one of three routes by DisplayType: points, outlines or surfaces, the last with or
 * without a depth buffer.
 */
#include "viewer/render/plain_frame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "viewer/render/depth_sort.h"
#include "viewer/render/facing.h"
#include "viewer/render/raster.h"
#include "viewer/render/section.h"
#include "viewer/render/shading.h"
#include "viewer/render/view_transform.h"

namespace viewer {
namespace {

// Slot 0 is a placeholder, so an array of size 9 has the valid indices 1 to 8. The lower bound is
// tested first, which keeps negative numbers away from the cast.
bool IsPoint(const Mesh& mesh, int32_t index) {
  return index >= 1 && static_cast<std::size_t>(index) < mesh.Points.size();
}

bool HasCorners(const Mesh& mesh, const MeshTriangle& t) {
  return IsPoint(mesh, t.A) && IsPoint(mesh, t.B) && IsPoint(mesh, t.C);
}

// Does no range check: call it only after HasCorners has accepted the triangle.
const Vec3f& PosOf(const Mesh& mesh, int32_t index) { return mesh.Points[static_cast<std::size_t>(index)].Pos; }

// Screen is relative to DrawOrigin, so the origin is added before rounding. Callers must compare X
// with kNoPixel before they draw.
PixelPoint PixelOf(const ViewState& view, const MeshPoint& p) {
  return ToPixel(view.DrawOrigin.x + p.Screen.x, view.DrawOrigin.y + p.Screen.y);
}

}  // namespace

void PlainPipeline(Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  const int32_t mode = settings.DisplayType;
  const bool triangleMode = mode == 2 || mode == 3;
  // 1.
  FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
  // 2. Depths compare by DepthKey, as the float order, with NaN last and -0 equal to +0.
  if (mode == 1) mesh.SortedPoints = mesh.Points;
  if (settings.DepthSort == 1 && mode == 1) {
    // Starts after the placeholder, which must stay in slot 0. Comparing raw floats would break
    // the strict ordering std::stable_sort requires as soon as a NaN turned up; the integer keys
    // always have an order.
    std::stable_sort(mesh.SortedPoints.begin() + 1, mesh.SortedPoints.end(),
                     [](const MeshPoint& a, const MeshPoint& b) { return DepthKey(a.Pos.z) < DepthKey(b.Pos.z); });
  }
  if (settings.DepthSort == 1 && triangleMode) {
    std::vector<std::pair<uint32_t, MeshTriangle>> keyed;
    for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
      const MeshTriangle& t = mesh.Triangles[i];
      keyed.emplace_back(DepthKey(SortDepthOf(mesh, t)), t);
    }
    // Compares the keys alone, so triangles of equal depth keep the order the previous frame left.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The list has no placeholder, hence the shift: keyed[0] goes to slot 1.
    for (std::size_t i = 0; i < keyed.size(); ++i) mesh.Triangles[i + 1] = keyed[i].second;
  }
  // 3. A y-up model's positions are mirrored in y for the screen; its facing value's sign is turned back.
  // In perspective the facing is that of the projected corners.
  const Projection projection = ProjectionOf(settings.Perspective != 0, view);
  const auto facingPos = [&](int32_t index) {
    const Vec3f& p = PosOf(mesh, index);
    const Vec2f screen = ProjectPos(p, projection);
    return projection.Perspective ? Vec3f{screen.x, screen.y, p.z} : p;
  };
  // In other modes and with other BackFace values Facing keeps its old contents; drawing then
  // either ignores it or draws no surfaces.
  if (settings.BackFace == 1 && mode == 3) {
    const float pov = mesh.YUp ? -settings.POV : settings.POV;
    for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
      MeshTriangle& t = mesh.Triangles[i];
      // A triangle with a bad index gets 0 and not a leftover value, and 0 fails the later test
      // for Facing above 0.
      t.Facing = HasCorners(mesh, t) ? FacingValue(facingPos(t.A), facingPos(t.B), facingPos(t.C), pov) : 0.0f;
    }
  }
  // 4.
  Project(mode == 1 ? mesh.SortedPoints : mesh.Points, projection);
  // 5.
  PlainDrawBlocks(mesh, settings, view);
}

void PlainDrawBlocks(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  common::PixelImage& frame = view.Frame;
  FillFrame(frame, common::PixelFromColorRef(settings.BColor));
  const int32_t mode = settings.DisplayType;
  if (mode == 1) {
    for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i) {
      const MeshPoint& p = mesh.SortedPoints[i];
      // Orig is the height in the unturned model, so the cut turns with the model. A point exactly
      // at Height is still drawn.
      if (view.Section.On && p.Orig.z > view.Section.Height) continue;
      const PixelPoint at = PixelOf(view, p);
      if (at.X == kNoPixel) continue;
      const int32_t color = settings.Gradient != 0 ? p.GradientColor : settings.PointColor;
      FillCircle(frame, at.X, at.Y, settings.PointSize, common::PixelFromColorRef(color));
    }
    return;
  }
  if (mode != 2 && mode != 3) return;
  const Projection projection = ProjectionOf(settings.Perspective != 0, view);
  std::vector<float> depth;
  // The buffer stays empty unless surfaces are drawn with the depth test, and depth.empty() below
  // chooses between painting in array order and testing each pixel. Being local, it carries no
  // depths over to another frame.
  if (mode == 3 && settings.DepthBuffer != 0) {
    depth.resize(frame.Pixels.size());
    ClearDepth(depth.data(), depth.size());
  }
  const SectionCut& section = view.Section;
  const uint32_t line = common::PixelFromColorRef(settings.LineColor);
  // The light comes from the current Pos, not from Screen, so a redraw after a turn shades by the
  // new positions. The corners must have been checked already.
  const auto surfaceFill = [&](const MeshTriangle& t, int32_t fill) {
    uint32_t pixel = common::PixelFromColorRef(fill);
    if (settings.Shading != 0) pixel = ShadePixel(pixel, LightOf(PosOf(mesh, t.A), PosOf(mesh, t.B), PosOf(mesh, t.C)));
    return pixel;
  };
  int32_t fill = 0;  // an unknown scheme keeps the previous triangle's fill colour, black at first
  for (std::size_t i = 1; i < mesh.Triangles.size(); ++i) {
    const MeshTriangle& t = mesh.Triangles[i];
    // The scheme is fixed for the whole call, so with a value such as 7 none of these lines ever
    // runs and fill stays 0.
    if (settings.TColorScheme == 0) fill = t.GradientColor;
    if (settings.TColorScheme == 1) fill = t.BlockColor;
    if (settings.TColorScheme == 2) fill = settings.TriangleColor;
    if (!HasCorners(mesh, t)) continue;
    // BackFace values other than 0 and 1 hide all surfaces, cut ones included. Lines mode is not
    // affected.
    if (mode == 3 && settings.BackFace != 0 && settings.BackFace != 1) continue;
    const bool facing = mode == 2 || settings.BackFace == 0 || t.Facing > 0;
    if (section.On) {
      const float h[3] = {mesh.Points[static_cast<std::size_t>(t.A)].Orig.z,
                          mesh.Points[static_cast<std::size_t>(t.B)].Orig.z,
                          mesh.Points[static_cast<std::size_t>(t.C)].Orig.z};
      // Heights come from Orig while the pieces are cut from Pos: the model's own height decides
      // where to cut, and the turned positions decide where the pieces appear.
      const CutSide side = SideOf(h[0], h[1], h[2], section.Height);
      if (side == CutSide::Above) continue;
      if (side == CutSide::Across) {
        // The part below the cut; of a triangle that faces away only the cut's edge through it.
        const Vec3f pos[3] = {PosOf(mesh, t.A), PosOf(mesh, t.B), PosOf(mesh, t.C)};
        CutPiece pieces[2];
        // With one corner below the cut a triangle remains; with two, a four-sided part that takes
        // two triangles. Heights 0, 0 and 10 cut at 5 are such a case.
        const int count = CutTriangle(pos, h, section.Height, pieces);
        const uint32_t pixel = facing && mode == 3 ? surfaceFill(t, fill) : 0xFF000000u;
        // Without lines the outline of a surface takes the fill colour, so its edge pixels are
        // still covered.
        const uint32_t outline = mode == 2 || settings.ShowLines != 0 ? line : pixel;
        for (int k = 0; k < count; ++k) {
          const CutPiece& piece = pieces[k];
          const bool filled = facing && mode == 3;
          const unsigned outlined = facing ? piece.Outline : 0u;
          // A piece that is not filled and has no edge to draw is dropped before it is projected.
          if (!filled && (outlined | piece.Cut) == 0) continue;
          PixelPoint p[3];
          Vec2f at[3];
          for (int c = 0; c < 3; ++c) {
            // Cutting makes new corners that have no stored Screen, so they are projected here
            // from Pos.
            const Vec2f screen = ProjectPos(piece.Corners[c], projection);
            at[c] = Vec2f{view.DrawOrigin.x + screen.x, view.DrawOrigin.y + screen.y};
            p[c] = ToPixel(at[c].x, at[c].y);
          }
          if (p[0].X == kNoPixel || p[1].X == kNoPixel || p[2].X == kNoPixel) continue;
          if (depth.empty()) {
            DrawPiece(frame, WholeFrame(frame), p[0], p[1], p[2], filled, pixel, outlined, outline, piece.Cut, line);
          } else {
            const DepthCorners q{at[0].x,
                                 at[0].y,
                                 at[1].x,
                                 at[1].y,
                                 at[2].x,
                                 at[2].y,
                                 TestDepth(piece.Corners[0].z, projection),
                                 TestDepth(piece.Corners[1].z, projection),
                                 TestDepth(piece.Corners[2].z, projection)};
            DrawPieceNearer(frame, depth.data(), WholeFrame(frame), p[0], p[1], p[2], q, filled, pixel, outlined,
                            outline, piece.Cut, line);
          }
        }
        continue;
      }
    }
    // Comes after the section because a triangle turned away can still owe the edge of the cut; a
    // whole one has nothing to show.
    if (!facing) continue;
    const PixelPoint a = PixelOf(view, mesh.Points[static_cast<std::size_t>(t.A)]);
    const PixelPoint b = PixelOf(view, mesh.Points[static_cast<std::size_t>(t.B)]);
    const PixelPoint c = PixelOf(view, mesh.Points[static_cast<std::size_t>(t.C)]);
    if (a.X == kNoPixel || b.X == kNoPixel || c.X == kNoPixel) continue;
    if (mode == 2) {
      DrawTriangleOutline(frame, a, b, c, line);
      continue;
    }
    const uint32_t pixel = surfaceFill(t, fill);
    const uint32_t outline = settings.ShowLines != 0 ? line : pixel;
    if (depth.empty()) {
      DrawSurfaceTriangle(frame, WholeFrame(frame), a, b, c, pixel, outline);
    } else {
      // The same sum as in PixelOf but not rounded: the depth corners take exact positions, while
      // the shape is drawn from the rounded pixels.
      const auto spot = [&](int32_t i) {
        const MeshPoint& p = mesh.Points[static_cast<std::size_t>(i)];
        return Vec2f{view.DrawOrigin.x + p.Screen.x, view.DrawOrigin.y + p.Screen.y};
      };
      const Vec2f sa = spot(t.A), sb = spot(t.B), sc = spot(t.C);
      const DepthCorners q{sa.x,
                           sa.y,
                           sb.x,
                           sb.y,
                           sc.x,
                           sc.y,
                           TestDepth(PosOf(mesh, t.A).z, projection),
                           TestDepth(PosOf(mesh, t.B).z, projection),
                           TestDepth(PosOf(mesh, t.C).z, projection)};
      DrawSurfaceTriangleNearer(frame, depth.data(), WholeFrame(frame), a, b, c, q, pixel, outline);
    }
  }
}

}  // namespace viewer
