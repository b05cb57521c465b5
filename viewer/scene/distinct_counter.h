#pragma once
// Counts distinct keys as they are added: an open-addressing hash set that only ever grows, kept at
// most half full. Key is an integer or a struct with == and a Hash(key) overload; Empty never occurs
// as a real key.

#include <bit>
#include <cstdint>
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

}  // namespace viewer
