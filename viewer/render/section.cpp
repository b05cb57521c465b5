#include "viewer/render/section.h"

namespace viewer {

int CutTriangle(const Vec3f pos[3], const float h[3], float cut, CutPiece pieces[2]) {
  // The triangle clipped by the cut (one pass of polygon clipping): its corners below, in their
  // order, and where each edge crosses the cut. A corner made by the cut is marked, so that the
  // polygon's edge between two such corners is known to lie in the cut.
  Vec3f polygon[4];
  bool onCut[4] = {};
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const bool below = !(h[i] > cut), nextBelow = !(h[j] > cut);
    if (below) {
      onCut[n] = h[i] == cut;
      polygon[n++] = pos[i];
    }
    // A corner at the cut's height is itself where its edge crosses.
    if (below != nextBelow && !(below && h[i] == cut) && !(nextBelow && h[j] == cut)) {
      const double t = (static_cast<double>(cut) - h[i]) / (static_cast<double>(h[j]) - h[i]);
      const auto along = [t](float a, float b) {
        return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
      };
      onCut[n] = true;
      polygon[n++] = Vec3f{along(pos[i].x, pos[j].x), along(pos[i].y, pos[j].y), along(pos[i].z, pos[j].z)};
    }
  }
  if (n < 3) return 0;
  // A fan from the first corner: piece k is corners 0, k + 1, k + 2; its edge b-c is always an edge
  // of the polygon, a-b only for the first piece and c-a only for the last.
  const int count = n - 2;
  for (int k = 0; k < count; ++k) {
    CutPiece& piece = pieces[k];
    const int b = k + 1, c = k + 2;
    piece.Corners[0] = polygon[0];
    piece.Corners[1] = polygon[b];
    piece.Corners[2] = polygon[c];
    const bool edges[3] = {k == 0, true, k == count - 1};
    const bool cutEdges[3] = {onCut[0] && onCut[b], onCut[b] && onCut[c], onCut[c] && onCut[0]};
    piece.Outline = 0;
    piece.Cut = 0;
    for (int e = 0; e < 3; ++e) {
      if (!edges[e]) continue;
      if (cutEdges[e]) {
        piece.Cut = static_cast<uint8_t>(piece.Cut | (1u << e));
      } else {
        piece.Outline = static_cast<uint8_t>(piece.Outline | (1u << e));
      }
    }
  }
  return count;
}

}  // namespace viewer
