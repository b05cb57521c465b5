#include "viewer/render/frame_bins.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "viewer/render/depth_sort.h"
#include "viewer/render/frame_measure.h"
#include "viewer/render/raster.h"
#include "viewer/render/section.h"
#include "viewer/render/shading.h"

namespace viewer::frame {
namespace {

[[gnu::always_inline]] inline uint32_t SchemeFill(const MeshTriangle& t, int32_t scheme, uint32_t triangleColor) {
  switch (scheme) {
    case 0: return common::PixelFromColorRef(t.GradientColor);
    case 1: return common::PixelFromColorRef(t.BlockColor);
    case 2: return triangleColor;
    // Any other scheme keeps the previous triangle's fill colour, which starts black and so stays it.
    default: return common::PixelFromColorRef(0);
  }
}

// Whether a triangle with these corner pixels can touch the frame.
[[gnu::always_inline]] inline bool Touches(const PixelPoint& a, const PixelPoint& b, const PixelPoint& c,
                                           const common::PixelImage& frame) {
  if (a.X == kNoPixel || b.X == kNoPixel || c.X == kNoPixel) return false;
  return std::max({a.Y, b.Y, c.Y}) >= 0 && std::min({a.Y, b.Y, c.Y}) < frame.Height && std::max({a.X, b.X, c.X}) >= 0 &&
         std::min({a.X, b.X, c.X}) < frame.Width;
}

// Cuts the frame into job.Bands bands of rows. A model rarely fills the frame evenly (rows above
// and below it are only cleared), so the bands carry equal work by an estimate: every row counts
// for the mean number of corner pixels per row plus its own number of them. Any cut draws the same
// pixels; only the time differs.
void PrepareBands(const FrameJob& job, const common::PixelImage& frame, RenderScratch& scratch) {
  const auto bands = static_cast<std::size_t>(job.Bands);
  const auto height = static_cast<std::size_t>(frame.Height);
  scratch.Bins.resize(BinsOf(job, job.Pieces));
  if (job.Depth) scratch.DepthBins.resize(BinsOf(job, job.Pieces));
  scratch.Wide.resize(static_cast<std::size_t>(job.Pieces));
  scratch.RowBand.resize(height);
  std::vector<int32_t>& start = scratch.BandStart;
  start.assign(bands + 1, frame.Height);
  start[0] = 0;
  std::vector<uint64_t> rowWork(height, 0);
  uint64_t corners = 0;
  const auto pieces = static_cast<std::size_t>(job.Pieces);
  if (scratch.RowCounts.size() == pieces * height) {
    for (std::size_t piece = 0; piece < pieces; ++piece) {
      const uint32_t* rows = scratch.RowCounts.data() + piece * height;
      for (std::size_t y = 0; y < height; ++y) rowWork[y] += rows[y];
    }
    for (const uint64_t k : rowWork) corners += k;
  }
  const uint64_t base = height > 0 ? corners / height + 1 : 1;
  uint64_t total = 0;
  for (uint64_t& k : rowWork) total += (k += base);
  uint64_t done = 0;
  std::size_t band = 0;
  for (std::size_t y = 0; y < height; ++y) {
    // Row y starts the next band once the rows before it carry that band's share of the work.
    while (band + 1 < bands && done * bands >= total * (band + 1)) start[++band] = static_cast<int32_t>(y);
    scratch.RowBand[y] = static_cast<int32_t>(band);
    done += rowWork[y];
  }
}

// Files one piece's drawn triangles, with their corner pixels and colours, under each band of rows
// their corners span, in the order they are given.
class Binner {
 public:
  Binner(const ViewerSettings& settings, const FrameJob& job, const common::PixelImage& frame, RenderScratch& scratch,
         int32_t piece)
      : job_(job),
        frame_(frame),
        pixels_(scratch.Pixels.data()),
        positions_(scratch.Positions.data()),
        spots_(scratch.Spots.data()),
        spatial_(job.Projection.Perspective ? scratch.Spatial.data() : scratch.Positions.data()),
        heights_(scratch.Heights.data()),
        origin_(job.Origin),
        sectioned_(job.Section.On),
        pixelArray_(scratch.Pixels.size()),
        rowBand_(scratch.RowBand.data()),
        bins_(scratch.Bins.data() + BinsOf(job, piece)),
        depthBins_(job.Depth ? scratch.DepthBins.data() + BinsOf(job, piece) : nullptr),
        wide_(scratch.Wide[static_cast<std::size_t>(piece)]),
        plain_(common::PixelFromColorRef(settings.TriangleColor)),
        scheme_(settings.TColorScheme) {
    for (int32_t b = 0; b < job.Bands; ++b) bins_[b].clear();
    if (depthBins_ != nullptr)
      for (int32_t b = 0; b < job.Bands; ++b) depthBins_[b].clear();
    wide_.clear();
  }

