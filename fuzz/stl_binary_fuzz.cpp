// Feeds arbitrary bytes to the binary STL reader, checks it against the plain reader (the same mesh
// bit for bit and the same summary, or the same refusal, on one thread and on three), then checks and
// renders the mesh it made. The reader must never read past the bytes it was given, whatever facet
// count the header claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/stl_fuzz_common.h"
#include "viewer/stl/plain_stl_reader.h"
#include "viewer/stl/stl_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  viewer::Mesh plain;
  const viewer::StlRead expected = viewer::ReadPlainSTLB(bytes, plain);
  for (unsigned threads : {0u, 3u}) {
    viewer::Mesh mesh;
    const viewer::StlRead read = viewer::ParseSTLB(bytes, mesh, viewer::StlOptions{threads});
    fuzz::CheckSameRead(read, expected, mesh, plain);
    if (!read || threads != 0) continue;
    // A facet is 50 bytes after the 84-byte header: no more triangles than the bytes can hold.
    if (size < 84 || viewer::TriangleCount(mesh) > static_cast<int64_t>((size - 84) / 50)) std::abort();
    fuzz::CheckAndRender(mesh);
  }
  return 0;
}
