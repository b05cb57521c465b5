#include "viewer/scene/corner_join.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

#include "viewer/scene/gradient_ramp.h"

namespace viewer {
namespace {

uint64_t HashOf(const CornerKey& key) {
  uint64_t h = (uint64_t{key.X} << 32 | key.Y) * 0x9E3779B97F4A7C15ull;
  h ^= (uint64_t{key.Z} << 32 | static_cast<uint32_t>(key.Color)) * 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

}  // namespace

CornerKey CornerKeyOf(const Vec3f& p, int32_t blockColor) {
  return {std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y), std::bit_cast<uint32_t>(p.z), blockColor};
}

Vec3f PositionOf(const CornerKey& key) {
  return {std::bit_cast<float>(key.X), std::bit_cast<float>(key.Y), std::bit_cast<float>(key.Z)};
}

CornerJoin::CornerJoin(size_t expectedCorners) {
  ids_.reserve(expectedCorners);
  slots_.assign(16, 0);
}

uint32_t CornerJoin::Find(const CornerKey& key) {
  if (2 * (keys_.size() + 1) > slots_.size()) {
    std::vector<uint32_t> larger(2 * slots_.size(), 0);
    for (uint32_t held : slots_) {
      if (held == 0) continue;
      size_t slot = HashOf(keys_[held - 1]) & (larger.size() - 1);
      while (larger[slot] != 0) slot = (slot + 1) & (larger.size() - 1);
      larger[slot] = held;
    }
    slots_ = std::move(larger);
  }
  const size_t mask = slots_.size() - 1;
  for (size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
    const uint32_t held = slots_[slot];
    if (held == 0) {
      keys_.push_back(key);
      last_.push_back(0);
      slots_[slot] = static_cast<uint32_t>(keys_.size());
      return static_cast<uint32_t>(keys_.size() - 1);
    }
    if (keys_[held - 1] == key) return held - 1;
  }
}

void CornerJoin::Add(const Vec3f& position, int32_t blockColor) {
  if (ids_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max() - 1))
    throw std::length_error("more corners than a mesh can number");
  if (ids_.empty()) {
    bounds_ = {position.x, position.x, position.y, position.y, position.z, position.z};
  } else {
    bounds_.MinX = std::min(bounds_.MinX, position.x), bounds_.MaxX = std::max(bounds_.MaxX, position.x);
    bounds_.MinY = std::min(bounds_.MinY, position.y), bounds_.MaxY = std::max(bounds_.MaxY, position.y);
    bounds_.MinZ = std::min(bounds_.MinZ, position.z), bounds_.MaxZ = std::max(bounds_.MaxZ, position.z);
  }
  const uint32_t id = Find(CornerKeyOf(position, blockColor));
  last_[id] = static_cast<uint32_t>(ids_.size());
  ids_.push_back(id);
}

void CornerJoin::Finish(Mesh& mesh) const {
  // Points are numbered by the last occurrence of their corner. In points mode every point of
  // Points is drawn, in array order or sorted stably by Pos z. A corner that occurs k times would be
  // the same circle in the same colour drawn k times, and only the last of those drawings can
  // decide a pixel, since it paints every pixel the earlier ones painted; so drawing each distinct
  // point once, where its last occurrence stood, gives the same picture exactly. Numbered by last
  // occurrence, the distinct points keep the order of those last occurrences, so the stable sort
  // by z puts them where the last occurrences would have been drawn.
  std::vector<uint32_t> number(keys_.size());
  uint32_t next = 0;
  for (size_t c = 0; c < ids_.size(); ++c) {
    if (last_[ids_[c]] == c) number[ids_[c]] = ++next;
  }
  mesh.Points = MeshPoints(keys_.size() + 1);
  mesh.Bounds = ids_.empty() ? ModelBounds{} : bounds_;
  const GradientTable ramp(mesh.Bounds.MaxZ, mesh.Bounds.MinZ);
  for (size_t d = 0; d < keys_.size(); ++d) {
    MeshPoint& p = mesh.Points[number[d]];
    p.Pos = p.Orig = PositionOf(keys_[d]);
    p.BlockColor = keys_[d].Color;
    p.GradientColor = ramp(p.Orig.z);
  }
  for (size_t t = 0; 3 * t + 2 < ids_.size(); ++t) {
    MeshTriangle& triangle = mesh.Triangles[t + 1];
    triangle.A = static_cast<int32_t>(number[ids_[3 * t]]);
    triangle.B = static_cast<int32_t>(number[ids_[3 * t + 1]]);
    triangle.C = static_cast<int32_t>(number[ids_[3 * t + 2]]);
  }
  mesh.TotalPointCount = static_cast<int64_t>(ids_.size());
}

}  // namespace viewer
