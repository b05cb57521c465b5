#pragma once
// The plan of one frame, shared by its phases (frame_project, frame_measure, depth_sort, frame_bins,
// frame_draw): what the settings ask for, how many workers the frame uses, and how each phase cuts
// its work into pieces. Internal to the frame; Pipeline (pipeline.h) is the way in.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "viewer/render/view_state.h"
#include "viewer/render/view_transform.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/scene/mesh.h"
#include "viewer/threads/parallel.h"

namespace viewer::frame {

constexpr int32_t kPointsMode = 1;
constexpr int32_t kLinesMode = 2;
constexpr int32_t kSurfacesMode = 3;

struct FrameJob {
  int32_t Mode = 0;
  bool Sort = false;              // DepthSort 1 in lines or surfaces mode
  bool Facing = false;            // BackFace 1 in surfaces mode: compute Facing
  bool Cull = false;              // draw only triangles with Facing > 0
  bool Triangles = false;         // anything to draw from the triangles
  bool Shade = false;             // Shading on in surfaces mode: fills lit by the light from the viewer
  bool Depth = false;             // DepthBuffer on in surfaces mode: the depth test per pixel
  float Pov = 0;                  // scale of the facing value
  viewer::Projection Projection;  // how Pos becomes Screen
  SectionCut Section;             // the cut, when on
  Vec2f Origin;                   // DrawOrigin
  int32_t Workers = 1;            // threads
  int32_t Pieces = 1;             // parts of the points or triangles, taken by the workers as they come free
  int32_t Bands = 1;              // bands of rows of the frame, drawn in the same way
};

// The job for a frame of mesh with these settings in this view, its workers from the mesh's size (or
// the scratch's own request).
FrameJob PlanFrame(const Mesh& mesh, const ViewerSettings& settings, const ViewState& view);

// Runs work(task) for task = 0 .. count - 1, each task once, taken in order by whichever of the
// frame's workers is free: a worker held up (by a slow part of the mesh, or by another program on the
// machine) leaves its later tasks to the others. Every task's result has its fixed place, so the
// frame does not depend on which worker took which task.
template <typename Work>
void RunTasks(RenderScratch& scratch, const FrameJob& job, int32_t count, const Work& work) {
  if (job.Workers <= 1) {
    for (int32_t task = 0; task < count; ++task) work(task);
    return;
  }
  std::atomic<int32_t> next{0};
  RunWorkers(scratch.Pool, job.Workers, [&](int32_t) {
    for (int32_t task = next.fetch_add(1, std::memory_order_relaxed); task < count;
         task = next.fetch_add(1, std::memory_order_relaxed)) {
      work(task);
    }
  });
}

// RunTasks over the job's pieces of the points or triangles.
template <typename Work>
void RunPieces(RenderScratch& scratch, const FrameJob& job, const Work& work) {
  RunTasks(scratch, job, job.Pieces, work);
}

// Sizes a work array for a phase that writes every one of its count values before anything reads
// them. Growing past its capacity takes new memory without writing zeros into it first, so the
// workers' own writes fault in its pages, side by side, instead of one thread clearing all of it
// (on the first frame of a big mesh, hundreds of megabytes); the values it held are not kept.
template <typename T>
void SizeForOverwrite(MeshArray<T>& array, std::size_t count) {
  if (count <= array.capacity()) {
    array.resize(count);
  } else {
    array = MeshArray<T>(UnwrittenRun(0), UnwrittenRun(static_cast<std::ptrdiff_t>(count)));
  }
}

// A point index that names an existing point (1 to the point count).
inline bool IsCorner(int32_t index, std::size_t arraySize) {
  return index >= 1 && static_cast<std::size_t>(index) < arraySize;
}

inline bool HasCorners(const MeshTriangle& t, std::size_t arraySize) {
  return IsCorner(t.A, arraySize) && IsCorner(t.B, arraySize) && IsCorner(t.C, arraySize);
}

inline std::size_t At(int32_t index) { return static_cast<std::size_t>(index); }

// The number of elements of an array numbered from 1 (0 also for an array without its slot 0).
inline std::size_t Count(std::size_t arraySize) { return arraySize > 0 ? arraySize - 1 : 0; }

// Asks for memory that a loop with scattered reads will need a few steps later.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// The range of the points' Pos z this frame, for the depth sort's levels.
struct DepthRange {
  float Min = std::numeric_limits<float>::infinity();
  float Max = -std::numeric_limits<float>::infinity();
  bool Finite = true;
};

}  // namespace viewer::frame
