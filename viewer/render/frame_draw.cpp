/*
 * Turns the filed triangles, or the mesh's points, into pixels of view.Frame. For triangles, one
 * task per band clears that band's rows and then walks its bin of piece 0, piece 1 and so on, so
 * the binning must have filled BandStart, Bins, Wide and, for the depth test, DepthBins
 * beforehand. Tasks write separate rows of the frame and of the depth buffer, which is why they
 * need no locks. Points take none of that path: one thread reads their Screen values and draws
 * them in array order.
 */
#include "viewer/render/frame_draw.h"

#include <algorithm>

#include "viewer/render/frame_bins.h"
#include "viewer/render/raster.h"

namespace viewer::frame {

void DrawBins(const ViewerSettings& settings, const FrameJob& job, ViewState& view) {
  common::PixelImage& frame = view.Frame;
  const RenderScratch& scratch = view.Scratch;
  const uint32_t background = common::PixelFromColorRef(settings.BColor);
  // Outlines are drawn in the line colour, except for surfaces without lines: in their fill colour.
  const bool lineOutlines = job.Mode == kLinesMode || settings.ShowLines != 0;
  const uint32_t line = common::PixelFromColorRef(settings.LineColor);
  const auto width = static_cast<std::size_t>(frame.Width);
  // Sized before the tasks start, because growing it inside one would move the memory under the
  // others. Old values may remain here, since every band clears its own rows.
  if (job.Depth) view.Scratch.DepthBuffer.resize(frame.Pixels.size());
  RunTasks(view.Scratch, job, job.Bands, [&](int32_t band) {
    // Bands are half-open and share their limits, so BandStart needs job.Bands + 1 entries: starts
    // 0, 50, 120 give rows 0 to 49 and 50 to 119.
    const ClipRect clip{0, scratch.BandStart[static_cast<std::size_t>(band)], frame.Width,
                        scratch.BandStart[static_cast<std::size_t>(band) + 1]};
    const std::size_t rowsBegin = static_cast<std::size_t>(clip.Y0) * width;
    const std::size_t rowsEnd = static_cast<std::size_t>(clip.Y1) * width;
    std::fill(frame.Pixels.data() + rowsBegin, frame.Pixels.data() + rowsEnd, background);
    float* depth = job.Depth ? view.Scratch.DepthBuffer.data() : nullptr;
    if (depth != nullptr) ClearDepth(depth + rowsBegin, rowsEnd - rowsBegin);
    for (int32_t w = 0; w < job.Pieces; ++w) {
      const std::vector<WideTriangle>& wide = scratch.Wide[static_cast<std::size_t>(w)];
      const std::size_t bin = BinsOf(job, w) + static_cast<std::size_t>(band);
      // An item whose AX is kWideCorners holds no pixels: BX and BY are the low and high 16 bits
      // of an index into this piece's Wide list. BX = 5 and BY = 1 give 5 + 65536 = 65541. The
      // casts to uint16_t keep a negative half from spreading its sign bit, so -1 counts as 65535.
      const auto cornersOf = [&wide](const DrawItem& item, PixelPoint& a, PixelPoint& b, PixelPoint& c) {
        a = {item.AX, item.AY}, b = {item.BX, item.BY}, c = {item.CX, item.CY};
        if (item.AX == kWideCorners) {
          const WideTriangle& corners =
              wide[static_cast<uint16_t>(item.BX) | (std::size_t{static_cast<uint16_t>(item.BY)} << 16)];
          a = corners.A, b = corners.B, c = corners.C;
        }
      };
      if (!job.Depth && !job.Section.On) {
        // The default frame: whole triangles only, nothing to test per pixel.
        for (const DrawItem& item : scratch.Bins[bin]) {
          PixelPoint a, b, c;
          cornersOf(item, a, b, c);
          const uint32_t outline = lineOutlines ? line : item.Fill;
          if (job.Mode == kLinesMode) {
            DrawTriangleOutline(frame, clip, a, b, c, outline);
          } else {
            DrawSurfaceTriangle(frame, clip, a, b, c, item.Fill, outline);
          }
        }
        continue;
      }
      const std::vector<DrawItem>& items = scratch.Bins[bin];
      // DepthBins runs parallel to Bins: entry k of both belongs to the same triangle, hence the
      // loop by index.
      const DepthCorners* depths = depth != nullptr ? scratch.DepthBins[bin].data() : nullptr;
      for (std::size_t k = 0; k < items.size(); ++k) {
        const DrawItem& item = items[k];
        PixelPoint a, b, c;
        cornersOf(item, a, b, c);
        // The top byte of Fill carries flags here. For a cut piece it must be set back to 0xFF
        // before the value serves as a colour.
        const uint32_t flags = item.Fill >> 24;
        if (flags != kWholeTriangle) {
          // A piece of a triangle the section cut.
          const uint32_t fill = item.Fill | 0xFF000000u;
          const bool filled = (flags & kPieceFilled) != 0;
          // Bits 0 to 2 go to outlined and bits 3 to 5 to cut: flags 0x2A gives outlined 2 and cut
          // 5.
          const unsigned outlined = flags & 7u, cut = (flags >> 3) & 7u;
          const uint32_t pieceOutline = lineOutlines ? line : fill;
          if (depths != nullptr) {
            DrawPieceNearer(frame, depth, clip, a, b, c, depths[k], filled, fill, outlined, pieceOutline, cut, line);
          } else {
            DrawPiece(frame, clip, a, b, c, filled, fill, outlined, pieceOutline, cut, line);
          }
          continue;
        }
        const uint32_t outline = lineOutlines ? line : item.Fill;
        // Lines mode gets here when the section is on, as PlanFrame sets Depth in surfaces mode
        // alone.
        if (job.Mode == kLinesMode) {
          DrawTriangleOutline(frame, clip, a, b, c, outline);
        } else if (depths != nullptr) {
          DrawSurfaceTriangleNearer(frame, depth, clip, a, b, c, depths[k], item.Fill, outline);
        } else {
          DrawSurfaceTriangle(frame, clip, a, b, c, item.Fill, outline);
        }
      }
    }
  });
}

void DrawPoints(const Mesh& mesh, const ViewerSettings& settings, ViewState& view) {
  FillFrame(view.Frame, common::PixelFromColorRef(settings.BColor));
  const uint32_t plain = common::PixelFromColorRef(settings.PointColor);
  const SectionCut& section = view.Section;
  // Slot 0 holds no point, so an array of size 0 or 1 draws nothing.
  for (std::size_t i = 1; i < mesh.SortedPoints.size(); ++i) {
    const MeshPoint& p = mesh.SortedPoints[i];
    // Tested on Orig, not Pos, so the cut stays with the model when it turns. A point exactly at
    // Height is kept.
    if (section.On && p.Orig.z > section.Height) continue;
    const PixelPoint at = ToPixel(view.DrawOrigin.x + p.Screen.x, view.DrawOrigin.y + p.Screen.y);
    if (at.X == kNoPixel) continue;
    FillCircle(view.Frame, at.X, at.Y, settings.PointSize,
               settings.Gradient != 0 ? common::PixelFromColorRef(p.GradientColor) : plain);
  }
}

}  // namespace viewer::frame
