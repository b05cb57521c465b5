#pragma once
// The section: a horizontal cut at a height of the model (its z as built, Orig z) that hides
// everything above it, so the inside of a room or a part shows. A triangle across the cut is drawn
// as its part at or below the cut, in one or two pieces whose corners on the cut are placed by
// interpolating Pos along the triangle's edges (Pos being Orig turned, moved and sized, the
// interpolation of Orig's height is that of Pos); the edge the cut makes through it is outlined.

#include <algorithm>
#include <cstdint>

#include "viewer/scene/mesh.h"

namespace viewer {

// The cut's height at fraction of the model's height as built (0 its bottom, 1 its top), kept within
// the model's height.
inline float CutHeightAt(const ModelBounds& bounds, double fraction) {
  const double low = bounds.MinZ, high = bounds.MaxZ;
  return static_cast<float>(std::clamp(low + (high - low) * std::clamp(fraction, 0.0, 1.0), low, high));
}

// Which side of the cut a triangle's corners (their heights) lie on. A corner at the cut's height
// is below it.
enum class CutSide { Below, Above, Across };

inline CutSide SideOf(float ha, float hb, float hc, float cut) {
  const int above = (ha > cut ? 1 : 0) + (hb > cut ? 1 : 0) + (hc > cut ? 1 : 0);
  return above == 0 ? CutSide::Below : (above == 3 ? CutSide::Above : CutSide::Across);
}

// One piece of the part of a triangle below the cut: its corners (Pos) in the triangle's own turn,
// and which of its edges a-b, b-c, c-a (bits 1, 2, 4) are edges of that part: Outline those the
// triangle's own edges give, Cut the one the cut makes. The edge between two pieces is neither.
struct CutPiece {
  Vec3f Corners[3];
  uint8_t Outline = 0;
  uint8_t Cut = 0;
};

// The part of triangle pos[0], pos[1], pos[2] (with heights h) at or below the cut, for a triangle
// across it: one piece when one corner is below, two when two are. Returns the number of pieces.
int CutTriangle(const Vec3f pos[3], const float h[3], float cut, CutPiece pieces[2]);

}  // namespace viewer
