#pragma once
// The memory figures the system keeps of this process: on Linux the fields of /proc/self/status
// ("VmRSS:" the resident memory now, "VmHWM:" its peak), for the memory tests and benchmarks that
// measure a load in a child process of their own.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace common {

// The value of field (with its colon, as "VmHWM:") in bytes; -1 where the system does not say.
inline int64_t ProcessMemoryBytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == field) {
      int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return -1;
}

}  // namespace common
