#pragma once
// The viewer's triangle mesh: points and the triangles that index them. Both arrays are numbered from
// 1 as the rest of the viewer counts them; slot 0 of each is unused, so a count is size() - 1.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "viewer/scene/large_buffer.h"

namespace viewer {

struct Vec3f {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3f&) const = default;
};

struct Vec2f {
  float x = 0, y = 0;
  bool operator==(const Vec2f&) const = default;
};

struct MeshPoint {
  Vec3f Pos;                  // current position; the view operations change it
  Vec3f Orig;                 // as built or loaded; reset and centring start from it
  Vec2f Screen;               // projected position relative to the drawing origin
  int32_t BlockColor = 0;     // 0x00BBGGRR of the block it came from; 0 for STL and the sphere
  int32_t GradientColor = 0;  // GradientRamp of Orig.z over the model's z range
};

struct MeshTriangle {
  int32_t A = 0, B = 0, C = 0;  // point indices; their order fixes the facing
  float BuildDepth = 0;         // mean Orig.z of the corners when the colours were assigned
  int32_t BlockColor = 0;
  int32_t GradientColor = 0;  // GradientRamp of BuildDepth over all triangles' range
  float Facing = 0;           // back-face value, written by the renderer
  // A triangle's depth-sort key is the mean Pos z of its corners: the renderer computes it into its
  // own scratch while it sorts (SortDepthOf gives it back) rather than keeping it in every triangle.
};

// Passed to MeshArray::emplace_back (or as the value of a range inserted) to add an element whose
// memory is left as it is: for the loaders, which fill millions of records on several threads right
// after, so the array is not first written with zeros by one thread. The caller must construct
// every such element (placement new) before anything reads it.
struct Unwritten {};

// count Unwritten values as an iterator range, for MeshArray's range constructor: an array of count
// elements that are not constructed, made at once (MeshArray<T>(UnwrittenRun(0), UnwrittenRun(count))).
class UnwrittenRun {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = Unwritten;
  using difference_type = std::ptrdiff_t;
  using pointer = const Unwritten*;
  using reference = Unwritten;

  explicit UnwrittenRun(difference_type at = 0) : at_(at) {}
  Unwritten operator*() const { return {}; }
  Unwritten operator[](difference_type) const { return {}; }
  UnwrittenRun& operator++() { return ++at_, *this; }
  UnwrittenRun operator++(int) { return UnwrittenRun(at_++); }
  UnwrittenRun& operator--() { return --at_, *this; }
  UnwrittenRun operator--(int) { return UnwrittenRun(at_--); }
  UnwrittenRun& operator+=(difference_type n) { return at_ += n, *this; }
  UnwrittenRun& operator-=(difference_type n) { return at_ -= n, *this; }
  UnwrittenRun operator+(difference_type n) const { return UnwrittenRun(at_ + n); }
  UnwrittenRun operator-(difference_type n) const { return UnwrittenRun(at_ - n); }
  difference_type operator-(const UnwrittenRun& other) const { return at_ - other.at_; }
  auto operator<=>(const UnwrittenRun&) const = default;

 private:
  difference_type at_;
};

// std::allocator, except that big arrays take memory from AllocateLargeBuffer (huge pages) and an
// element made from Unwritten is not constructed. Elements made in any other way (resize,
// push_back, copies) are constructed as std::allocator constructs them.
template <typename T>
struct MeshAllocator {
  using value_type = T;
  MeshAllocator() noexcept = default;
  template <typename U>
  MeshAllocator(const MeshAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return AllocateLargeArray<T>(n); }
  void deallocate(T* p, std::size_t n) noexcept { FreeLargeBuffer(p, n * sizeof(T)); }
  template <typename U>
  void construct(U*, Unwritten) noexcept {}
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    std::construct_at(p, std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const MeshAllocator<U>&) const noexcept {
    return true;
  }
};

template <typename T>
using MeshArray = std::vector<T, MeshAllocator<T>>;
using MeshPoints = MeshArray<MeshPoint>;
using MeshTriangles = MeshArray<MeshTriangle>;

struct ModelBounds {
  float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;
};

struct Mesh {
  MeshPoints Points = MeshPoints(1);
  // Drawing copy for points mode. The builders and loaders leave it at its one unused slot (a copy
  // of every point would add half again to the memory of a big mesh); Pipeline fills it from Points
  // before every drawing in points mode, so code that walks it goes by its own size.
  MeshPoints SortedPoints = MeshPoints(1);
  MeshTriangles Triangles = MeshTriangles(1);
  int64_t BlocksExt = 0;  // grid cells made by the last BuildScene; loaders leave it
  ModelBounds Bounds;
  float DepthMax = 0;  // range of the triangles' BuildDepth
  float DepthMin = 0;
  int64_t UniquePointCount = -1;  // distinct points as the last build counted them; -1 when not known
  // The points the model has when every facet (three corners) and every cell (eight) counts its
  // corners as points of its own, which is what "Total Points" reports; the builders and loaders
  // that join corners at the same place into one point set it. -1: the size of Points.
  int64_t TotalPointCount = -1;
  // Orig's y axis points up, as in STL files; scenes (from the editor's canvas) and the sphere have
  // it pointing down, as the screen does. The view shows a y-up model turned over in y (ResetModel,
  // CenterModel), so it keeps its own handedness on the screen instead of showing its mirror image.
  bool YUp = false;
};

inline int64_t PointCount(const Mesh& mesh) { return static_cast<int64_t>(mesh.Points.size()) - 1; }
inline int64_t TriangleCount(const Mesh& mesh) { return static_cast<int64_t>(mesh.Triangles.size()) - 1; }
// The points with the corners of every facet and cell counted as their own (TotalPointCount).
inline int64_t TotalPoints(const Mesh& mesh) {
  return mesh.TotalPointCount >= 0 ? mesh.TotalPointCount : PointCount(mesh);
}

// The depth-sort key of triangle t: the mean Pos z of its corners, 0 when one of them does not exist.
// Since a sorted frame the triangles are in ascending order of it, for as long as Pos is unchanged.
inline float SortDepthOf(const Mesh& mesh, const MeshTriangle& t) {
  const auto pos = [&](int32_t i) { return mesh.Points[static_cast<std::size_t>(i)].Pos.z; };
  const auto size = mesh.Points.size();
  const auto exists = [&](int32_t i) { return i >= 1 && static_cast<std::size_t>(i) < size; };
  if (!exists(t.A) || !exists(t.B) || !exists(t.C)) return 0.0f;
  return (pos(t.A) + pos(t.B) + pos(t.C)) / 3.0f;
}

}  // namespace viewer
