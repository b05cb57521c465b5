// Prints the number of workers a large piece of parallel work would use in this process, and the
// CPUs it may run on: "workers 2 cpus 2".
#include <cstdio>

#include "viewer/threads/worker_count.h"

int main() {
  std::printf("workers %d cpus %d\n", static_cast<int>(viewer::WorkersFor(uint64_t{1} << 40, 1)),
              static_cast<int>(viewer::UsableCpus()));
  return 0;
}
