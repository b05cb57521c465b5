#pragma once
// The file versions the crash-safety tests save in turn: each is one fill byte with a digit every
// 4096 bytes, and the two differ in size, so a truncation or a mix of them passes for neither.

#include <cstddef>
#include <string>

namespace common::testing {

inline std::string Version(char fill, std::size_t size) {
  std::string bytes(size, fill);
  for (std::size_t i = 0; i < size; i += 4096) bytes[i] = static_cast<char>('0' + (i / 4096) % 10);
  return bytes;
}

}  // namespace common::testing
