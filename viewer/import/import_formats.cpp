/*
 * Tells a model format from a file name alone, without opening the file; one table lookup serves
 * all three functions.
 */
#include "viewer/import/import_formats.h"

#include <filesystem>

#include "common/program_folder.h"
#include "viewer/import/mesh_import.h"

namespace viewer {

const ImportFormat* ImportFormatOf(const std::string& fileName) {
  // Static, because callers hold pointers to its rows after the return.
  static constexpr ImportFormat kFormats[] = {{".obj", "OBJ"}, {".ply", "PLY"},   {".off", "OFF"},
                                              {".3mf", "3MF"}, {".gltf", "glTF"}, {".glb", "glTF"}};
  // Holds the last suffix with its dot: "a.b.PLY" gives ".PLY", but a file named just ".obj" gives
  // an empty one.
  const std::string extension = std::filesystem::path(fileName).extension().string();
  for (const ImportFormat& f : kFormats)
    if (common::EqualsIgnoringCase(extension, f.Extension)) return &f;
  return nullptr;
}

bool IsImportedMeshName(const std::string& fileName) { return ImportFormatOf(fileName) != nullptr; }

std::string ImportedFormatName(const std::string& fileName) {
  const ImportFormat* format = ImportFormatOf(fileName);
  return format ? format->Name : "";
}

}  // namespace viewer
