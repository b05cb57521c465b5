// Feeds arbitrary text to the ASCII STL reader, checks it against the plain reader (the same mesh bit
// for bit and the same summary, or the same refusal, on one thread and on three), then checks and
// renders the mesh it made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/stl_fuzz_common.h"
#include "viewer/stl/plain_stl_reader.h"
#include "viewer/stl/stl_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  viewer::Mesh plain;
  const viewer::StlRead expected = viewer::ReadPlainSTLA(text, plain);
  for (unsigned threads : {0u, 3u}) {
    viewer::Mesh mesh;
    const viewer::StlRead read = viewer::ParseSTLA(text, mesh, viewer::StlOptions{threads});
    fuzz::CheckSameRead(read, expected, mesh, plain);
    if (read && threads == 0) fuzz::CheckAndRender(mesh);
  }
  return 0;
}