  bool Draws(const MeshTriangle& t) const {
    return job_.Triangles && (!job_.Cull || t.Facing > 0) && HasCorners(t, pixelArray_);
  }

  // Asks for the corner pixels of a triangle that will be added a few steps later.
  void PrefetchCorners(const MeshTriangle& t) const {
    if (!Draws(t)) return;
    Prefetch(&pixels_[At(t.A)]);
    Prefetch(&pixels_[At(t.B)]);
    Prefetch(&pixels_[At(t.C)]);
  }

  [[gnu::always_inline]] void Add(const MeshTriangle& t) {
    if (!job_.Triangles) return;
    const bool facing = !job_.Cull || t.Facing > 0;
    if (sectioned_) {
      if (!HasCorners(t, pixelArray_)) return;
      const CutSide side = SideOf(heights_[At(t.A)], heights_[At(t.B)], heights_[At(t.C)], job_.Section.Height);
      if (side == CutSide::Above) return;
      if (side == CutSide::Across) {
        AddPieces(t, facing);
        return;
      }
    }
    if (!facing || !HasCorners(t, pixelArray_)) return;
    const PixelPoint a = pixels_[At(t.A)], b = pixels_[At(t.B)], c = pixels_[At(t.C)];
    if (!Touches(a, b, c, frame_)) return;
    if (depthBins_ == nullptr) {
      File(a, b, c, FillOf(t), nullptr);
      return;
    }
    const Vec2f sa = spots_[At(t.A)], sb = spots_[At(t.B)], sc = spots_[At(t.C)];
    const Projection& projection = job_.Projection;
    const DepthCorners depths{sa.x,
                              sa.y,
                              sb.x,
                              sb.y,
                              sc.x,
                              sc.y,
                              TestDepth(positions_[At(t.A)].z, projection),
                              TestDepth(positions_[At(t.B)].z, projection),
                              TestDepth(positions_[At(t.C)].z, projection)};
    File(a, b, c, FillOf(t), &depths);
  }

 private:
  [[gnu::always_inline]] uint32_t FillOf(const MeshTriangle& t) const {
    // In lines mode the fill is not drawn; its top byte still marks a whole triangle.
    uint32_t fill = job_.Mode == kSurfacesMode ? SchemeFill(t, scheme_, plain_) : 0xFF000000u;
    if (job_.Shade) fill = ShadePixel(fill, LightOf(spatial_[At(t.A)], spatial_[At(t.B)], spatial_[At(t.C)]));
    return fill;
  }

