#pragma once
// Big mesh and file buffers are touched once from end to end right after they are allocated. On
// Linux the kernel is asked to back them with huge pages, which cuts the page faults of a
// million-facet load or a multi-gigabyte build several hundredfold; elsewhere this does nothing.

#include <cstddef>

namespace viewer {

void AdviseLargeBuffer(const void* data, size_t bytes);

template <typename Vector>
void ReserveLarge(Vector& vector, size_t count) {
  vector.reserve(count);
  AdviseLargeBuffer(vector.data(), vector.capacity() * sizeof(typename Vector::value_type));
}

}  // namespace viewer
