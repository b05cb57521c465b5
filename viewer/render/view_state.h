#pragma once
// What the viewer shell holds about the drawing area between frames: its size, the drawing origin,
// the mouse drag, the off-screen frame and the renderer's reusable work buffers. The view itself (the
// rotation, move and zoom) lives in the mesh's Pos values; nothing here records it.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/pixel_image.h"
#include "viewer/scene/mesh.h"
#include "viewer/threads/parallel.h"

namespace viewer {

struct DragState {
  bool Dragging = false;
  int32_t LastX = 0;  // last pointer position in drawing-area pixels
  int32_t LastY = 0;
};

// A corner converted to a whole pixel of the frame for one drawing pass. X = kNoPixel marks a corner
// that has no pixel (a position that is not a finite number).
struct PixelPoint {
  int32_t X = 0;
  int32_t Y = 0;
};
inline constexpr int32_t kNoPixel = INT32_MIN;

// One triangle as a band of the frame draws it: its fill colour and its corner pixels. The corners
// are kept as 16-bit numbers when all six fit (nearly always, as the triangle touches the frame);
// otherwise AX is kWideCorners and BX, BY (low and high half) give the triangle's place in the wide
// corners of the worker that filed it. Half the size of full corners halves the memory traffic of
// the millions of items of a big frame.
// Fill's top byte is 0xFF for a whole triangle. A piece of a triangle the section cut has there its
// kPieceFilled bit when it is filled, and which of its edges a-b, b-c, c-a (bits 0 to 2) are outlined
// and (bits 3 to 5) lie in the cut.
struct DrawItem {
  int16_t AX = 0, AY = 0, BX = 0, BY = 0, CX = 0, CY = 0;
  uint32_t Fill = 0;  // 0xFFRRGGBB
};
inline constexpr int16_t kWideCorners = INT16_MIN;
inline constexpr uint32_t kWholeTriangle = 0xFFu;
inline constexpr uint32_t kPieceFilled = 0x40u;

struct WideTriangle {
  PixelPoint A, B, C;
};

// A triangle as the depth test sees it, beside its DrawItem: where its corners project in the drawing
// area (before they are rounded to pixels) and their depths, larger nearer.
struct DepthCorners {
  float AX = 0, AY = 0, BX = 0, BY = 0, CX = 0, CY = 0;
  float A = 0, B = 0, C = 0;
};

// Work buffers kept between frames so a frame of millions of triangles allocates nothing. They carry
// no result from one frame to the next. The arrays of one value per point or per triangle take their
// memory as the mesh does (MeshArray: huge pages for big ones), as the first frame of a big mesh
// otherwise spends much of its time in the faulting in of fresh small pages.
struct RenderScratch {
  int32_t Workers = 0;           // threads per frame; 0 chooses by the mesh size and the CPUs
  MeshArray<Vec3f> Positions;    // per point: Pos, packed for the per-triangle look-ups
  MeshArray<Vec3f> Spatial;      // per point in perspective, for the shading and the section: Pos
  MeshArray<float> Heights;      // per point with the section: Orig z
  MeshArray<PixelPoint> Pixels;  // per point: the whole pixel of its corner this frame
  MeshArray<float> Depth;        // per triangle (index - 1) before the sort: its depth
  MeshArray<uint64_t> SortKeys;  // depth key in the high bits, triangle index in the low bits
  MeshArray<uint64_t> SortSpare;
  std::vector<uint32_t> Counts;                      // radix histograms and offsets, per piece of the frame's work
  std::vector<uint32_t> DrawnCounts;                 // per piece and high digit: triangles that will be drawn
  std::vector<std::size_t> BucketStart;              // per high digit: where its entries start once spread
  std::vector<uint64_t> BucketWork;                  // per high digit: the work of moving and filing its triangles
  std::vector<std::size_t> PieceStart;               // per piece of the sorted triangles: where it starts
  MeshTriangles Triangles;                           // reordered triangles before they are swapped in
  std::vector<std::vector<DrawItem>> Bins;           // per piece and band: triangles to draw, in order
  std::vector<std::vector<WideTriangle>> Wide;       // per piece: corners that do not fit a DrawItem
  MeshArray<Vec2f> Spots;                            // with the depth test: per point, where it projects (unrounded)
  std::vector<std::vector<DepthCorners>> DepthBins;  // with the depth test: beside each bin's items
  std::vector<float> DepthBuffer;                    // with the depth test: per frame pixel, larger nearer
  std::vector<int32_t> RowBand;                      // band of every frame row
  std::vector<int32_t> BandStart;                    // first row of every band, and the frame height
  std::vector<uint32_t> RowCounts;                   // per piece and frame row: corner pixels in that row
  std::unique_ptr<WorkerPool> Pool;                  // the frame's threads, started with the first large frame
};

// The section: while On, nothing of the model above Height (in its z as built, Orig z) is drawn.
struct SectionCut {
  bool On = false;
  float Height = 0;
};

struct ViewState {
  int32_t Width = 0;  // drawing area, pixels
  int32_t Height = 0;
  Vec2f DrawOrigin;  // where the model point (0, 0, z) is drawn: the centre of the drawing area
  DragState Drag;
  SectionCut Section;
  common::PixelImage Frame;  // the off-screen frame, Width x Height, pixels 0xFFRRGGBB
  RenderScratch Scratch;
};

// The drawing origin of an area of the given size: its centre, a half pixel kept as a half.
inline Vec2f DrawOriginOf(int32_t width, int32_t height) {
  return Vec2f{static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f};
}

// Sizes the drawing area (negative sizes count as 0), its frame and its drawing origin. The frame
// keeps its pixels only when the size is unchanged; a resized frame is black until the next drawing.
void SetDrawingArea(ViewState& view, int32_t width, int32_t height);

}  // namespace viewer
