// The import module of a build without assimp: the names are known, their files are refused.
#include "viewer/import/mesh_import.h"

namespace viewer {
namespace {

common::Failure Refusal(const std::string& fileName) {
  const std::string format = ImportedFormatName(fileName);
  return common::Fail("Not a readable model file: " + fileName + ": " + format +
                      ": this build of the viewer reads no " + format + " files");
}

}  // namespace

common::Result<ImportSummary> LoadImportedMesh(const std::string& fileName, Mesh&, const ImportOptions&) {
  return Refusal(fileName);
}

common::Result<ImportSummary> ParseImportedMesh(std::string_view, const std::string& fileName, Mesh&,
                                                const ImportOptions&) {
  return Refusal(fileName);
}

std::string ImportNote(const ImportSummary&) { return {}; }

}  // namespace viewer
