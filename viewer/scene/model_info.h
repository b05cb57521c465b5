#pragma once
// What a mesh is as a solid: its size, its counts, its surface area and enclosed volume, and the
// checks a careful mesh checker makes (open edges, edges of more than two triangles, degenerate and
// inward-facing triangles). Everything is read from the points' Orig, so the view does not matter.
//
// Corners at the same place (x, y and z equal as floats; +0 equals -0) are one point: an STL file's
// facets, which never share points, are joined by their corners' positions. Edges are the pairs of
// those joined points.

#include <atomic>
#include <cstdint>

#include "viewer/scene/mesh.h"

namespace viewer {

struct ModelInfo {
  ModelBounds Bounds;  // the extremes of Orig (all 0 without points)
  int64_t Triangles = 0;
  int64_t DistinctPoints = 0;  // distinct corner positions of the triangles
  double SurfaceArea = 0;      // in square model units
  // True when every edge belongs to exactly two triangles (and there are triangles): only then does
  // the mesh enclose a volume.
  bool Closed = false;
  double Volume = 0;                // cubic model units, 0 unless Closed
  int64_t OpenEdges = 0;            // edges of one triangle only
  int64_t OverSharedEdges = 0;      // edges of more than two triangles
  int64_t DegenerateTriangles = 0;  // no area: two corners at one place, or all three on a line
  int64_t InwardTriangles = 0;      // wound against the other triangles of their part (see below)
};

// Computes the information on the calling thread. percent, when given, is raised from 0 to 100 as
// the work goes on, for a progress text on another thread. Throws bad_alloc when its tables (about
// 40 bytes a triangle) do not fit.
//
// Facing: triangles joined by an edge of exactly two triangles are one part; within a part, two
// neighbours agree when they run along their common edge in opposite directions. Each part is given
// the winding that makes its enclosed volume positive (for a closed part) or that most of its
// triangles have (for an open one, or a flat closed one), and the triangles wound the other way are
// counted as facing inward. A part that cannot be wound consistently (a Moebius strip) keeps the
// winding its first joins gave it. Every closed part counts as a solid of its own: a hollow made
// by an inner shell adds to the volume instead of taking from it.
ModelInfo ComputeModelInfo(const Mesh& mesh, std::atomic<int32_t>* percent = nullptr);

}  // namespace viewer
