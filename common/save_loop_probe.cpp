// Saves the two versions of the crash-safety test in turn to the file its argument names, without
// end: the Windows test ends it with TerminateProcess at random moments.
#include <string>

#include "common/atomic_file.h"
#include "common/save_versions_test.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string versions[2] = {common::testing::Version('a', 2 * 1024 * 1024),
                                   common::testing::Version('b', 3 * 1024 * 1024 + 320)};
  for (int k = 1;; ++k) {
    std::string ignored;
    common::WriteFileAtomically(argv[1], versions[k % 2], ignored);
  }
}