  // The part of a triangle across the section's cut below it, piece by piece: filled and outlined as
  // the triangle would be, with the cut's edge through it in the line colour; of a triangle that faces
  // away (culled), only that edge, so the cut's outline is whole.
  [[gnu::noinline]] void AddPieces(const MeshTriangle& t, bool facing) {
    const Vec3f pos[3] = {spatial_[At(t.A)], spatial_[At(t.B)], spatial_[At(t.C)]};
    const float h[3] = {heights_[At(t.A)], heights_[At(t.B)], heights_[At(t.C)]};
    CutPiece pieces[2];
    const int count = CutTriangle(pos, h, job_.Section.Height, pieces);
    const bool lines = job_.Mode == kLinesMode;
    const uint32_t fill = facing ? FillOf(t) : 0xFF000000u;
    for (int k = 0; k < count; ++k) {
      const CutPiece& piece = pieces[k];
      const bool filled = facing && !lines;
      const unsigned outlined = facing ? piece.Outline : 0u;
      if (!filled && (outlined | piece.Cut) == 0) continue;
      PixelPoint p[3];
      DepthCorners depths;
      float* spot[3][2] = {{&depths.AX, &depths.AY}, {&depths.BX, &depths.BY}, {&depths.CX, &depths.CY}};
      float* depth[3] = {&depths.A, &depths.B, &depths.C};
      for (int i = 0; i < 3; ++i) {
        const Vec2f screen = ProjectPos(piece.Corners[i], job_.Projection);
        const Vec2f at{origin_.x + screen.x, origin_.y + screen.y};
        p[i] = ToPixel(at.x, at.y);
        *spot[i][0] = at.x, *spot[i][1] = at.y;
        *depth[i] = TestDepth(piece.Corners[i].z, job_.Projection);
      }
      if (!Touches(p[0], p[1], p[2], frame_)) continue;
      const uint32_t flags = (filled ? kPieceFilled : 0u) | (static_cast<uint32_t>(piece.Cut) << 3) | outlined;
      File(p[0], p[1], p[2], (fill & 0x00FFFFFFu) | flags << 24, &depths);
    }
  }

  // Files one item under each band of rows its corners span, with its depths (with the depth test).
  [[gnu::always_inline]] void File(PixelPoint a, PixelPoint b, PixelPoint c, uint32_t fill,
                                   const DepthCorners* depths) {
    DrawItem item;
    item.Fill = fill;
    if (Narrow(a) && Narrow(b) && Narrow(c)) {
      item.AX = static_cast<int16_t>(a.X), item.AY = static_cast<int16_t>(a.Y);
      item.BX = static_cast<int16_t>(b.X), item.BY = static_cast<int16_t>(b.Y);
      item.CX = static_cast<int16_t>(c.X), item.CY = static_cast<int16_t>(c.Y);
    } else {
      const auto index = static_cast<uint32_t>(wide_.size());
      wide_.push_back(WideTriangle{a, b, c});
      item.AX = kWideCorners;
      item.BX = static_cast<int16_t>(static_cast<uint16_t>(index & 0xFFFFu));
      item.BY = static_cast<int16_t>(static_cast<uint16_t>(index >> 16));
    }
    const int32_t first = rowBand_[At(std::max(std::min({a.Y, b.Y, c.Y}), 0))];
    const int32_t last = rowBand_[At(std::min(std::max({a.Y, b.Y, c.Y}), frame_.Height - 1))];
    for (int32_t band = first; band <= last; ++band) bins_[band].push_back(item);
    if (depthBins_ != nullptr)
      for (int32_t band = first; band <= last; ++band) depthBins_[band].push_back(*depths);
  }

  static bool Narrow(PixelPoint p) {
    return p.X > INT16_MIN && p.X <= INT16_MAX && p.Y > INT16_MIN && p.Y <= INT16_MAX;
  }

