#pragma once
// Counts distinct keys as they are added: an open-addressing hash set that only ever grows, kept at
// most half full. Key is an integer or a struct with == and a Hash(key) overload; Empty never occurs
// as a real key.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace viewer {

inline uint64_t Hash(uint64_t key) { return key ^ (key >> 31); }

template <typename Key, Key Empty>
class DistinctCounter {
 public:
  explicit DistinctCounter(size_t expected = 0) { Rehash(std::bit_ceil(expected < 8 ? size_t{16} : expected * 2)); }

  // Adds key; true when it was not there before.
  bool Add(Key key) {
    size_t slot = Slot(key);
    while (true) {
      Key held = slots_[slot];
      if (held == Empty) break;
      if (held == key) return false;
      slot = (slot + 1) & mask_;
    }
    slots_[slot] = key;
    if (++count_ * 2 > slots_.size()) Rehash(slots_.size() * 2);
    return true;
  }

  int64_t Count() const { return static_cast<int64_t>(count_); }

 private:
  size_t Slot(const Key& key) const { return static_cast<size_t>((Hash(key) * 0x9E3779B97F4A7C15ull) >> shift_); }

  void Rehash(size_t capacity) {
    std::vector<Key> old = std::move(slots_);
    slots_.assign(capacity, Empty);
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    for (const Key& key : old) {
      if (key == Empty) continue;
      size_t slot = Slot(key);
      while (slots_[slot] != Empty) slot = (slot + 1) & mask_;
      slots_[slot] = key;
    }
  }

  std::vector<Key> slots_;
  size_t count_ = 0;
  size_t mask_ = 0;
  int shift_ = 64;
};

struct FreeMemory {
  void operator()(void* data) const { std::free(data); }
};
using ZeroedWordArray = std::unique_ptr<uint64_t[], FreeMemory>;

// count words of 0. A big zeroed block comes from calloc straight from the system, whose fresh pages
// are zero already, so only the pages that are written to are ever touched; throws bad_alloc.
inline ZeroedWordArray ZeroedWords(size_t count) {
  ZeroedWordArray words(static_cast<uint64_t*>(std::calloc(std::max<size_t>(count, 1), sizeof(uint64_t))));
  if (!words) throw std::bad_alloc();
  return words;
}

// Counts distinct 64-bit keys added by several threads at once, without locks: a table of fixed size
// (twice the most distinct keys that can come, so it is never more than half full) whose slots hold
// 0 or key + 1 and are filled by compare-and-swap. Exactly one Add of each key returns true, however
// the threads interleave. Key must be below UINT64_MAX.
class SharedDistinctCounter {
 public:
  explicit SharedDistinctCounter(size_t mostDistinct)
      : size_(std::max<size_t>(16, mostDistinct * 2 + 1)), slots_(ZeroedWords(size_)) {}

  bool Add(uint64_t key) {
    const uint64_t stored = key + 1;
    size_t slot = static_cast<size_t>((Hash(key) * 0x9E3779B97F4A7C15ull) % size_);
    while (true) {
      std::atomic_ref<uint64_t> cell(slots_[slot]);
      uint64_t held = cell.load(std::memory_order_relaxed);
      // A failed swap leaves the key that got there first in held.
      if (held == 0 && cell.compare_exchange_strong(held, stored, std::memory_order_relaxed)) return true;
      if (held == stored) return false;
      if (++slot == size_) slot = 0;
    }
  }

  static int64_t BytesFor(size_t mostDistinct) {
    return static_cast<int64_t>(std::max<size_t>(16, mostDistinct * 2 + 1) * sizeof(uint64_t));
  }

 private:
  size_t size_;
  ZeroedWordArray slots_;
};

// DistinctCounter for several threads at once, for keys that need no fixed bound: the keys are
// spread over a few dozen sets by their hash, each behind its own lock, so threads seldom wait.
template <typename Key, Key Empty>
class ShardedDistinctCounter {
 public:
  explicit ShardedDistinctCounter(size_t expected = 0) {
    for (Shard& shard : shards_) shard.Keys = DistinctCounter<Key, Empty>(expected / kShardCount);
  }

  bool Add(const Key& key) {
    // Other bits of the hash than those that pick the slot inside a set.
    Shard& shard = shards_[(Hash(key) * 0xD6E8FEB86659FD93ull) >> (64 - kShardBits)];
    std::lock_guard lock(shard.Lock);
    return shard.Keys.Add(key);
  }

 private:
  static constexpr int kShardBits = 6;
  static constexpr size_t kShardCount = size_t{1} << kShardBits;
  struct Shard {
    std::mutex Lock;
    DistinctCounter<Key, Empty> Keys;
  };
  std::array<Shard, kShardCount> shards_;
};

}  // namespace viewer
