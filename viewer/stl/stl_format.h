#pragma once
// What the plain and the fast STL readers share: the binary record sizes, which facets are drawn,
// the "solid" line, and the reasons a file is refused (without the file's name, which the loaders
// put before them).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/scene/mesh.h"
#include "viewer/stl/stl_reader.h"

namespace viewer {

inline constexpr size_t kStlHeaderBytes = 84;
inline constexpr size_t kStlFacetBytes = 50;

// False for a NaN, an infinity and a magnitude beyond kStlCoordinateLimit.
inline bool Drawable(const Vec3f& v) {
  return std::fabs(v.x) <= kStlCoordinateLimit && std::fabs(v.y) <= kStlCoordinateLimit &&
         std::fabs(v.z) <= kStlCoordinateLimit;
}
inline bool DrawableFacet(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  // All three are tested with no branch between them; as ints, since clang warns on & of bools.
  return (int{Drawable(a)} & int{Drawable(b)} & int{Drawable(c)}) != 0;
}

// Blanks, tabs and CR: what separates the pieces of an ASCII line and what a blank line holds.
inline bool IsStlBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether line (without its LF) starts with "solid" in any letter case after blanks.
bool StartsWithSolid(std::string_view line);

// Why a file is not a binary STL file, for the bytes it holds and the count in its header.
std::string ShorterThanHeaderReason(uint64_t fileBytes);
std::string NegativeCountReason(int32_t count);

// Why a file is not an ASCII STL file; head is its first bytes (84 or all), which tell when it is a
// binary file under the wrong name.
std::string NotSolidReason(std::string_view head, uint64_t fileBytes);

// Why the memory ran out while a file of this size was read.
std::string OutOfMemoryReason(uint64_t fileBytes);

// The longest binary file: 84 + 50 x (2^31 - 1) bytes, for the largest count its header can give.
inline constexpr uint64_t kStlLargestBinaryBytes = kStlHeaderBytes + kStlFacetBytes * uint64_t{0x7FFFFFFF};
std::string TooLongForBinaryReason(uint64_t fileBytes);

// The memory a read of facets facets takes: the mesh records and the scratch (the distinct-point
// keys and, for ASCII, the corners read).
uint64_t StlReadBytes(uint64_t facets, bool ascii);

// Fails, naming the file's size, its facets and the memory they need, when a read of facets facets
// needs more than options.MemoryLimitBytes (or the memory available when that is below 0).
common::Status CheckStlMemory(uint64_t fileBytes, uint64_t facets, bool ascii, const StlOptions& options);

// Drops the facets with a corner that is not Drawable from a mesh whose triangle i uses points 3i - 2
// to 3i, moving the later ones up, then sets the colours, bounds and the distinct-point count of what
// is left. Returns the number dropped; with none, the mesh is untouched.
int64_t DropUndrawableFacets(Mesh& mesh);

}  // namespace viewer
