#include "viewer/scene/stl_reader.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/atomic_file.h"
#include "common/bytes.h"
#include "viewer/scene/mesh_colors.h"

namespace viewer {
namespace {

constexpr size_t HeaderBytes = 84;
constexpr size_t FacetBytes = 50;

// Starts a fresh mesh for the given facet count; BlocksExt belongs to the last scene and stays.
Mesh NewMesh(const Mesh& old, size_t facets) {
  Mesh mesh;
  mesh.BlocksExt = old.BlocksExt;
  mesh.Points.reserve(1 + 3 * facets);
  mesh.Triangles.reserve(1 + facets);
  return mesh;
}

void AddFacet(Mesh& mesh, const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  auto n = static_cast<int32_t>(mesh.Points.size());
  for (const Vec3f* v : {&a, &b, &c}) {
    MeshPoint p;
    p.Pos = p.Orig = *v;
    mesh.Points.push_back(p);
  }
  MeshTriangle t;
  t.A = n, t.B = n + 1, t.C = n + 2;
  mesh.Triangles.push_back(t);
}

void Finish(Mesh& built, Mesh& mesh) {
  SetPointColors(built);
  SetTriangleColors(built);
  mesh = std::move(built);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& fileName) {
  return File(std::fopen(std::filesystem::path(fileName).string().c_str(), "rb"));
}

Vec3f VertexAt(const uint8_t* at) { return {common::GetF32(at), common::GetF32(at + 4), common::GetF32(at + 8)}; }

// Facets that a file of this many bytes holds for the count in its header.
size_t FacetsPresent(int32_t count, uint64_t bytes) {
  uint64_t room = bytes >= HeaderBytes ? (bytes - HeaderBytes) / FacetBytes : 0;
  if (count < 0) return static_cast<size_t>(room);
  return static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(count), room));
}

// ---- ASCII ----

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Occurrences of "endfacet" in any letter case: Horspool's search with a case-folded skip table.
size_t CountEndFacet(std::string_view text) {
  constexpr std::string_view word = "endfacet";
  constexpr size_t m = word.size();
  if (text.size() < m) return 0;
  std::array<uint8_t, 256> skip;
  skip.fill(static_cast<uint8_t>(m));
  for (size_t i = 0; i + 1 < m; ++i) {
    auto shift = static_cast<uint8_t>(m - 1 - i);
    skip[static_cast<unsigned char>(word[i])] = shift;
    skip[static_cast<unsigned char>(word[i] - 'a' + 'A')] = shift;
  }
  size_t count = 0;
  const char* data = text.data();
  size_t pos = 0;
  while (pos + m <= text.size()) {
    char last = data[pos + m - 1];
    if (Lower(last) == 't') {
      size_t i = 0;
      while (i < m - 1 && Lower(data[pos + i]) == word[i]) ++i;
      if (i == m - 1) {
        ++count;
        pos += m;
        continue;
      }
    }
    pos += skip[static_cast<unsigned char>(last)];
  }
  return count;
}

// Walks the lines of a text; a CR before the LF is left for the blank trimming.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const char* start = text_.data() + pos_;
    const void* found = std::memchr(start, '\n', text_.size() - pos_);
    size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  }
  bool Skip(int lines) {
    std::string_view ignored;
    for (int i = 0; i < lines; ++i) {
      if (!Next(ignored)) return false;
    }
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The number at the start of a piece, as a 32-bit float; exponents are understood, anything after the
// number is ignored, and a piece without one reads 0.
float PieceNumber(const char* first, const char* last) {
  if (first < last && *first == '+') ++first;
  float value = 0;
  auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the float range: read it as a double, which becomes infinity or zero as a float would.
    double wide = 0;
    value = std::from_chars(first, last, wide).ec == std::errc() ? static_cast<float>(wide) : 0.0f;
  } else if (result.ec != std::errc()) {
    value = 0;
  }
  return value;
}

