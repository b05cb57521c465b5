// Feeds arbitrary bytes to the mesh import (assimp, from memory only): the first byte picks the
// format, the rest is the file. A file is either refused with a reason or becomes a mesh whose
// corners are all in range, which is then checked (model information) and rendered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/stl_fuzz_common.h"
#include "viewer/import/mesh_import.h"
#include "viewer/scene/model_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const kNames[] = {"f.obj", "f.ply", "f.off", "f.3mf", "f.gltf", "f.glb"};
  const std::string name = kNames[data[0] % 6];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  viewer::Mesh mesh;
  viewer::ImportOptions options;
  options.MemoryLimitBytes = int64_t{1} << 30;  // within the fuzzer's memory limit
  options.ReaderSeconds = 2;                    // within the fuzzer's time limit for one input
  const common::Result<viewer::ImportSummary> read = viewer::ParseImportedMesh(bytes, name, mesh, options);
  if (!read) {
    if (read.Reason().rfind("Not a readable model file: ", 0) != 0) std::abort();
    if (viewer::TriangleCount(mesh) != 0) std::abort();  // a refusal leaves the mesh as it was
    return 0;
  }
  if (viewer::TriangleCount(mesh) != read->Triangles || read->Triangles == 0) std::abort();
  (void)viewer::ComputeModelInfo(mesh);
  fuzz::CheckAndRender(mesh);
  return 0;
}
