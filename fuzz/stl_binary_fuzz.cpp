// Feeds arbitrary bytes to the binary STL reader, then checks and renders the mesh it made. The
// reader must never read past the bytes it was given, whatever facet count the header claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/stl_fuzz_common.h"
#include "viewer/scene/stl_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  viewer::Mesh mesh;
  if (viewer::ParseSTLB(std::string_view(reinterpret_cast<const char*>(data), size), mesh)) {
    // A facet is 50 bytes after the 84-byte header: no more triangles than the bytes can hold.
    if (size < 84 || viewer::TriangleCount(mesh) > static_cast<int64_t>((size - 84) / 50)) std::abort();
    fuzz::CheckAndRender(mesh);
  }
  return 0;
}