  const FrameJob& job_;
  const common::PixelImage& frame_;
  const PixelPoint* pixels_;
  const Vec3f* positions_;  // with job_.Shade or job_.Depth
  const Vec2f* spots_;      // with job_.Depth
  const Vec3f* spatial_;    // with job_.Shade or the section: the points' Pos
  const float* heights_;    // with the section: the points' Orig z
  Vec2f origin_;
  bool sectioned_;
  std::size_t pixelArray_;
  const int32_t* rowBand_;
  std::vector<DrawItem>* bins_;
  std::vector<DepthCorners>* depthBins_;  // with job_.Depth: beside bins_
  std::vector<WideTriangle>& wide_;
  uint32_t plain_;
  int32_t scheme_;
};

// Every drawn triangle in array order, piece by piece. With facing given, the facing values are
// computed and stored in the same pass.
template <typename Triangles>
void FileInOrder(Triangles& triangles, const ViewerSettings& settings, const FrameJob& job,
                 const common::PixelImage& frame, RenderScratch& scratch, const FacingOf* facing) {
  PrepareBands(job, frame, scratch);
  const std::size_t n = Count(triangles.size());
  RunPieces(scratch, job, [&](int32_t piece) {
    Binner binner(settings, job, frame, scratch, piece);
    if (!job.Triangles && facing == nullptr) return;
    constexpr std::size_t kAhead = 8;
    const std::size_t end = ShareBegin(n, piece + 1, job.Pieces);
    for (std::size_t j = ShareBegin(n, piece, job.Pieces); j < end; ++j) {
      auto& t = triangles[j + 1];
      if constexpr (!std::is_const_v<Triangles>) {
        if (j + kAhead < end) facing->Prefetch(triangles[j + 1 + kAhead]);
        t.Facing = (*facing)(t);
      } else if (j + kAhead < end) {
        binner.PrefetchCorners(triangles[j + 1 + kAhead]);
      }
      binner.Add(t);
    }
  });
}

}  // namespace

std::size_t BinsOf(const FrameJob& job, int32_t piece) {
  // Every piece is filed into its own bins (one per band), and each push moves its bin's end: a few
  // unused bins between two pieces' keep the workers filing them off each other's cache lines.
  constexpr std::size_t kGap = 3;  // 3 x 24 bytes > a 64-byte line
  return static_cast<std::size_t>(piece) * (static_cast<std::size_t>(job.Bands) + kGap);
}

void BinInOrder(const MeshTriangles& triangles, const ViewerSettings& settings, const FrameJob& job,
                const common::PixelImage& frame, RenderScratch& scratch) {
  FileInOrder(triangles, settings, job, frame, scratch, nullptr);
}

void BinInOrderSettingFacing(MeshTriangles& triangles, const ViewerSettings& settings, const FrameJob& job,
                             const common::PixelImage& frame, RenderScratch& scratch) {
  const FacingOf facing(job, scratch);
  FileInOrder(triangles, settings, job, frame, scratch, &facing);
}

void BinSorted(MeshTriangles& triangles, const ViewerSettings& settings, const FrameJob& job,
               const common::PixelImage& frame, RenderScratch& scratch) {
  PrepareBands(job, frame, scratch);
  const MeshArray<uint64_t>& keys = scratch.SortKeys;
  const std::vector<std::size_t>& starts = scratch.PieceStart;
  SizeForOverwrite(scratch.Triangles, triangles.size());
  scratch.Triangles[0] = triangles[0];
  RunPieces(scratch, job, [&](int32_t piece) {
    Binner binner(settings, job, frame, scratch, piece);
    const std::size_t begin = starts[static_cast<std::size_t>(piece)];
    const std::size_t end = starts[static_cast<std::size_t>(piece) + 1];
    // The gather: reads are scattered (little after a small turn, everywhere after a load), so the
    // triangles are asked for well ahead and the corner pixels of those already fetched a little ahead.
    constexpr std::size_t kAhead = 32;
    constexpr std::size_t kNear = 12;
    MeshTriangle* out = scratch.Triangles.data() + 1;
    for (std::size_t k = begin; k < end; ++k) {
      if (k + kAhead < end) Prefetch(&triangles[keys[k + kAhead] & kIndexMask]);
      if (k + kNear < end) binner.PrefetchCorners(triangles[keys[k + kNear] & kIndexMask]);
      const MeshTriangle& t = triangles[keys[k] & kIndexMask];
      out[k] = t;
      binner.Add(t);
    }
  });
  triangles.swap(scratch.Triangles);
}

}  // namespace viewer::frame
