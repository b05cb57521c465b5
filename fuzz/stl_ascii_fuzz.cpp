// Feeds arbitrary text to the ASCII STL reader, then checks and renders the mesh it made.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/stl_fuzz_common.h"
#include "viewer/scene/stl_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  viewer::Mesh mesh;
  if (viewer::ParseSTLA(std::string_view(reinterpret_cast<const char*>(data), size), mesh)) fuzz::CheckAndRender(mesh);
  return 0;
}
