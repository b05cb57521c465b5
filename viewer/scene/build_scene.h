#pragma once
// Mesh building from blocks. Every block face is cut along every x, y and z boundary value of the
// scene, so each block becomes grid cells whose corners meet those of its neighbours; each cell
// becomes twelve triangles over its eight corners, and corners that are equal in every field (one
// grid corner in one block colour) are one point.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui_port.h"
#include "viewer/scene/mesh.h"
#include "viewer/scene/scene_block.h"

namespace viewer {

// One block as corner ranges [X0, X1] x [Y0, Y1] x [Z0, Z1]; computed in 64 bits so X + SizeX never
// overflows.
struct Cube {
  int64_t X0 = 0, X1 = 0, Y0 = 0, Y1 = 0, Z0 = 0, Z1 = 0;
  int32_t Color = 0;
  bool operator==(const Cube&) const = default;
};

// GridX, GridY, GridZ: the distinct corner values of all cubes on each axis, ascending.
struct SceneGrid {
  std::vector<int64_t> X, Y, Z;
};

// The triangles of a cell as corners c1..c8 (numbered 1 to 8): z0, y0, z1, y1, x1 and x0 faces, two
// each, wound so (B - A) x (C - A) points out of the cell.
inline constexpr std::array<std::array<int, 3>, 12> kCellTriangles = {{
    {1, 4, 3},
    {1, 3, 2},
    {5, 1, 2},
    {5, 2, 6},
    {8, 5, 6},
    {8, 6, 7},
    {4, 8, 7},
    {4, 7, 3},
    {3, 7, 6},
    {3, 6, 2},
    {4, 1, 5},
    {4, 5, 8},
}};

// Bytes of Points and Triangles records one cell adds at most: eight points when it shares no corner.
inline constexpr int64_t kMeshBytesPerCell = 8 * int64_t{sizeof(MeshPoint)} + 12 * int64_t{sizeof(MeshTriangle)};

// One cube per block in list order; with skipFirstBlock, block 1's cube sits at the origin with
// colour 0 (it makes no cells but 0 stays a grid value on every axis).
std::vector<Cube> MakeCubes(const BlockList& blocks, bool skipFirstBlock);
SceneGrid MakeGrid(const std::vector<Cube>& cubes);

// The grid of all the blocks' cubes and, into solid, the cubes that make cells (those with a size
// on every axis), in block order: BuildScene's view of a scene. It costs nothing per block that makes
// no cell, so a file of millions of empty lines is built at the cost of its other blocks.
SceneGrid MakeGrid(const BlockList& blocks, bool skipFirstBlock, std::vector<Cube>& solid);

// The cells of every cube, counted without building (saturating at INT64_MAX).
int64_t CountCells(const std::vector<Cube>& cubes, const SceneGrid& grid);

// Appends the eight points of a cell with corners c1..c8 (the corner table: c1 (x0, y0, z0), c2 (x1,
// y0, z0), c3 (x1, y1, z0), c4 (x0, y1, z0), c5..c8 the same at z1) and its twelve triangles, all in
// the colour given. Colours and bounds are left to SetPointColors and SetTriangleColors.
void CreatePoints(Mesh& mesh, const std::array<Vec3f, 8>& corners, int32_t color);

// The corners c1..c8 of the cell from lo to hi, in the order of the corner table above.
inline std::array<Vec3f, 8> CellCorners(Vec3f lo, Vec3f hi) {
  return {{{lo.x, lo.y, lo.z},
           {hi.x, lo.y, lo.z},
           {hi.x, hi.y, lo.z},
           {lo.x, hi.y, lo.z},
           {lo.x, lo.y, hi.z},
           {hi.x, lo.y, hi.z},
           {hi.x, hi.y, hi.z},
           {lo.x, hi.y, hi.z}}};
}

struct BuildOptions {
  // Memory the new mesh may take; below 0, the memory the system has available plus the old mesh.
  int64_t MemoryLimitBytes = -1;
  // The progress text is shown at most this often (and always after the last cell).
  int32_t ProgressIntervalMs = 100;
  // Threads that make the cells, each a contiguous band of them written straight into its place.
  // 0: as many as the viewer's work may use (WorkerLimit), and fewer for a scene too small to gain
  // from them. Above 0: that many bands (at most one per cell), whatever the scene's size. The mesh
  // is the same for every count.
  int32_t Threads = 0;
};

struct BuildResult {
  bool Built = false;  // false: refused, the mesh is as it was
  int64_t Cells = 0;   // the grid cells the scene makes
  int64_t BytesNeeded = 0;
  std::string Message;  // why it was refused
};

// Rebuilds the whole mesh (points, triangles, BlocksExt, bounds, depth range, colours and the
// distinct-point count) from the blocks. Points holds every distinct corner once (one grid corner
// in one block colour), numbered in the order of its last place among the cells' corners c1..c8
// listed cell by cell; TotalPointCount is the length of that list, eight per cell. The progress text (the scene
// statistics as they stand) goes to status part 0 from the calling thread while cells are made; its counts only grow,
// and the last one is exact. A scene whose mesh would not fit in memory, or would have more points than 32-bit indices
// reach, is refused (Built false) with a Message giving the cell count and the memory it needs, for the caller to show;
// the mesh is then unchanged. (The bad_alloc of a build that ran out of memory all the same empties the mesh and says
// so in Message.)
BuildResult BuildScene(const BlockList& blocks, bool skipFirstBlock, Mesh& mesh, common::UiPort& port,
                       const BuildOptions& options = {});

// Physical memory the system can give without swapping, in bytes; -1 when it cannot tell.
int64_t AvailableMemoryBytes();

}  // namespace viewer
