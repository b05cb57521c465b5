#include "viewer/scene/model_info.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace viewer {
namespace {

struct PositionKey {
  uint32_t X = 0, Y = 0, Z = 0;
  bool operator==(const PositionKey&) const = default;
};

// The bits of a coordinate, -0 taken as +0 so that the two compare as the floats do.
uint32_t CoordinateBits(float v) {
  if (v == 0.0f) return 0;
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

PositionKey KeyOf(const Vec3f& p) { return {CoordinateBits(p.x), CoordinateBits(p.y), CoordinateBits(p.z)}; }

uint64_t HashOf(const PositionKey& k) {
  uint64_t h = (static_cast<uint64_t>(k.X) << 32 | k.Y) * 0x9E3779B97F4A7C15ull;
  h ^= (h >> 29) + k.Z * 0xC2B2AE3D27D4EB4Full;
  return h ^ (h >> 32);
}

// Gives each distinct position a number from 0 in the order they are first met: an open-addressing
// table of numbers + 1, kept at most half full, beside the positions it has numbered.
class PointJoiner {
 public:
  explicit PointJoiner(std::size_t expected) {
    Resize(std::bit_ceil(std::max<std::size_t>(16, expected)));
    keys_.reserve(expected / 2 + 1);
  }

  uint32_t Id(const Vec3f& p) {
    const PositionKey key = KeyOf(p);
    std::size_t slot = static_cast<std::size_t>(HashOf(key)) & mask_;
    while (uint32_t held = slots_[slot]) {
      if (keys_[held - 1] == key) return held - 1;
      slot = (slot + 1) & mask_;
    }
    keys_.push_back(key);
    const auto id = static_cast<uint32_t>(keys_.size());
    slots_[slot] = id;
    if (keys_.size() * 2 > slots_.size()) Resize(slots_.size() * 2);
    return id - 1;
  }

  std::size_t Count() const { return keys_.size(); }

 private:
  void Resize(std::size_t capacity) {
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      std::size_t slot = static_cast<std::size_t>(HashOf(keys_[i])) & mask_;
      while (slots_[slot] != 0) slot = (slot + 1) & mask_;
      slots_[slot] = static_cast<uint32_t>(i + 1);
    }
  }

  std::vector<uint32_t> slots_;
  std::vector<PositionKey> keys_;
  std::size_t mask_ = 0;
};

// Triangles joined into parts, each remembering whether its winding is the reverse of its part's
// first triangle's (union-find with the parity of the path to the root).
class Parts {
 public:
  explicit Parts(std::size_t n) : parent_(n), flipped_(n, 0) {
    for (std::size_t i = 0; i < n; ++i) parent_[i] = static_cast<uint32_t>(i);
  }

  // The root of t; flip is set to whether t is wound against it. Halves the paths as it goes.
  uint32_t Find(uint32_t t, uint8_t& flip) {
    flip = 0;
    while (parent_[t] != t) {
      const uint32_t up = parent_[t];
      const uint32_t upper = parent_[up];
      // t skips to its grandparent, its flip to the grandparent being the sum of the two steps.
      flipped_[t] ^= flipped_[up];
      parent_[t] = upper;
      flip ^= flipped_[t];
      t = upper;
    }
    return t;
  }

  // Joins a and b; reversed says their windings differ. A join that contradicts the windings found
  // before (a part that cannot be wound consistently) is left out.
  void Join(uint32_t a, uint32_t b, uint8_t reversed) {
    uint8_t fa, fb;
    const uint32_t ra = Find(a, fa), rb = Find(b, fb);
    if (ra == rb) return;
    parent_[rb] = ra;
    flipped_[rb] = fa ^ fb ^ reversed;
  }

