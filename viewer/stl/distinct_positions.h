#pragma once
// Counts the distinct positions among the points of a big mesh, on a few threads. Two positions are
// the same when x, y and z each compare equal as floats: +0 equals -0, and a position with a NaN
// coordinate equals nothing, not even itself, so every such point counts once on its own.
//
// The points are hashed and scattered by the top bits of their hash into a few hundred partitions,
// then each partition is counted with a small hash table that stays in the cache; one table over
// millions of points would miss the cache on nearly every probe. Every band of points is noted
// (measuring the partitions), then placed (scattered) in the same order, then counted.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "viewer/scene/large_buffer.h"
#include "viewer/scene/mesh.h"
#include "viewer/threads/parallel.h"
#include "viewer/threads/worker_count.h"

namespace viewer {

class DistinctPositions {
 public:
  // For about count points in bands bands.
  DistinctPositions(size_t count, unsigned bands)
      : bands_(std::max(1u, bands)),
        partitions_(std::clamp<size_t>(std::bit_ceil(count / 16384 + 1), 1, 256)),
        shift_(64 - std::countr_zero(partitions_)),
        band_(bands_) {
    for (Band& band : band_) band.Next.assign(partitions_, 0), band.Limit.assign(partitions_, 0);
  }

  // First pass, band by band (the bands at the same time): every point of band b.
  void Note(unsigned b, const Vec3f& p) {
    Key key;
    uint64_t hash;
    Band& band = band_[b];
    if (!KeyOf(p, key, hash)) {
      ++band.Lone;
      return;
    }
    ++band.Next[PartitionOf(hash)];
    ++band.Noted;
  }

  // Between the passes: where each band's keys of each partition go.
  void Plan() {
    size_t total = 0;
    partitionStart_.assign(partitions_ + 1, 0);
    for (size_t p = 0; p < partitions_; ++p) {
      partitionStart_[p] = total;
      for (Band& band : band_) {
        size_t n = band.Next[p];
        band.Next[p] = total;
        total += n;
        band.Limit[p] = total;
      }
    }
    partitionStart_[partitions_] = total;
    keys_ = LargeArray<Key>(std::max<size_t>(total, 1));
  }

  // Second pass: the same points of band b in the same order. Points that differ from the noted
  // ones (a file changed between the passes) make the count unknown, never a write out of place.
  void Place(unsigned b, const Vec3f& p) {
    Key key;
    uint64_t hash;
    if (!KeyOf(p, key, hash)) return;
    Band& band = band_[b];
    size_t partition = PartitionOf(hash);
    if (band.Next[partition] == band.Limit[partition]) {
      band.Overflow = true;
      return;
    }
    keys_[band.Next[partition]++] = key;
    ++band.Placed;
  }

  // The positions noted with a NaN coordinate.
  int64_t Lone() const {
    int64_t lone = 0;
    for (const Band& band : band_) lone += static_cast<int64_t>(band.Lone);
    return lone;
  }

  // The number of distinct positions, or -1 when the passes did not see the same points.
  int64_t Count() {
    for (const Band& band : band_) {
      if (band.Overflow || band.Placed != band.Noted) return -1;
    }
    int64_t distinct = CountPartitions(partitions_, bands_, [&](size_t p, std::vector<Key>&) {
      return std::pair<const Key*, const Key*>(keys_.get() + partitionStart_[p], keys_.get() + partitionStart_[p + 1]);
    });
    for (const Band& band : band_) distinct += band.Lone;
    return distinct;
  }

 private:
  struct Key {
    uint32_t X, Y, Z;
  };

  static uint32_t ZeroFolded(float v) { return v == 0.0f ? 0u : std::bit_cast<uint32_t>(v); }

