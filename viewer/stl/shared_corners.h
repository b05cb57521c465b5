#pragma once
// Corners at the same place made one point while a big STL file is read on several threads. Two
// corners are the same point when their x, y and z have the same bits (viewer/scene/corner_join.h
// says why, and how the points are numbered: by the last occurrence of each in the file's corner
// sequence; CornerJoin is the same on one thread, for the plain reader and the imports).
//
// Each band of facets joins its own corners as it reads them, in a small table that stays in the
// cache: neighbouring facets share most of their corners, so a table that holds the last few
// thousand distinct corners finds nearly every repeat. The table is not cleared when it fills; a
// new generation of entries starts, and slots of older generations count as empty. A corner seen
// again after its entry left the table gets a second entry, which the join below merges. So a band
// keeps about one entry for each distinct corner (16 bytes), far less than a key for every corner.
//
// Then the bands' entries are joined: scattered by the top bits of their hash into partitions,
// each partition deduplicated in a table of its own that stays in the cache, the last occurrence of
// each distinct corner noted in a bit for every corner of the file, and the points numbered by
// counting those bits. Every step is fixed by the facets alone, so any number of threads gives the
// same mesh.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "viewer/scene/mesh.h"
#include "viewer/threads/parallel.h"

namespace viewer {

// One distinct corner of a band: its position's bits, and Tag: the band's last corner at that
// place (its index among the band's corners), after the join the number of its point.
struct CornerEntry {
  uint32_t X, Y, Z;
  uint32_t Tag;
};
static_assert(sizeof(CornerEntry) == 16);

// Memory for a chunk of a band's entries. On Linux each chunk is a mapping of its own, smaller than
// a huge page: its pages are taken from the system only as entries are written to them, never
// rounded up to huge pages, and go back to it when the chunk is freed, whatever the allocator's
// heaps keep; the memory a read needs is then what it writes.
struct EntryChunkFree {
  size_t Bytes;
  void operator()(CornerEntry* chunk) const noexcept {
#if defined(__linux__)
    munmap(chunk, Bytes);
#else
    ::operator delete(chunk);
#endif
  }
};
using EntryChunk = std::unique_ptr<CornerEntry[], EntryChunkFree>;

inline EntryChunk NewEntryChunk(size_t entries) {
  const size_t bytes = entries * sizeof(CornerEntry);
#if defined(__linux__)
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
#else
  void* memory = ::operator new(bytes);
#endif
  return EntryChunk(static_cast<CornerEntry*>(memory), EntryChunkFree{bytes});
}

inline uint64_t CornerHash(uint32_t x, uint32_t y, uint32_t z) {
  uint64_t h = ((uint64_t{x} << 32 | y) ^ (uint64_t{z} * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 29) ^ (h >> 47);
}

// The partitions of the join for about entries entries: a few thousand entries each.
inline int PartitionBitsFor(size_t entries) {
  return std::clamp(static_cast<int>(std::bit_width(entries / 2048)), 0, 10);
}

class BandCorners {
 public:
  // partitionBits: as every band of one join uses, from PartitionBitsFor.
  BandCorners() : BandCorners(0) {}
  explicit BandCorners(int partitionBits)
      : partitionShift_(64 - partitionBits), partitionCount_(size_t{1} << partitionBits, 0), table_(kTableSlots, 0) {}

  // The band's number of the corner at p, the band's corner number corner (its corners counted
  // in order from 0, facets left out included).
  [[gnu::always_inline]] uint32_t Add(const Vec3f& p, uint32_t corner) {
    const uint32_t x = std::bit_cast<uint32_t>(p.x), y = std::bit_cast<uint32_t>(p.y), z = std::bit_cast<uint32_t>(p.z);
    const uint64_t hash = CornerHash(x, y, z);
    for (size_t slot = hash & (kTableSlots - 1);; slot = (slot + 1) & (kTableSlots - 1)) {
      const uint32_t held = table_[slot];
      if (held <= generation_) {  // empty, or an entry of an older generation
        const uint32_t id = size_;
        if ((id & (kChunkEntries - 1)) == 0) chunks_.push_back(NewEntryChunk(kChunkEntries));
        chunks_.back()[id & (kChunkEntries - 1)] = {x, y, z, corner};
        table_[slot] = id + 1;
        ++size_;
        ++partitionCount_[partitionShift_ == 64 ? 0 : hash >> partitionShift_];
        if (size_ - generation_ == kGenerationEntries) generation_ = size_;
        return id;
      }
      CornerEntry& e = At(held - 1);
      if (e.X == x && e.Y == y && e.Z == z) {
        e.Tag = corner;
        return held - 1;
      }
    }
  }

  uint32_t Size() const { return size_; }
  CornerEntry& At(uint32_t id) { return chunks_[id >> kChunkBits][id & (kChunkEntries - 1)]; }
  const CornerEntry& At(uint32_t id) const { return chunks_[id >> kChunkBits][id & (kChunkEntries - 1)]; }
  Vec3f PositionAt(uint32_t id) const {
    const CornerEntry& e = At(id);
    return {std::bit_cast<float>(e.X), std::bit_cast<float>(e.Y), std::bit_cast<float>(e.Z)};
  }
  size_t PartitionOf(const CornerEntry& e) const {
    return partitionShift_ == 64 ? 0 : CornerHash(e.X, e.Y, e.Z) >> partitionShift_;
  }
  uint32_t EntriesIn(size_t partition) const { return partitionCount_[partition]; }
  size_t Partitions() const { return partitionCount_.size(); }
  // The cache table, which the join does not need.
  void FreeTable() { table_ = std::vector<uint32_t>(); }

 private:
  static constexpr size_t kTableSlots = size_t{1} << 14;  // 64 KB
  static constexpr uint32_t kGenerationEntries = kTableSlots / 2;
  static constexpr int kChunkBits = 16;  // 1 MB chunks: memory is taken as the entries come
  static constexpr uint32_t kChunkEntries = uint32_t{1} << kChunkBits;

  int partitionShift_;
  std::vector<uint32_t> partitionCount_;
  std::vector<uint32_t> table_;  // entry + 1; at most generation_: free
  uint32_t generation_ = 0;      // the first entry of the current generation
  uint32_t size_ = 0;
  std::vector<EntryChunk> chunks_;
};

// Joins the entries of bands (in file order; bands[b]'s corners begin at corner cornerStart[b] of
// the file's corner sequence, which holds corners corners in all, below 2^32) on up to threads
// threads. Afterwards every entry's Tag is the number (from 1) of its point; write(number,
// position) is called once for every point, on any thread, after points(count) was called with the
// number of points. write and points may throw (bad_alloc); the bands are then left unusable.
template <typename Points, typename Write>
void JoinCorners(std::vector<BandCorners>& bands, const std::vector<uint64_t>& cornerStart, uint64_t corners,
                 int32_t threads, const Points& points, const Write& write) {
  // In a Tag during the join: the entry that writes its point (the others' are below 2^31).
  constexpr uint32_t kWrites = uint32_t{1} << 31;
  const auto bandCount = static_cast<unsigned>(bands.size());
  const size_t partitions = bands.empty() ? 1 : bands[0].Partitions();
  threads = std::max(threads, 1);
  for (BandCorners& band : bands) band.FreeTable();
  // Where each band's entries of each partition go: partition by partition, band by band.
  std::vector<uint64_t> place((partitions + 1) * bandCount + 1, 0);
  std::vector<uint64_t> partitionStart(partitions + 1, 0);
  uint64_t total = 0;
  for (size_t p = 0; p < partitions; ++p) {
    partitionStart[p] = total;
    for (unsigned b = 0; b < bandCount; ++b) {
      place[p * bandCount + b] = total;
      total += bands[b].EntriesIn(p);
    }
  }
  partitionStart[partitions] = total;
  place[partitions * bandCount] = total;
  std::vector<uint64_t> entryStart(bandCount + 1, 0);
  for (unsigned b = 0; b < bandCount; ++b) entryStart[b + 1] = entryStart[b] + bands[b].Size();
  // refs: the entries (band entryStart + own number) in partition order. last: the last corner of
  // each distinct corner, at the place of the partition's first refs.
  std::unique_ptr<uint32_t[]> refs(new uint32_t[std::max<uint64_t>(total, 1)]);
  std::unique_ptr<uint32_t[]> last(new uint32_t[std::max<uint64_t>(total, 1)]);
  RunSplit(static_cast<int32_t>(bandCount), [&](int32_t w) {
    const auto b = static_cast<unsigned>(w);
    std::vector<uint64_t> next(partitions);
    for (size_t p = 0; p < partitions; ++p) next[p] = place[p * bandCount + b];
    const BandCorners& band = bands[b];
    for (uint32_t id = 0; id < band.Size(); ++id)
      refs[next[band.PartitionOf(band.At(id))]++] = static_cast<uint32_t>(entryStart[b] + id);
  });
  // The last occurrences, a bit for every corner of the file.
  const size_t words = static_cast<size_t>(corners / 64 + 1);
  std::unique_ptr<uint64_t[]> isLast(new uint64_t[words]());
  const int32_t joiners = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(threads), partitions));
  RunSplit(joiners, [&](int32_t w) {
    std::vector<uint32_t> table;
    std::vector<CornerEntry> held;  // the partition's distinct corners, for the comparisons
    for (size_t p = ShareBegin(partitions, w, joiners), end = ShareBegin(partitions, w + 1, joiners); p < end; ++p) {
      const uint64_t start = partitionStart[p], size = partitionStart[p + 1] - start;
      table.assign(std::bit_ceil(std::max<uint64_t>(2 * size, 2)), 0);
      held.clear();
      const size_t mask = table.size() - 1;
      for (unsigned b = 0; b < bandCount; ++b) {
        BandCorners& band = bands[b];
        const auto cornerBase = static_cast<uint32_t>(cornerStart[b]);
        for (uint64_t k = place[p * bandCount + b], kEnd = place[p * bandCount + b + 1]; k < kEnd; ++k) {
          const uint32_t ref = refs[k];
          CornerEntry& e = band.At(static_cast<uint32_t>(ref - entryStart[b]));
          const uint32_t corner = cornerBase + e.Tag;
          for (size_t slot = CornerHash(e.X, e.Y, e.Z) & mask;; slot = (slot + 1) & mask) {
            const uint32_t d = table[slot];
            if (d == 0) {
              // A new distinct corner: this entry writes its point.
              const auto at = static_cast<uint32_t>(held.size());
              last[start + at] = corner;
              held.push_back(e);
              table[slot] = at + 1;
              e.Tag = (static_cast<uint32_t>(start) + at) | kWrites;
              break;
            }
            const CornerEntry& o = held[d - 1];
            if (o.X == e.X && o.Y == e.Y && o.Z == e.Z) {
              last[start + d - 1] = std::max(last[start + d - 1], corner);
              e.Tag = static_cast<uint32_t>(start) + d - 1;
              break;
            }
          }
        }
      }
      const auto distinct = static_cast<uint32_t>(held.size());
      for (uint32_t d = 0; d < distinct; ++d) {
        const uint32_t c = last[start + d];
        std::atomic_ref<uint64_t>(isLast[c / 64]).fetch_or(uint64_t{1} << (c % 64), std::memory_order_relaxed);
      }
    }
  });
  refs.reset();
  // before[i]: the last occurrences before word i, so a point's number is the count of those
  // before its own, plus 1.
  std::unique_ptr<uint32_t[]> before(new uint32_t[words + 1]);
  uint64_t count = 0;
  for (size_t i = 0; i < words; ++i) {
    before[i] = static_cast<uint32_t>(count);
    count += static_cast<uint64_t>(std::popcount(isLast[i]));
  }
  auto numberOf = [&](uint32_t c) {
    return before[c / 64] + static_cast<uint32_t>(std::popcount(isLast[c / 64] & ((uint64_t{1} << (c % 64)) - 1))) + 1;
  };
  points(static_cast<size_t>(count));
  // Every entry's Tag becomes the number of its point; the entry that stands for it writes it.
  RunSplit(static_cast<int32_t>(bandCount), [&](int32_t w) {
    const auto b = static_cast<unsigned>(w);
    BandCorners& band = bands[b];
    for (uint32_t id = 0; id < band.Size(); ++id) {
      CornerEntry& e = band.At(id);
      const uint32_t number = numberOf(last[e.Tag & ~kWrites]);
      if ((e.Tag & kWrites) != 0) write(number, band.PositionAt(id));
      e.Tag = number;
    }
  });
}

}  // namespace viewer
