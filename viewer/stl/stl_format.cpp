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

constexpr const char* kOutsideLimit = "a coordinate that is not a finite number or lies outside -1e30 to 1e30";

}  // namespace

bool StartsWithSolid(std::string_view line) {
  while (!line.empty() && IsStlBlank(line.front())) line.remove_prefix(1);
  constexpr std::string_view solid = "solid";
  if (line.size() < solid.size()) return false;
  for (size_t i = 0; i < solid.size(); ++i) {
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
  // 12-byte keys for the distinct-point count, for each corner; ASCII keeps the corners read too.
  const uint64_t perFacet = 3 * sizeof(MeshPoint) + sizeof(MeshTriangle) + 3 * 12 + (ascii ? 3 * sizeof(Vec3f) : 0);
  return facets > UINT64_MAX / perFacet ? UINT64_MAX : facets * perFacet;
}

common::Status CheckStlMemory(uint64_t fileBytes, uint64_t facets, bool ascii, const StlOptions& options) {
  const int64_t limit = options.MemoryLimitBytes >= 0 ? options.MemoryLimitBytes : AvailableMemoryBytes();
  const uint64_t needed = StlReadBytes(facets, ascii);
  if (limit < 0 || needed <= static_cast<uint64_t>(limit)) return {};
  return common::Fail("the STL file of " + common::ByteCountText(fileBytes) + " holds " +
                      Facets(static_cast<int64_t>(facets)) + ", whose mesh would need " +
                      common::ByteCountText(needed) + " of memory; " +
                      common::ByteCountText(static_cast<uint64_t>(limit)) + " can be had");
}

std::string StlNote(const StlSummary& s) {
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
  if (drawn == 0 && s.FacetsSkipped > 0) {
    return "No facets: " +
           std::string(s.FacetsSkipped == 1 ? "the one facet has " : "all " + Facets(s.FacetsSkipped) + " have ") +
           kOutsideLimit;
  }
  if (drawn == 0) return "No facets: " + why;
  std::string note;
  if (!why.empty()) note = static_cast<char>(why[0] - 'a' + 'A') + why.substr(1);
  if (s.FacetsSkipped > 0) {
    if (!note.empty()) note += "; ";
    note += std::to_string(s.FacetsSkipped) + " of " + Facets(read) + " skipped for " + kOutsideLimit;
  }
  return note;
}

int64_t DropUndrawableFacets(Mesh& mesh) {
  const size_t facets = mesh.Triangles.size() - 1;
  size_t kept = 0;
  for (size_t i = 1; i <= facets; ++i) {
    const MeshPoint* p = mesh.Points.data() + 3 * i - 2;
    if (!DrawableFacet(p[0].Pos, p[1].Pos, p[2].Pos)) continue;
    ++kept;
    if (kept == i) continue;
    std::memmove(static_cast<void*>(mesh.Points.data() + 3 * kept - 2), p, 3 * sizeof(MeshPoint));
    MeshTriangle& t = mesh.Triangles[kept];
    t = mesh.Triangles[i];
    t.A = static_cast<int32_t>(3 * kept - 2), t.B = t.A + 1, t.C = t.A + 2;
  }
  if (kept == facets) return 0;
  mesh.Points.resize(1 + 3 * kept);
  mesh.Triangles.resize(1 + kept);
  SetPointColors(mesh);
  SetTriangleColors(mesh);
  mesh.UniquePointCount = UniquePoints(mesh);
  return static_cast<int64_t>(facets - kept);
}

bool LooksLikeAsciiStl(std::string_view head, uint64_t fileSize) {
  const std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || head.size() - start < 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if ((head[start + i] | 0x20) != "solid"[i]) return false;
  }
  if (head.size() < kStlHeaderBytes || fileSize < kStlHeaderBytes) return true;
  const uint64_t count = common::GetU32(reinterpret_cast<const uint8_t*>(head.data()) + 80);
  return fileSize != kStlHeaderBytes + kStlFacetBytes * count;
}

}  // namespace viewer
