#pragma once
// Big mesh and file buffers are written once from end to end right after they are allocated, and
// for a multi-gigabyte mesh the kernel's zeroing of fresh pages costs more than the writing. So a
// large buffer is prepared first: on Linux the kernel is asked for huge pages (fewer faults), and
// its pages are faulted in by a few threads at once, so the zeroing runs in parallel. The contents
// are left undefined; the caller then fills the buffer.

#include <cstddef>

namespace viewer {

void PrepareLargeBuffer(void* data, size_t bytes);

// The huge-page advice alone, for a buffer whose size is only an estimate: its pages are faulted in
// as they are used, so an estimate that is too high costs no memory.
void AdviseLargeBuffer(void* data, size_t bytes);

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
