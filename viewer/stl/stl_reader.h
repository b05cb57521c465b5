#pragma once
// STL files: ASCII (".stla") and binary (".stlb"). The corners of the facets that are at the same
// place (x, y and z with the same bits, so +0 and -0 stay apart) are one point: N facets make N
// triangles, each with its corners in the file's vertex order, and as many points as there are
// distinct corners, numbered in the order of the last occurrence of each in the file's corner
// sequence (facet 1's three, then facet 2's, ...), which draws the same pictures as a point for
// every corner would (viewer/scene/corner_join.h). TotalPointCount is 3N, the points of a facet
// each; UniquePointCount counts positions as floats (+0 equals -0). Facet normals are ignored.
// Block colours are 0, gradient colours and bounds (those of the corners in file order) are set.
// The block list and BlocksExt are left as they were.
//
// A facet with a coordinate that is not a finite number or lies beyond +-kStlCoordinateLimit is left
// out (and counted): one such corner would make the model's extent infinite, and the fitted picture
// empty. The facets after it move up, so the triangles stay numbered from 1 without gaps.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "viewer/scene/mesh.h"

namespace viewer {

// The largest coordinate magnitude drawn. The view sums, halves and averages coordinates as 32-bit
// floats (centre, extent, mean depth); below this they stay far from the float range (3.4e38),
// and no real model comes near it.
inline constexpr float kStlCoordinateLimit = 1e30f;

struct StlOptions {
  // At most this many threads (0: as many as suit the file, up to the viewer's WorkerLimit; a small
  // file is read on the calling thread alone). Any thread count gives the same mesh. The loaders
  // also count the distinct points (UniquePointCount), so the statistics text costs nothing.
  unsigned Threads = 0;
  // The most memory the new mesh (with the reader's scratch) may take, in bytes; below 0, the memory
  // the system has available. A file whose mesh would need more is refused before it is made.
  int64_t MemoryLimitBytes = -1;
};

// What a reader found in a file it could read; the mesh holds min(FacetsPromised, FacetsHeld) -
// FacetsSkipped triangles.
struct StlSummary {
  bool Ascii = false;
  uint64_t FileBytes = 0;
  int64_t FacetsPromised = 0;  // binary: the header's count; ASCII: the "endfacet" words
  int64_t FacetsHeld = 0;      // binary: the whole facet records after the header; ASCII: the facets
                               // its lines make, at most FacetsPromised
  int64_t FacetsSkipped = 0;   // left out for a coordinate not finite or beyond the limit
  bool operator==(const StlSummary&) const = default;
};

// What a read gives: the summary, or the reason the file was refused.
using StlRead = common::Result<StlSummary>;

// What to tell the user about a read beside the statistics: why some facets or the whole picture are
// missing ("No facets: the file holds 84 bytes but its header promises 1000 facets"). Empty when the
// file was read as it promised.
std::string StlNote(const StlSummary& summary);

// Reads an ASCII STL file: its first line that is not blank must start with "solid" (blanks around
// it and letter case do not matter); N is the number of "endfacet" words; then seven lines per facet,
// the vertex lines giving their 2nd, 3rd and 4th pieces as x, y, z. Blank lines (nothing but blanks,
// tabs and CR) are read as nothing. A file that ends early gives the facets read completely.
// Fails with a reason, leaving the mesh unchanged, when the file cannot be read or lacks "solid".
StlRead LoadSTLA(const std::string& fileName, Mesh& mesh, const StlOptions& options = {});
StlRead ParseSTLA(std::string_view text, Mesh& mesh, const StlOptions& options = {});

// Reads a binary STL file: 80-byte header, facet count N (signed 32-bit), 50 bytes per facet. A
// count beyond the bytes after the header reads the facets that are there; nothing is read past the
// end. Fails with a reason, leaving the mesh unchanged, when the file cannot be read, is shorter than
// its 84-byte header, longer than the largest count can fill, or its count is negative.
//
// Both loaders read only regular files (a pipe or a device is refused) and fail, before they make
// the mesh, when it would not fit in the memory of options.MemoryLimitBytes.
StlRead LoadSTLB(const std::string& fileName, Mesh& mesh, const StlOptions& options = {});
StlRead ParseSTLB(std::string_view bytes, Mesh& mesh, const StlOptions& options = {});

// Reads a ".stl" file, which may be of either kind: ASCII when LooksLikeAsciiStl says so of its first
// bytes and length, else binary. The summary tells which.
StlRead LoadSTL(const std::string& fileName, Mesh& mesh, const StlOptions& options = {});

// Whether a ".stl" file (either kind) is ASCII: head holds its first bytes (at least 84 when the file
// has them) and fileSize its length. ASCII when it starts with "solid" (blanks before it and letter
// case do not matter) and its length is not that of a binary file with its header's facet count:
// binary headers may start with "solid" too.
bool LooksLikeAsciiStl(std::string_view head, uint64_t fileSize);

}  // namespace viewer
