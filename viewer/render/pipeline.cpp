#include "viewer/render/pipeline.h"

#include <array>
#include <utility>

#include "viewer/render/depth_sort.h"
#include "viewer/render/frame_bins.h"
#include "viewer/render/frame_draw.h"
#include "viewer/render/frame_measure.h"
#include "viewer/render/frame_plan.h"
#include "viewer/render/frame_project.h"
#include "viewer/render/raster.h"
#include "viewer/render/view_transform.h"

namespace viewer {

namespace {

constexpr std::array<int32_t, 6> kCycleColorRefs = {128, 25600, 9109504, 6908265, 0, 16777215};

}  // namespace

// The steps of a frame, each a phase of its own file. Clearing the frame (step 1) is part of the
// drawing, band by band. The projection runs before the sort and the facing test, which read Pos
// only and so see the same values either way: it packs the corner pixels and positions they look up.
void Pipeline(Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  using namespace frame;
  RenderScratch& scratch = view.Scratch;
  const FrameJob job = PlanFrame(mesh, settings, view);
  if (job.Mode == kPointsMode) {
    SortPoints(mesh, settings.DepthSort == 1, scratch);  // 2.
    Project(mesh.SortedPoints, job.Projection);          // 4.
    DrawPoints(mesh, settings, view);                    // 1. and 5.
    return;
  }
  if (job.Mode != kLinesMode && job.Mode != kSurfacesMode) {
    Project(mesh.Points, job.Projection);
    FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
    return;
  }
  const DepthRange range = ProjectPoints(mesh.Points, &mesh.Points, job, view.DrawOrigin, view.Frame, scratch);  // 4.
  if (job.Sort) {
    // 2. and 3.: every triangle's depth and facing value, then the sort; the triangles are filed for
    // drawing as they move to their sorted places.
    if (MeasureTriangles(mesh.Triangles, job, range, scratch)) {
      BinInOrder(mesh.Triangles, settings, job, view.Frame, scratch);
    } else {
      SortTriangleEntries(job, range, scratch);
      BinSorted(mesh.Triangles, settings, job, view.Frame, scratch);
    }
  } else if (job.Facing) {
    BinInOrderSettingFacing(mesh.Triangles, settings, job, view.Frame, scratch);  // 3.
  } else {
    BinInOrder(mesh.Triangles, settings, job, view.Frame, scratch);
  }
  DrawBins(settings, job, view);  // 1. and 5.
}

void DrawBlocks(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  using namespace frame;
  RenderScratch& scratch = view.Scratch;
  FrameJob job = PlanFrame(mesh, settings, view);
  if (job.Mode == kPointsMode) {
    DrawPoints(mesh, settings, view);
    return;
  }
  if (job.Mode != kLinesMode && job.Mode != kSurfacesMode) {
    FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
    return;
  }
  // Only the drawing: the current order, Screen and Facing values; nothing is measured or moved.
  job.Sort = false;
  job.Facing = false;
  ProjectPoints(mesh.Points, nullptr, job, view.DrawOrigin, view.Frame, scratch);
  BinInOrder(mesh.Triangles, settings, job, view.Frame, scratch);
  DrawBins(settings, job, view);
}

void CycleColors(ViewerSettings& settings, ColorCycle& cycle) {
  const int32_t at = cycle.Counter;
  settings.BColor = (at >= 0 && at < static_cast<int32_t>(kCycleColorRefs.size()))
                        ? kCycleColorRefs[static_cast<std::size_t>(at)]
                        : settings.BackColor;
  cycle.Counter = (at >= 0 && at < 6) ? at + 1 : 0;
}

void RestoreDefaultColors(ViewerSettings& settings, const Mesh& mesh, ViewState& view) {
  settings.PointColor = 255;
  settings.LineColor = 65535;
  settings.TriangleColor = 128;
  DrawBlocks(mesh, settings, view);
}

}  // namespace viewer
