#pragma once
// The view operations: each changes the current positions (Pos) of every mesh point and draws
// nothing; the caller draws the next frame. With no points each does nothing. Positions are kept as
// 32-bit floats after every operation, so repeated rotations accumulate rounding as they should.

#include <cmath>
#include <cstdint>
#include <vector>

#include "viewer/render/view_state.h"
#include "viewer/scene/mesh.h"

namespace viewer {

inline constexpr float kMouseRotationPerPixel = 0.02f;  // rad per pixel of pointer movement
inline constexpr float kKeyRotationStep = 0.03f;        // rad per key press
inline constexpr float kMoveStep = 10.0f;               // units of Pos, pixels on the screen
inline constexpr double kFitFraction = 0.95;            // of half the smaller side of the drawing area

// Pos = Orig for every point of Points and SortedPoints.
// Both of these give Pos in the view's axes: for a model whose y axis points up (mesh.YUp, STL
// files) Pos y is the negated Orig y, so the screen shows the model as it is, not its mirror image;
// the frame turns the facing value's sign back to match (Pipeline).
void ResetModel(Mesh& mesh);
// Pos = Orig - the centre of the model bounds, for every point: discards every rotation, move and
// size change made so far.
void CenterModel(Mesh& mesh);
// Scales Pos about the origin so the point farthest from it lies at 0.95 x half the smaller side of
// a width x height area. Leaves the positions unchanged when every point is at the origin or the
// area is empty.
void ScaleToFit(Mesh& mesh, int32_t width, int32_t height);
inline void ScaleToFit(Mesh& mesh, const ViewState& view) { ScaleToFit(mesh, view.Width, view.Height); }

// A positive angle turns y toward z (about x) or z toward x (about y); radians.
void RotateAboutX(Mesh& mesh, float angle);
void RotateAboutY(Mesh& mesh, float angle);
// RotateAboutX(angleX) then RotateAboutY(angleY), in one pass over the points: the same positions.
void RotateAboutXThenY(Mesh& mesh, float angleX, float angleY);

// Add -10 or +10 to every Pos y (up, down) or x (left, right); z never changes.
void MoveUp(Mesh& mesh);
void MoveDown(Mesh& mesh);
void MoveLeft(Mesh& mesh);
void MoveRight(Mesh& mesh);

// step +1 or -1: multiplies every Pos by the 32-bit float 1 + 0.2 x step (1.2 up, 0.8 down).
void ChangeSize(Mesh& mesh, int32_t step);

// How Pos becomes Screen. Orthographic (the default): Screen = (Pos x, Pos y). In perspective: seen
// from a viewpoint Distance in front of the origin on the z axis, the plane z = 0 keeping its size:
// Screen = (Pos x, Pos y) x Distance / (Distance - Pos z); a point at or behind the viewpoint (within
// a hundredth of Distance of it) has no place on the screen (Screen is not a number) and is not drawn.
struct Projection {
  bool Perspective = false;
  double Distance = 0;
};

// The viewpoint's distance is twice the smaller side of the drawing area: a field of view of about 28
// degrees across that side, which keeps a fitted model (every point within 0.95 x half that side of
// the origin, ScaleToFit) inside the frame from any side.
inline constexpr double kPerspectiveDistancePerSide = 2.0;
Projection ProjectionOf(bool perspective, const ViewState& view);

inline Vec2f ProjectPos(const Vec3f& pos, const Projection& projection) {
  if (!projection.Perspective) return Vec2f{pos.x, pos.y};
  const double d = projection.Distance;
  const double room = d - static_cast<double>(pos.z);
  if (!(room > 0.01 * d)) return Vec2f{std::nanf(""), std::nanf("")};
  const double k = d / room;
  return Vec2f{static_cast<float>(pos.x * k), static_cast<float>(pos.y * k)};
}

// The depth the depth test compares (larger nearer), of a point at Pos z: z itself, or in perspective
// Distance x z / (Distance - z), which grows with z as z does and, unlike z, changes linearly across
// the screen over a flat triangle, as the test's planes assume.
inline float TestDepth(float z, const Projection& projection) {
  if (!projection.Perspective) return z;
  const double d = projection.Distance;
  return static_cast<float>(d * z / (d - static_cast<double>(z)));
}

// Screen = ProjectPos(Pos) for every point of the array given (slot 0 included; it is unused).
void Project(MeshPoints& points, const Projection& projection = {});

// The standard sequences the shell runs before drawing.
// After a load: CenterModel, ScaleToFit.
void FitModel(Mesh& mesh, const ViewState& view);
// The Reset command and a double-click on the drawing area: ResetModel, CenterModel, ScaleToFit.
void ResetView(Mesh& mesh, const ViewState& view);

// The views a model is shown from, its z axis being up (a scene's heights; an STL part's z):
// Top looks down z, as Reset shows it; Front looks from the front with z up the screen (from the
// canvas's bottom edge for a scene, from -y for a model whose y points up); Side from the right
// (+x); ThreeQuarter from the front right and above.
enum class PresetView { Top, Front, Side, ThreeQuarter };

// The three-quarter view's turn about the vertical and its tilt toward the viewer from the front view.
inline constexpr double kThreeQuarterTurnDegrees = 30;
inline constexpr double kThreeQuarterTiltDegrees = 35;

// CenterModel (discarding every turn, move and size change), the turns of the preset, ScaleToFit.
void ShowPresetView(Mesh& mesh, const ViewState& view, PresetView preset);

}  // namespace viewer
