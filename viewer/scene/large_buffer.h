#pragma once
// Big mesh and scratch arrays are written once from end to end right after they are allocated, and
// for a big mesh the kernel's faulting in and zeroing of fresh pages costs about as much as the
// writing. So their memory is taken so that the kernel can back it with huge pages (on Linux):
// 512 times fewer faults.

#include <cstddef>
#include <new>
#include <utility>

namespace viewer {

// Memory for a big array, bytes long: from a large size on it is aligned to a huge page and advised,
// so that the system can back all of it with huge pages (unaligned, the first and last partial huge
// page of it stay in small pages, and memory the heap hands out again often is unaligned); smaller
// ones come from the ordinary allocator. Free it with FreeLargeBuffer and the same size. Throws
// std::bad_alloc when there is not enough memory.
void* AllocateLargeBuffer(size_t bytes);
void FreeLargeBuffer(void* data, size_t bytes) noexcept;

// Room for count values of T from AllocateLargeBuffer (free it with FreeLargeBuffer and count x
// sizeof(T)); a count whose size does not fit a size_t is refused rather than wrapped.
template <typename T>
T* AllocateLargeArray(size_t count) {
  if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
  return static_cast<T*>(AllocateLargeBuffer(count * sizeof(T)));
}

// count values of T in memory from AllocateLargeBuffer, not constructed: for values of a type that
// needs no construction, each written before it is read.
template <typename T>
class LargeArray {
 public:
  LargeArray() = default;
  explicit LargeArray(size_t count) : data_(AllocateLargeArray<T>(count)), count_(count) {}
  LargeArray(LargeArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
  LargeArray& operator=(LargeArray&& other) noexcept {
    if (this != &other) {
      FreeLargeBuffer(data_, count_ * sizeof(T));
      data_ = std::exchange(other.data_, nullptr);
      count_ = std::exchange(other.count_, 0);
    }
    return *this;
  }
  ~LargeArray() { FreeLargeBuffer(data_, count_ * sizeof(T)); }

  T* get() const { return data_; }
  T& operator[](size_t i) const { return data_[i]; }
  size_t size() const { return count_; }

 private:
  T* data_ = nullptr;
  size_t count_ = 0;
};

}  // namespace viewer
