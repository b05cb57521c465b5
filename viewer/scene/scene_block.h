#pragma once
// One block of a scene and the viewer's list of them. A scene is a list of axis-aligned blocks; the
// list is numbered from 1 like the mesh arrays, slot 0 unused, so the block count is size() - 1.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace viewer {

struct SceneBlock {
  int32_t X = 0, Y = 0, Z = 0;              // the corner with the smallest coordinates, model units
  int32_t SizeX = 0, SizeY = 0, SizeZ = 0;  // extents; the block is [X, X + SizeX] x ... x [Z, Z + SizeZ]
  int32_t Color = 0;                        // 0x00BBGGRR
  int32_t Spare1 = 0;                       // carried and saved, otherwise unused
  int32_t Spare2 = 0;                       // read from files only; never written
  std::string Description;                  // UTF-8, at most 40 characters; not drawn
  std::string ImagePath;                    // UTF-8, at most 256 characters; not drawn
  bool operator==(const SceneBlock&) const = default;
};

// The blocks of a scene in order, read like a std::vector of them. A scene file may hold millions of
// empty lines (all-zero blocks), and runs of equal lines: so every empty block shares one record and
// a run of equal blocks holds its block once, and such a line costs four bytes, not a whole block.
// Blocks are added at the end and read; they are not changed in place.
class SceneBlocks {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = SceneBlock;
    using difference_type = std::ptrdiff_t;
    using pointer = const SceneBlock*;
    using reference = const SceneBlock&;
    const_iterator() = default;
    const_iterator(const SceneBlocks* list, std::size_t at) : list_(list), at_(at) {}
    reference operator*() const { return (*list_)[at_]; }
    pointer operator->() const { return &(*list_)[at_]; }
    reference operator[](difference_type n) const { return (*list_)[at_ + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() { return ++at_, *this; }
    const_iterator operator++(int) { return {list_, at_++}; }
    const_iterator& operator--() { return --at_, *this; }
    const_iterator operator--(int) { return {list_, at_--}; }
    const_iterator& operator+=(difference_type n) { return at_ += static_cast<std::size_t>(n), *this; }
    const_iterator& operator-=(difference_type n) { return at_ -= static_cast<std::size_t>(n), *this; }
    const_iterator operator+(difference_type n) const { return {list_, at_ + static_cast<std::size_t>(n)}; }
    const_iterator operator-(difference_type n) const { return {list_, at_ - static_cast<std::size_t>(n)}; }
    difference_type operator-(const const_iterator& other) const {
      return static_cast<difference_type>(at_) - static_cast<difference_type>(other.at_);
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }
    auto operator<=>(const const_iterator& other) const { return at_ <=> other.at_; }

   private:
    const SceneBlocks* list_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = const_iterator;
  using value_type = SceneBlock;
  using size_type = std::size_t;

  SceneBlocks() = default;
  explicit SceneBlocks(std::size_t count) : order_(count, 0) {}
  SceneBlocks(std::initializer_list<SceneBlock> blocks) { insert(end(), blocks); }

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  const SceneBlock& operator[](std::size_t i) const { return distinct_[order_[i]]; }
  const SceneBlock& at(std::size_t i) const { return distinct_[order_.at(i)]; }
  const SceneBlock& back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void reserve(std::size_t count) { order_.reserve(count); }
  // An all-zero block at the end.
  void emplace_back() { order_.push_back(0); }
  void push_back(const SceneBlock& block) {
    if (block == distinct_[0]) {
      order_.push_back(0);
    } else if (!order_.empty() && order_.back() != 0 && distinct_[order_.back()] == block) {
      order_.push_back(order_.back());
    } else {
      order_.push_back(static_cast<uint32_t>(distinct_.size()));
      distinct_.push_back(block);
    }
  }
  // Cuts the list to count blocks or fills it up with all-zero ones.
  void resize(std::size_t count) {
    if (count <= order_.size()) {
      order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(count), order_.end());
    } else {
      order_.reserve(count);
      while (order_.size() < count) order_.push_back(0);
    }
  }
  void insert(const_iterator at, std::initializer_list<SceneBlock> blocks) {
    SceneBlocks tail;
    for (std::size_t i = static_cast<std::size_t>(at - begin()); i < size(); ++i) tail.push_back((*this)[i]);
    resize(static_cast<std::size_t>(at - begin()));
    for (const SceneBlock& block : blocks) push_back(block);
    for (const SceneBlock& block : tail) push_back(block);
  }

  // Bytes of memory held, for the blocks' records and their order.
  std::size_t MemoryBytes() const {
    return order_.capacity() * sizeof(uint32_t) + distinct_.capacity() * sizeof(SceneBlock);
  }

  bool operator==(const SceneBlocks& other) const {
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < size(); ++i) {
      if (!((*this)[i] == other[i])) return false;
    }
    return true;
  }

 private:
  std::vector<SceneBlock> distinct_ = std::vector<SceneBlock>(1);  // [0] the all-zero block
  std::vector<uint32_t> order_;                                    // per block: its record in distinct_
};

struct BlockList {
  SceneBlocks Blocks = SceneBlocks(1);
};

inline int64_t BlockCount(const BlockList& list) { return static_cast<int64_t>(list.Blocks.size()) - 1; }

}  // namespace viewer
