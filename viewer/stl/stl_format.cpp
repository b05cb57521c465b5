/*
 * Tells ASCII STL files from binary ones, estimates the memory a read needs, and words the
 * refusals and the note shown beside the picture. Nothing is kept between calls: sizes, counts or
 * a file's first bytes go in, and a verdict, a status or a text comes out. The memory check takes
 * its estimate from StlReadBytes and its refusal from StlMemoryReason, while StlNote works on the
 * summary of a finished read.
 */
#include "viewer/stl/stl_format.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"
#include "common/regular_file.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh_colors.h"

namespace viewer {
namespace {

std::string Facets(int64_t count) { return std::to_string(count) + (count == 1 ? " facet" : " facets"); }

// Follows "has", "have" and "skipped for" in StlNote, so it must stay a noun phrase. The range is
// typed by hand and has to change together with kStlCoordinateLimit.
constexpr const char* kOutsideLimit = "a coordinate that is not a finite number or lies outside -1e30 to 1e30";

}  // namespace

bool StartsWithSolid(std::string_view line) {
  while (!line.empty() && IsStlBlank(line.front())) line.remove_prefix(1);
  constexpr std::string_view solid = "solid";
  if (line.size() < solid.size()) return false;
  for (size_t i = 0; i < solid.size(); ++i) {
    // Setting bit 0x20 turns 'S' (0x53) into 's' (0x73) and leaves 's' alone; no other byte
    // becomes that letter, so this ignores case and nothing else.
    if ((line[i] | 0x20) != solid[i]) return false;
  }
  return true;
}

std::string ShorterThanHeaderReason(uint64_t fileBytes) {
  return "not a binary STL file: it holds " + common::ByteCountText(fileBytes) + ", less than its 84-byte header";
}

std::string NegativeCountReason(int32_t count) {
  return "not a binary STL file: its header gives a negative facet count (" + std::to_string(count) + ")";
}

std::string NotSolidReason(std::string_view head, uint64_t fileBytes) {
  std::string reason = "not an ASCII STL file: it does not start with \"solid\"";
  if (head.size() >= kStlHeaderBytes) {
    const int32_t count = common::GetI32(reinterpret_cast<const uint8_t*>(head.data()) + 80);
    // The sign is tested before the cast, as a negative count would turn into a huge unsigned one.
    // A count of 2 fits a file of 84 + 2 x 50 = 184 bytes.
    if (count > 0 && fileBytes == kStlHeaderBytes + kStlFacetBytes * static_cast<uint64_t>(count))
      reason += "; its size fits a binary STL file of " + Facets(count);
  }
  return reason;
}

std::string OutOfMemoryReason(uint64_t fileBytes) {
  return "there is not enough memory to read this STL file of " + common::ByteCountText(fileBytes);
}

std::string TooLongForBinaryReason(uint64_t fileBytes) {
  return "not a binary STL file: it holds " + common::ByteCountText(fileBytes) + ", and the facet count of a header " +
         "reaches at most " + common::ByteCountText(kStlLargestBinaryBytes);
}

uint64_t StlReadBytes(uint64_t facets, bool ascii) {
  // Before the points: the triangles, and at most one 16-byte entry for each corner while the
  // corners are joined; ASCII keeps each facet's three corner numbers until the triangles are made.
  const uint64_t perFacet = sizeof(MeshTriangle) + 3 * 16 + (ascii ? 3 * sizeof(uint32_t) : 0);
  // A product that would overflow becomes the largest value instead of wrapping round to a small
  // one that passes the limit. With 28-byte triangles a binary facet takes 28 + 48 = 76 bytes, an
  // ASCII one 88.
  return facets > UINT64_MAX / perFacet ? UINT64_MAX : facets * perFacet;
}

std::string StlMemoryReason(uint64_t fileBytes, uint64_t facets, uint64_t needed, const StlOptions& options) {
  const int64_t limit = options.MemoryLimitBytes >= 0 ? options.MemoryLimitBytes : AvailableMemoryBytes();
  // The limit is raised to 0 before the cast, since a negative one would print as an enormous
  // size.
  return "the STL file of " + common::ByteCountText(fileBytes) + " holds " + Facets(static_cast<int64_t>(facets)) +
         ", whose mesh would need " + common::ByteCountText(needed) + " of memory; " +
         common::ByteCountText(static_cast<uint64_t>(std::max<int64_t>(limit, 0))) + " can be had";
}

common::Status CheckStlMemory(uint64_t fileBytes, uint64_t facets, bool ascii, const StlOptions& options) {
  if (facets > kStlMostFacets)
    return common::Fail("the STL file of " + common::ByteCountText(fileBytes) + " holds " +
                        Facets(static_cast<int64_t>(facets)) + ", more than the " + std::to_string(kStlMostFacets) +
                        " a mesh can hold");
  const int64_t limit = options.MemoryLimitBytes >= 0 ? options.MemoryLimitBytes : AvailableMemoryBytes();
  const uint64_t needed = StlReadBytes(facets, ascii);
  // A limit still below 0 here means the system gave no figure, and the read goes ahead. Needing
  // exactly the limit is allowed.
  if (limit < 0 || needed <= static_cast<uint64_t>(limit)) return {};
  return common::Fail(StlMemoryReason(fileBytes, facets, needed, options));
}

std::string StlNote(const StlSummary& s) {
  // With 5 facets promised, 3 held and 1 skipped, read is 3 and drawn is 2.
  const int64_t read = std::min(s.FacetsPromised, s.FacetsHeld);
  const int64_t drawn = read - s.FacetsSkipped;
  std::string why;  // why fewer facets were read than promised, or none
  if (!s.Ascii && read < s.FacetsPromised) {
    why = read == 0 ? "the file holds " + common::ByteCountText(s.FileBytes) + " but its header promises " +
                          Facets(s.FacetsPromised)
                    : "the header promises " + Facets(s.FacetsPromised) + ", the file holds " + std::to_string(read);
  } else if (!s.Ascii && s.FacetsPromised == 0) {
    why = s.FacetsHeld > 0
              ? "the file holds " + common::ByteCountText(s.FileBytes) + " but its header promises 0 facets"
              : "the header promises 0 facets";
  } else if (s.Ascii && s.FacetsPromised == 0) {
    why = "the file holds " + common::ByteCountText(s.FileBytes) + " but no \"endfacet\"";
  } else if (s.Ascii && read < s.FacetsPromised) {
    why = "the file has " + std::to_string(s.FacetsPromised) + " \"endfacet\" words but " +
          (read == 0 ? std::string("no whole facet") : "only " + Facets(read));
  }
  // Comes before the use of why: when every facet read was skipped, the coordinates explain the
  // empty picture, even if the file was also cut short.
  if (drawn == 0 && s.FacetsSkipped > 0) {
    return "No facets: " +
           std::string(s.FacetsSkipped == 1 ? "the one facet has " : "all " + Facets(s.FacetsSkipped) + " have ") +
           kOutsideLimit;
  }
  // With nothing drawn and nothing skipped, read is 0, and each way to get there has filled why
  // above.
  if (drawn == 0) return "No facets: " + why;
  std::string note;
  // Relies on every why starting with a lowercase ASCII letter.
  if (!why.empty()) note = static_cast<char>(why[0] - 'a' + 'A') + why.substr(1);
  if (s.FacetsSkipped > 0) {
    if (!note.empty()) note += "; ";
    note += std::to_string(s.FacetsSkipped) + " of " + Facets(read) + " skipped for " + kOutsideLimit;
  }
  return note;
}

bool LooksLikeAsciiStl(std::string_view head, uint64_t fileSize) {
  // Line ends are skipped too, unlike in StartsWithSolid, because head may open with blank lines.
  const std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || head.size() - start < 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if ((head[start + i] | 0x20) != "solid"[i]) return false;
  }
  // Too short for a binary header, so "solid" alone decides; this also keeps the read at byte 80
  // inside head.
  if (head.size() < kStlHeaderBytes || fileSize < kStlHeaderBytes) return true;
  // Held in 64 bits so that 50 times the largest 32-bit count cannot overflow below.
  const uint64_t count = common::GetU32(reinterpret_cast<const uint8_t*>(head.data()) + 80);
  return fileSize != kStlHeaderBytes + kStlFacetBytes * count;
}

}  // namespace viewer
