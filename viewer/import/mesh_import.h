#pragma once
// Mesh files other than STL, read through the assimp library: Wavefront OBJ (".obj", with the
// materials of its ".mtl" files), PLY (".ply"), OFF (".off"), 3MF (".3mf") and glTF (".gltf",
// ".glb"). Corners at the same place with the same colour are one point, as in a mesh read from an
// STL file (viewer/scene/corner_join.h); polygons are cut into triangles, points and lines are left
// out. Node transforms are applied, so the mesh stands as the
// file places it.
//
// Axes: every one of these formats is right-handed and its coordinates are taken as they stand,
// with Mesh.YUp set as the STL readers set it, so the screen shows the model as it is, not its mirror
// image: OBJ, PLY and OFF have no fixed up axis; 3MF is z-up (its build plate); glTF is y-up. A mesh
// read from any of them is the same picture as the same triangles written as an STL file.
//
// Colours: the block colour of a point is its vertex colour where the file has them, else its
// material's diffuse (or glTF base) colour; a triangle's is the mean of its corners'. A file without
// colours (assimp's default material only) gives 0, as STL files do.
//
// Only regular files are read, each through common::ReadRegularFile and handed to assimp from
// memory. The other files a model names (an OBJ's ".mtl" files, a glTF's buffers) are read the same
// way, and only from the model's folder and the folders below it; any other is refused. Before the
// library starts, the memory a file may need is checked against what can be had, and the mesh's
// own before it is made. assimp runs in a child process (POSIX fork): a file on which it crashes,
// aborts or spins ends that process only, and is refused with a reason like any damaged file.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "viewer/scene/mesh.h"

namespace viewer {

// Whether a file of this name is read here, by its extension compared without regard to case.
bool IsImportedMeshName(const std::string& fileName);

// The format's name as the text box shows it ("OBJ", "PLY", "OFF", "3MF", "glTF"); empty for other names.
std::string ImportedFormatName(const std::string& fileName);

struct ImportOptions {
  // The most memory the import may take, in bytes; below 0, the memory the system has available.
  int64_t MemoryLimitBytes = -1;
  // The most CPU seconds the reader may spend on the file; 0: 20 and one more for every megabyte.
  int64_t ReaderSeconds = 0;
  // The most seconds in real time the viewer waits for the reader; 0: three times its CPU seconds
  // and ten more.
  int64_t ReaderWaitSeconds = 0;
};

// What a read gives besides the mesh.
struct ImportSummary {
  int64_t Triangles = 0;         // triangles in the mesh
  int64_t TrianglesSkipped = 0;  // left out for a corner that is not a finite number or beyond the limit
};

// Reads fileName into mesh (block colours, gradient colours, bounds; BlocksExt left as it was). Fails
// with "Not a readable model file: <file>: <format>: <why>", leaving the mesh unchanged, when the
// file cannot be read, is damaged, holds no triangle, names a file it may not read, or would need
// more memory than options allow.
common::Result<ImportSummary> LoadImportedMesh(const std::string& fileName, Mesh& mesh,
                                               const ImportOptions& options = {});

// The same for bytes held in memory, of the format fileName's extension says; no other file is read.
common::Result<ImportSummary> ParseImportedMesh(std::string_view bytes, const std::string& fileName, Mesh& mesh,
                                                const ImportOptions& options = {});

// What to say beside the statistics after a read: why some triangles are missing; empty otherwise.
std::string ImportNote(const ImportSummary& summary);

}  // namespace viewer
