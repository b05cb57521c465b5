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

// The most facets a mesh can hold: three corners for each, numbered by 32-bit integers.
inline constexpr uint64_t kStlMostFacets = (uint64_t{0x7FFFFFFF} - 1) / 3;

// The memory a read of facets facets takes before its points are made: the triangles and the
// scratch of the corners' join (for ASCII, the corners' numbers too). Once the distinct corners are
// known, the readers check again with the points.
uint64_t StlReadBytes(uint64_t facets, bool ascii);

// Why a file's mesh is refused: it would need needed bytes, more than options allow (or the system has).
std::string StlMemoryReason(uint64_t fileBytes, uint64_t facets, uint64_t needed, const StlOptions& options);

// Fails, naming the file's size, its facets and the memory they need, when a read of facets facets
// needs more than options.MemoryLimitBytes (or the memory available when that is below 0), or the
// file holds more facets than a mesh can.
common::Status CheckStlMemory(uint64_t fileBytes, uint64_t facets, bool ascii, const StlOptions& options);

}  // namespace viewer
