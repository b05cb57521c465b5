#pragma once
// Big mesh and file buffers are written once from end to end right after they are allocated, and
// for a multi-gigabyte mesh the kernel's zeroing of fresh pages costs more than the writing. So a
// large buffer is prepared first: on Linux the kernel is asked for huge pages (fewer faults), and
// its pages are faulted in by a few threads at once, so the zeroing runs in parallel. The contents
// are left undefined; the caller then fills the buffer.

#include <cstddef>
#include <new>
#include <utility>

namespace viewer {

void PrepareLargeBuffer(void* data, size_t bytes);

// The huge-page advice alone, for a buffer whose size is only an estimate: its pages are faulted in
// as they are used, so an estimate that is too high costs no memory.
void AdviseLargeBuffer(void* data, size_t bytes);

// Memory for a big array, bytes long: from a large size on it is aligned to a huge page and advised,
// so that the system can back all of it with huge pages (unaligned, the first and last partial huge
// page of it stay in small pages, and memory the heap hands out again often is unaligned); smaller
// ones come from the ordinary allocator. Free it with FreeLargeBuffer and the same size. Throws
// std::bad_alloc when there is not enough memory.
void* AllocateLargeBuffer(size_t bytes);
void FreeLargeBuffer(void* data, size_t bytes) noexcept;

// count values of T in memory from AllocateLargeBuffer, not constructed: for values of a type that
// needs no construction, each written before it is read.
template <typename T>
class LargeArray {
 public:
  LargeArray() = default;
  explicit LargeArray(size_t count) : count_(count) {
    if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    data_ = static_cast<T*>(AllocateLargeBuffer(count * sizeof(T)));
  }
  LargeArray(LargeArray&& other) noexcept : data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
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

// reserve(count), then PrepareLargeBuffer over the storage reserved; with an estimated count only
// AdviseLargeBuffer.
template <typename Vector>
void ReserveLarge(Vector& vector, size_t count, bool exact = true) {
  vector.reserve(count);
  size_t bytes = vector.capacity() * sizeof(typename Vector::value_type);
  if (exact) PrepareLargeBuffer(vector.data(), bytes);
  else AdviseLargeBuffer(vector.data(), bytes);
}

}  // namespace viewer