 private:
  std::vector<uint32_t> parent_;
  std::vector<uint8_t> flipped_;
};

struct EdgeUse {
  uint32_t Other;     // the larger point of the edge; the smaller is the bucket it is filed under
  uint32_t Triangle;  // index - 1, with bit 31 set when the triangle runs from the smaller point
};
constexpr uint32_t kForward = 0x80000000u;

struct Vec3d {
  double x, y, z;
};
Vec3d Minus(const Vec3d& a, const Vec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3d Cross(const Vec3d& a, const Vec3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void Report(std::atomic<int32_t>* percent, int32_t value) {
  if (percent != nullptr) percent->store(value, std::memory_order_relaxed);
}

}  // namespace

ModelInfo ComputeModelInfo(const Mesh& mesh, std::atomic<int32_t>* percent) {
  ModelInfo info;
  Report(percent, 0);
  info.Bounds = mesh.Bounds;
  const auto triangles = static_cast<std::size_t>(std::max<int64_t>(TriangleCount(mesh), 0));
  const auto points = static_cast<std::size_t>(std::max<int64_t>(PointCount(mesh), 0));
  info.Triangles = static_cast<int64_t>(triangles);
  if (triangles == 0) {
    Report(percent, 100);
    return info;
  }

  // Join the points by position: every point's number, and only the points a triangle uses count.
  const MeshTriangle* tris = mesh.Triangles.data() + 1;
  std::vector<uint32_t> id(points + 1, 0);
  {
    std::vector<uint8_t> used(points + 1, 0);
    for (std::size_t t = 0; t < triangles; ++t) {
      for (int32_t c : {tris[t].A, tris[t].B, tris[t].C})
        if (c >= 1 && static_cast<std::size_t>(c) <= points) used[static_cast<std::size_t>(c)] = 1;
    }
    PointJoiner joiner(points);
    for (std::size_t p = 1; p <= points; ++p)
      if (used[p]) id[p] = joiner.Id(mesh.Points[p].Orig);
    info.DistinctPoints = static_cast<int64_t>(joiner.Count());
  }
  Report(percent, 30);

  // Area, degenerate triangles and each triangle's share of the volume, about the model's centre so
  // that a model far from the origin keeps its digits.
  const ModelBounds& b = mesh.Bounds;
  const Vec3d centre{(static_cast<double>(b.MinX) + b.MaxX) / 2, (static_cast<double>(b.MinY) + b.MaxY) / 2,
                     (static_cast<double>(b.MinZ) + b.MaxZ) / 2};
  auto corner = [&](int32_t c) {
    if (c < 1 || static_cast<std::size_t>(c) > points) return Vec3d{0, 0, 0};
    const Vec3f& o = mesh.Points[static_cast<std::size_t>(c)].Orig;
    return Minus(Vec3d{o.x, o.y, o.z}, centre);
  };
  std::vector<double> share(triangles);
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vec3d a = corner(tris[t].A), bb = corner(tris[t].B), c = corner(tris[t].C);
    const Vec3d n = Cross(Minus(bb, a), Minus(c, a));
    const double twiceArea = std::sqrt(Dot(n, n));
    if (!(twiceArea > 0)) ++info.DegenerateTriangles;
    info.SurfaceArea += twiceArea / 2;
    share[t] = Dot(a, Cross(bb, c)) / 6;
  }
  Report(percent, 45);

  // Every edge use filed under the edge's smaller point. A triangle with two corners at one place has
  // no edges of its own: it lies on an edge of others and would only seem to share it.
  const std::size_t distinct = static_cast<std::size_t>(info.DistinctPoints);
  std::vector<uint32_t> start(distinct + 1, 0);
  auto pointOf = [&](int32_t c) -> int64_t {
    return c >= 1 && static_cast<std::size_t>(c) <= points ? static_cast<int64_t>(id[static_cast<std::size_t>(c)]) : -1;
  };
  auto forEachEdge = [&](auto use) {
    for (std::size_t t = 0; t < triangles; ++t) {
      const int64_t p[3] = {pointOf(tris[t].A), pointOf(tris[t].B), pointOf(tris[t].C)};
      if (p[0] < 0 || p[1] < 0 || p[2] < 0 || p[0] == p[1] || p[1] == p[2] || p[0] == p[2]) continue;
      for (int k = 0; k < 3; ++k) {
        const auto from = static_cast<uint32_t>(p[k]), to = static_cast<uint32_t>(p[(k + 1) % 3]);
        use(std::min(from, to), std::max(from, to), static_cast<uint32_t>(t) | (from < to ? kForward : 0));
      }
    }
  };
  forEachEdge([&](uint32_t low, uint32_t, uint32_t) { ++start[low + 1]; });
  for (std::size_t p = 0; p < distinct; ++p) start[p + 1] += start[p];
  std::vector<EdgeUse> uses(start[distinct]);
  {
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    forEachEdge([&](uint32_t low, uint32_t high, uint32_t tri) { uses[next[low]++] = EdgeUse{high, tri}; });
  }
  id = {};
  Report(percent, 70);

  Parts parts(triangles);
  for (std::size_t p = 0; p < distinct; ++p) {
    EdgeUse* first = uses.data() + start[p];
    EdgeUse* last = uses.data() + start[p + 1];
    std::sort(first, last, [](const EdgeUse& x, const EdgeUse& y) { return x.Other < y.Other; });
    for (EdgeUse* e = first; e != last;) {
      EdgeUse* end = e + 1;
      while (end != last && end->Other == e->Other) ++end;
      const std::ptrdiff_t count = end - e;
      if (count == 1) {
        ++info.OpenEdges;
      } else if (count > 2) {
        ++info.OverSharedEdges;
      } else {
        // Neighbours that agree run along the edge in opposite directions.
        const uint8_t reversed = (e[0].Triangle & kForward) == (e[1].Triangle & kForward) ? 1 : 0;
        parts.Join(e[0].Triangle & ~kForward, e[1].Triangle & ~kForward, reversed);
      }
      e = end;
    }
  }
  uses = {};
  start = {};
  Report(percent, 90);

  // Each part's volume and triangle count wound as its root is, then the winding it should have.
  struct PartSum {
    double Volume = 0;
    int64_t Triangles = 0;
    int64_t Flipped = 0;  // wound against the root
  };
  std::vector<PartSum> sums(triangles);
  std::vector<uint32_t> root(triangles);
  std::vector<uint8_t> flip(triangles);
  for (std::size_t t = 0; t < triangles; ++t) {
    root[t] = parts.Find(static_cast<uint32_t>(t), flip[t]);
    PartSum& s = sums[root[t]];
    s.Volume += flip[t] ? -share[t] : share[t];
    ++s.Triangles;
    s.Flipped += flip[t];
  }
  info.Closed = info.OpenEdges == 0 && info.OverSharedEdges == 0;
  for (std::size_t t = 0; t < triangles; ++t) {
    if (root[t] != t) continue;
    const PartSum& s = sums[t];
    // Whether the root itself faces inward: by the volume where the part is closed and not flat.
    const bool rootInward = info.Closed && s.Volume != 0 ? s.Volume < 0 : s.Flipped * 2 > s.Triangles;
    info.InwardTriangles += rootInward ? s.Triangles - s.Flipped : s.Flipped;
    if (info.Closed) info.Volume += std::fabs(s.Volume);
  }
  Report(percent, 100);
  return info;
}

}  // namespace viewer