  // Two multiplications: z spread over all 64 bits, mixed into x and y, and the product folded so
  // that its low bits (the slot in a partition's table) depend on every input bit as its top bits
  // (the partition) do. Grids, lines, planes and random positions probe about as little as with a
  // full avalanche mix at a third of the work; this runs twice for every corner of a mesh.
  static uint64_t HashOf(const Key& key) {
    uint64_t h = ((uint64_t{key.X} << 32 | key.Y) ^ (uint64_t{key.Z} * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29) ^ (h >> 47);
  }

  // false for a position with a NaN coordinate.
  [[gnu::always_inline]] static bool KeyOf(const Vec3f& p, Key& key, uint64_t& hash) {
    if (p.x != p.x || p.y != p.y || p.z != p.z) return false;
    key = {ZeroFolded(p.x), ZeroFolded(p.y), ZeroFolded(p.z)};
    hash = HashOf(key);
    return true;
  }

  size_t PartitionOf(uint64_t hash) const { return shift_ == 64 ? 0 : static_cast<size_t>(hash >> shift_); }

  // The distinct keys of all partitions, counted on up to bands threads; keysOf(p, scratch) gives
  // the keys of partition p as a range, in scratch space of the thread's own where it must gather them.
  template <typename KeysOf>
  static int64_t CountPartitions(size_t partitions, unsigned bands, const KeysOf& keysOf) {
    bands = static_cast<unsigned>(std::clamp<size_t>(bands, 1, std::max<size_t>(partitions, 1)));
    std::vector<int64_t> counted(bands, 0);
    RunSplit(bands, [&](unsigned b) {
      std::vector<Key> scratch;
      std::vector<uint32_t> table;
      for (size_t p = ShareBegin(partitions, b, bands), end = ShareBegin(partitions, b + 1, bands); p < end; ++p) {
        auto [first, last] = keysOf(p, scratch);
        counted[b] += CountPartition(first, last, table);
      }
    });
    int64_t distinct = 0;
    for (int64_t n : counted) distinct += n;
    return distinct;
  }

  // The distinct keys of one partition, with table as scratch space (slot: key index + 1, 0 empty).
  static int64_t CountPartition(const Key* begin, const Key* end, std::vector<uint32_t>& table) {
    size_t size = static_cast<size_t>(end - begin);
    if (size <= 1) return static_cast<int64_t>(size);
    size_t capacity = std::bit_ceil(size * 2);
    table.assign(capacity, 0);
    size_t mask = capacity - 1;
    int64_t distinct = 0;
    for (const Key* k = begin; k < end; ++k) {
      size_t slot = static_cast<size_t>(HashOf(*k)) & mask;
      while (true) {
        uint32_t held = table[slot];
        if (held == 0) {
          table[slot] = static_cast<uint32_t>(k - begin) + 1;
          ++distinct;
          break;
        }
        const Key& other = begin[held - 1];
        if (other.X == k->X && other.Y == k->Y && other.Z == k->Z) break;
        slot = (slot + 1) & mask;
      }
    }
    return distinct;
  }

  // What one band's thread keeps, a cache line apart from the others'.
  struct alignas(64) Band {
    std::vector<size_t> Next, Limit;          // per partition: the next place to write, the end of its places
    int64_t Lone = 0, Noted = 0, Placed = 0;  // NaN points, keys noted, keys placed
    bool Overflow = false;
  };

  unsigned bands_;
  size_t partitions_;
  int shift_;
  std::vector<Band> band_;
  std::vector<size_t> partitionStart_;
  LargeArray<Key> keys_;
};

// The distinct positions among count points; positionOf(i) gives point i (from 0).
template <typename PositionOf>
int64_t CountDistinctPositions(size_t count, unsigned bands, const PositionOf& positionOf) {
  bands = std::max(1u, bands);
  DistinctPositions distinct(count, bands);
  RunSplit(bands, [&](unsigned b) {
    for (size_t i = ShareBegin(count, b, bands), end = ShareBegin(count, b + 1, bands); i < end; ++i)
      distinct.Note(b, positionOf(i));
  });
  distinct.Plan();
  RunSplit(bands, [&](unsigned b) {
    for (size_t i = ShareBegin(count, b, bands), end = ShareBegin(count, b + 1, bands); i < end; ++i)
      distinct.Place(b, positionOf(i));
  });
  return distinct.Count();
}

}  // namespace viewer
