#include "viewer/render/frame_plan.h"

#include "viewer/threads/worker_count.h"

namespace viewer::frame {
namespace {

// How many workers a frame of so many elements uses: one for small meshes (waking threads for every
// phase would cost more than they save), otherwise as many as the viewer's work may use. A big frame
// waits on memory more than it computes, so every thread keeps more reads in flight. A positive
// request (tests, benchmarks) is used as it is.
constexpr std::size_t kThreadedFrameElements = std::size_t{1} << 16;

int32_t FrameWorkers(std::size_t elements, int32_t requested) {
  if (requested > 0) return requested;
  return elements < kThreadedFrameElements ? 1 : WorkersFor(elements, 1);
}

// Every phase splits its work into a few pieces per worker (the drawing: bands of rows), taken in
// order by whichever worker is free (RunTasks). Not more of them: every piece adds its histograms
// and bins to what the calling thread sums up between phases and the drawing walks (measured: 4 and
// 8 pieces per worker were slower than 2), and a triangle across two bands is filed and set up in
// both.
constexpr int32_t kPiecesPerWorker = 2;
constexpr int32_t kBandsPerWorker = 2;

}  // namespace

FrameJob PlanFrame(const Mesh& mesh, const ViewerSettings& settings, const ViewState& view) {
  const RenderScratch& scratch = view.Scratch;
  FrameJob job;
  job.Mode = settings.DisplayType;
  const bool triangleMode = job.Mode == kLinesMode || job.Mode == kSurfacesMode;
  job.Sort = settings.DepthSort == 1 && triangleMode;
  job.Facing = settings.BackFace == 1 && job.Mode == kSurfacesMode;
  job.Cull = job.Facing;
  job.Triangles =
      job.Mode == kLinesMode || (job.Mode == kSurfacesMode && (settings.BackFace == 0 || settings.BackFace == 1));
  job.Shade = settings.Shading != 0 && job.Mode == kSurfacesMode;
  job.Depth = settings.DepthBuffer != 0 && job.Mode == kSurfacesMode;
  // Pos of a y-up model is its mirror image in y (see CenterModel), which turns every triangle's
  // corners the other way round on the screen; the negated scale gives its true facing value.
  job.Pov = mesh.YUp ? -settings.POV : settings.POV;
  job.Projection = ProjectionOf(settings.Perspective != 0, view);
  job.Section = view.Section;
  job.Origin = view.DrawOrigin;
  job.Workers = FrameWorkers(std::max(mesh.Triangles.size(), mesh.Points.size()), scratch.Workers);
  job.Pieces = job.Workers > 1 ? job.Workers * kPiecesPerWorker : 1;
  job.Bands = job.Workers > 1 ? job.Workers * kBandsPerWorker : 1;
  return job;
}

}  // namespace viewer::frame
