#pragma once
// Big mesh and file buffers are written once from end to end right after they are allocated, and
// for a multi-gigabyte mesh the kernel's zeroing of fresh pages costs more than the writing. So a
// large buffer is prepared first: on Linux the kernel is asked for huge pages (fewer faults), and
// its pages are faulted in by a few threads at once, so the zeroing runs in parallel. The contents
// are left undefined; the caller then fills the buffer.

#include <cstddef>

namespace viewer {

void PrepareLargeBuffer(void* data, size_t bytes);

// reserve(count), then PrepareLargeBuffer over the storage reserved.
template <typename Vector>
void ReserveLarge(Vector& vector, size_t count) {
  vector.reserve(count);
  PrepareLargeBuffer(vector.data(), vector.capacity() * sizeof(typename Vector::value_type));
}

}  // namespace viewer
