/*
 * Finishes a built or loaded mesh: bounds, height colours, the count of distinct points and the
 * statistics text. The colouring passes each find their whole value range first and only then
 * build a GradientTable, because a colour depends on both ends of the range. Points are coloured
 * by Orig and triangles by Pos, so moving Pos beforehand changes the triangle colours but not the
 * point colours. Counting compares the stored colours and positions too, so its result belongs to
 * the mesh's state at that moment. The text functions use the count kept in the mesh and fall back
 * to counting.
 */
#include "viewer/scene/mesh_colors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "common/number_text.h"
#include "common/ui_text.h"
#include "viewer/scene/gradient_ramp.h"

namespace viewer {

void SetPointColors(Mesh& mesh) {
  ModelBounds bounds;
  // The range starts from the first real point, not from zero: heights 5 to 9 must give MinZ 5, or
  // the ramp would begin below the model.
  if (mesh.Points.size() > 1) {
    const Vec3f& first = mesh.Points[1].Orig;
    bounds = {first.x, first.x, first.y, first.y, first.z, first.z};
    for (size_t i = 2; i < mesh.Points.size(); ++i) {
      const Vec3f& p = mesh.Points[i].Orig;
      bounds.MinX = std::min(bounds.MinX, p.x), bounds.MaxX = std::max(bounds.MaxX, p.x);
      bounds.MinY = std::min(bounds.MinY, p.y), bounds.MaxY = std::max(bounds.MaxY, p.y);
      bounds.MinZ = std::min(bounds.MinZ, p.z), bounds.MaxZ = std::max(bounds.MaxZ, p.z);
    }
  }
  mesh.Bounds = bounds;
  GradientTable ramp(bounds.MaxZ, bounds.MinZ);
  for (size_t i = 1; i < mesh.Points.size(); ++i) mesh.Points[i].GradientColor = ramp(mesh.Points[i].Orig.z);
}

void SetTriangleColors(Mesh& mesh) {
  mesh.DepthMax = mesh.DepthMin = 0;
  if (mesh.Triangles.size() <= 1) return;
  const MeshPoints& points = mesh.Points;
  // With corners at 3 and 3 and the third missing, the depth becomes (3 + 3 + 0) / 3 = 2.
  auto z = [&](int32_t index) {
    // A triangle that names a point that does not exist (never made by our builders) reads depth 0.
    return index > 0 && static_cast<size_t>(index) < points.size() ? points[index].Pos.z : 0.0f;
  };
  float largest = 0, smallest = 0;
  for (size_t i = 1; i < mesh.Triangles.size(); ++i) {
    MeshTriangle& t = mesh.Triangles[i];
    t.BuildDepth = MeanDepth(z(t.A), z(t.B), z(t.C));
    // The first triangle replaces the zeros, which would otherwise widen a range of 5 to 9 into 0
    // to 9.
    if (i == 1) largest = smallest = t.BuildDepth;
    largest = std::max(largest, t.BuildDepth);
    smallest = std::min(smallest, t.BuildDepth);
  }
  mesh.DepthMax = largest;
  mesh.DepthMin = smallest;
  GradientTable ramp(largest, smallest);
  for (size_t i = 1; i < mesh.Triangles.size(); ++i)
    mesh.Triangles[i].GradientColor = ramp(mesh.Triangles[i].BuildDepth);
}

namespace {

// Float fields compare with ==, so +0 and -0 must hash alike.
uint32_t FloatKey(float v) { return v == 0.0f ? 0u : std::bit_cast<uint32_t>(v); }

// Must not read a field that SamePoint ignores: equal points would then get different hashes and
// be counted twice.
uint64_t PointHash(const MeshPoint& p) {
  uint64_t h = 0x243F6A8885A308D3ull;
  auto mix = [&](uint32_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    // Multiplication carries only upward, so the shift brings the high bits back down before the
    // next field is mixed in.
    h ^= h >> 29;
  };
  mix(FloatKey(p.Pos.x)), mix(FloatKey(p.Pos.y)), mix(FloatKey(p.Pos.z));
  mix(FloatKey(p.Orig.x)), mix(FloatKey(p.Orig.y)), mix(FloatKey(p.Orig.z));
  mix(FloatKey(p.Screen.x)), mix(FloatKey(p.Screen.y));
  mix(static_cast<uint32_t>(p.BlockColor)), mix(static_cast<uint32_t>(p.GradientColor));
  return h;
}

// Float equality makes a point with a NaN coordinate differ from every other point, so each such
// point counts as distinct.
bool SamePoint(const MeshPoint& a, const MeshPoint& b) {
  return a.Pos == b.Pos && a.Orig == b.Orig && a.Screen == b.Screen && a.BlockColor == b.BlockColor &&
         a.GradientColor == b.GradientColor;
}

}  // namespace

int64_t UniquePoints(const Mesh& mesh) {
  const MeshPoints& points = mesh.Points;
  size_t count = points.size() > 0 ? points.size() - 1 : 0;
  if (count == 0) return 0;
  // Open addressing, at most half full. A slot holds the high half of the point's hash and its
  // index (0 = empty), so a probe reads a point only when the hashes agree: one cache miss per
  // point instead of two. The slots of the next points are fetched ahead.
  size_t capacity = std::bit_ceil(count * 2);
  std::vector<uint64_t> slots(capacity, 0);
  size_t mask = capacity - 1;
  // For 5 points the capacity is bit_ceil(10) = 16 and the shift 60, leaving the top 4 bits as
  // slot number. The capacity is at least 2, so the shift never reaches an undefined 64.
  int shift = 64 - std::countr_zero(capacity);
  // Multiplied once more so that the slot is not simply the leading bits of the tag.
  auto slotOf = [&](uint64_t h) { return static_cast<size_t>((h * 0x9E3779B97F4A7C15ull) >> shift) & mask; };
  constexpr size_t ahead = 16;
  std::array<uint64_t, ahead> hashes{};
  for (size_t i = 1; i <= std::min(count, ahead); ++i) hashes[i % ahead] = PointHash(points[i]);
  int64_t distinct = 0;
  for (size_t i = 1; i <= count; ++i) {
    // Read before the cell is refilled: points i and i + 16 share one, so point 3's hash gives way
    // to point 19's.
    uint64_t h = hashes[i % ahead];
    if (i + ahead <= count) {
      uint64_t later = PointHash(points[i + ahead]);
      hashes[(i + ahead) % ahead] = later;
#if defined(__GNUC__) || defined(__clang__)
      __builtin_prefetch(&slots[slotOf(later)]);
#endif
    }
    uint64_t tag = h & 0xFFFFFFFF00000000ull;
    size_t slot = slotOf(h);
    // Linear probing; it ends because at least half of the slots stay empty.
    while (true) {
      uint64_t held = slots[slot];
      if (held == 0) {
        // As i starts at 1, a filled slot is nonzero even when its tag is 0. The index must fit in
        // the low 32 bits.
        slots[slot] = tag | i;
        ++distinct;
        break;
      }
      if ((held & 0xFFFFFFFF00000000ull) == tag && SamePoint(points[held & 0xFFFFFFFFu], points[i])) break;
      slot = (slot + 1) & mask;
    }
  }
  return distinct;
}

// A stored 0 is a known count; only a negative value triggers the full pass over the points, whose
// result is not stored, so each call repeats it.
int64_t KnownUniquePoints(const Mesh& mesh) {
  return mesh.UniquePointCount >= 0 ? mesh.UniquePointCount : UniquePoints(mesh);
}

namespace {

// Without a port the source text is used as it stands.
std::string InLanguage(common::UiPort* language, const char* text) {
  return language != nullptr ? language->Translated(text) : std::string(text);
}

}  // namespace

std::string SceneStatisticsText(int64_t uniquePoints, int64_t triangles, int64_t blocksExt, int64_t blocks,
                                common::UiPort* language) {
  return common::FillIn(
      InLanguage(language,
                 common::UiText::tr("Unique Points: %1      Triangles: %2      BlocksExt: %3      Blocks: %4")),
      {common::NumberText(uniquePoints), common::NumberText(triangles), common::NumberText(blocksExt),
       common::NumberText(blocks)});
}

std::string SceneStatisticsText(const Mesh& mesh, const BlockList& blocks, common::UiPort* language) {
  return SceneStatisticsText(KnownUniquePoints(mesh), TriangleCount(mesh), mesh.BlocksExt, BlockCount(blocks),
                             language);
}

std::string ShapeStatisticsText(int64_t uniquePoints, int64_t triangles, common::UiPort* language) {
  return common::FillIn(InLanguage(language, common::UiText::tr("Unique Points: %1      Triangles: %2")),
                        {common::NumberText(uniquePoints), common::NumberText(triangles)});
}

std::string ShapeStatisticsText(const Mesh& mesh, common::UiPort* language) {
  return ShapeStatisticsText(KnownUniquePoints(mesh), TriangleCount(mesh), language);
}

}  // namespace viewer