// A vertex line: its blank-separated pieces 2, 3 and 4 as x, y, z (a missing piece reads 0). Runs of
// blanks and tabs count as one separator.
Vec3f VertexLine(std::string_view line) {
  float values[3] = {0, 0, 0};
  const char* c = line.data();
  const char* end = c + line.size();
  for (int piece = 0; piece < 4; ++piece) {
    while (c < end && IsBlank(*c)) ++c;
    if (c == end) break;
    const char* start = c;
    while (c < end && !IsBlank(*c)) ++c;
    if (piece > 0) values[piece - 1] = PieceNumber(start, c);
  }
  return {values[0], values[1], values[2]};
}

bool StartsWithSolid(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  constexpr std::string_view solid = "solid";
  if (line.size() < solid.size()) return false;
  for (size_t i = 0; i < solid.size(); ++i) {
    if (Lower(line[i]) != solid[i]) return false;
  }
  return true;
}

size_t CountLines(std::string_view text) {
  size_t lines = 0;
  const char* c = text.data();
  const char* end = c + text.size();
  while (c < end) {
    const void* found = std::memchr(c, '\n', static_cast<size_t>(end - c));
    ++lines;
    if (!found) break;
    c = static_cast<const char*>(found) + 1;
  }
  return lines;
}

}  // namespace

bool ParseSTLB(std::string_view bytes, Mesh& mesh) {
  if (bytes.size() < HeaderBytes) return false;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t facets = FacetsPresent(common::GetI32(data + 80), bytes.size());
  Mesh built = NewMesh(mesh, facets);
  for (size_t i = 0; i < facets; ++i) {
    const uint8_t* facet = data + HeaderBytes + FacetBytes * i;
    AddFacet(built, VertexAt(facet + 12), VertexAt(facet + 24), VertexAt(facet + 36));
  }
  Finish(built, mesh);
  return true;
}

bool LoadSTLB(const std::string& fileName, Mesh& mesh) {
  File file = OpenForReading(fileName);
  std::error_code error;
  uint64_t size = std::filesystem::file_size(std::filesystem::path(fileName), error);
  if (!file || error || size < HeaderBytes) return false;
  uint8_t header[HeaderBytes];
  if (std::fread(header, 1, HeaderBytes, file.get()) != HeaderBytes) return false;
  size_t facets = FacetsPresent(common::GetI32(header + 80), size);

  // Read in pieces of whole facets, so the file is never held whole beside the mesh it becomes.
  Mesh built = NewMesh(mesh, facets);
  constexpr size_t facetsPerChunk = 16384;
  std::vector<uint8_t> chunk(facetsPerChunk * FacetBytes);
  size_t done = 0;
  while (done < facets) {
    size_t want = std::min(facetsPerChunk, facets - done);
    size_t got = std::fread(chunk.data(), 1, want * FacetBytes, file.get()) / FacetBytes;
    for (size_t i = 0; i < got; ++i) {
      const uint8_t* facet = chunk.data() + FacetBytes * i;
      AddFacet(built, VertexAt(facet + 12), VertexAt(facet + 24), VertexAt(facet + 36));
    }
    done += got;
    if (got < want) break;  // the file became shorter while it was read: keep the whole facets
  }
  Finish(built, mesh);
  return true;
}

bool ParseSTLA(std::string_view text, Mesh& mesh) {
  LineReader lines(text);
  std::string_view line;
  if (!lines.Next(line) || !StartsWithSolid(line)) return false;

  // N comes from the "endfacet" words; the memory reserved is also bounded by the lines present, so
  // a file of nothing but that word cannot ask for more than its facets need.
  size_t facets = std::min(CountEndFacet(text), CountLines(text) / 7 + 1);
  Mesh built = NewMesh(mesh, facets);
  for (size_t i = 0; i < facets; ++i) {
    if (!lines.Skip(2)) break;
    Vec3f corners[3];
    int read = 0;
    while (read < 3 && lines.Next(line)) corners[read++] = VertexLine(line);
    if (read < 3) break;  // the file ends inside this facet: keep the facets before it
    AddFacet(built, corners[0], corners[1], corners[2]);
    lines.Skip(2);
  }
  Finish(built, mesh);
  return true;
}

bool LoadSTLA(const std::string& fileName, Mesh& mesh) {
  std::optional<std::string> text = common::ReadWholeFile(std::filesystem::path(fileName));
  return text && ParseSTLA(*text, mesh);
}

}  // namespace viewer
