#pragma once
// STL files: ASCII (".stla") and binary (".stlb"). Every facet gets three points of its own, so N
// facets make 3N points and N triangles, triangle i using points 3i - 2, 3i - 1 and 3i in the file's
// vertex order; facet normals are ignored. Block colours are 0, gradient colours and bounds are set.
// The block list and BlocksExt are left as they were.

#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/scene/mesh.h"

namespace viewer {

// Reads an ASCII STL file: line 1 must start with "solid" (blanks around it and letter case do not
// matter); N is the number of "endfacet" words; then seven lines per facet, the vertex lines giving
// their 2nd, 3rd and 4th pieces as x, y, z. A file that ends early gives the facets read completely.
// Returns false and leaves the mesh unchanged when the file cannot be read or lacks "solid".
bool LoadSTLA(const std::string& fileName, Mesh& mesh);
bool ParseSTLA(std::string_view text, Mesh& mesh);

// Reads a binary STL file: 80-byte header, facet count N (signed 32-bit), 50 bytes per facet. A
// count the file cannot hold (negative, or more than the bytes after the header) reads the facets
// that are there; nothing is read past the end. Returns false and leaves the mesh unchanged when the
// file cannot be read or is shorter than its 84-byte header.
bool LoadSTLB(const std::string& fileName, Mesh& mesh);
bool ParseSTLB(std::string_view bytes, Mesh& mesh);

// The same, on at most threads threads (0: as many as suit the file, up to the viewer's
// WorkerLimit; a small file is read on the calling thread alone). Any thread count gives the same mesh. The
// loaders also count the distinct points (UniquePointCount), so the statistics text costs nothing.
bool LoadSTLA(const std::string& fileName, Mesh& mesh, unsigned threads);
bool ParseSTLA(std::string_view text, Mesh& mesh, unsigned threads);
bool LoadSTLB(const std::string& fileName, Mesh& mesh, unsigned threads);
bool ParseSTLB(std::string_view bytes, Mesh& mesh, unsigned threads);

// Whether a ".stl" file (either kind) is ASCII: head holds its first bytes (at least 84 when the file
// has them) and fileSize its length. ASCII when it starts with "solid" (blanks before it and letter
// case do not matter) and its length is not that of a binary file with its header's facet count:
// binary headers may start with "solid" too.
bool LooksLikeAsciiStl(std::string_view head, uint64_t fileSize);

}  // namespace viewer
