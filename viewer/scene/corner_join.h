#pragma once
// Triangles read one by one with corners of their own (STL facets, the triangles of imported mesh
// files) made into a mesh whose corners at the same place are one point. Two corners are the same
// point when their x, y and z have the same 32-bit patterns (so +0 and -0 stay apart, and nothing
// drawn can change by the sign of a zero) and their block colours are equal; every other field of
// such a point follows from those. The points are numbered in the order of the last occurrence of
// each among the corners (triangle 1's A, B, C, then triangle 2's, ...), which draws the same
// picture in points mode as a point for every corner: see CornerJoin::Finish.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/scene/mesh.h"

namespace viewer {

// A corner's position and block colour as bits: what makes two corners one point.
struct CornerKey {
  uint32_t X = 0, Y = 0, Z = 0;
  int32_t Color = 0;
  bool operator==(const CornerKey&) const = default;
};

CornerKey CornerKeyOf(const Vec3f& position, int32_t blockColor);
Vec3f PositionOf(const CornerKey& key);

// The corners of a mesh's triangles added in order, three to a triangle, joined on one thread.
class CornerJoin {
 public:
  explicit CornerJoin(size_t expectedCorners = 0);

  void Add(const Vec3f& position, int32_t blockColor = 0);
  size_t Corners() const { return ids_.size(); }

  // Fills mesh.Points with the distinct corners (Pos = Orig, BlockColor, GradientColor of the height)
  // and gives triangles 1 to Corners() / 3 of mesh.Triangles, which must have room for them, their
  // corners A, B and C; sets Bounds (over the corners in order, as over a point for every corner)
  // and TotalPointCount (the corners). The triangles' other fields are left as they are.
  void Finish(Mesh& mesh) const;

 private:
  uint32_t Find(const CornerKey& key);

  std::vector<CornerKey> keys_;  // the distinct corners, by first occurrence
  std::vector<uint32_t> last_;   // per distinct corner: its last corner index
  std::vector<uint32_t> ids_;    // per corner: its distinct corner
  std::vector<uint32_t> slots_;  // hash table of distinct corner + 1, 0 empty
  ModelBounds bounds_;
};

}  // namespace viewer
