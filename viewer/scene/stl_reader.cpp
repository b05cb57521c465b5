#include "viewer/scene/stl_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "common/bytes.h"
#include "viewer/scene/gradient_ramp.h"
#include "viewer/scene/large_buffer.h"
#include "viewer/scene/mesh_colors.h"

namespace viewer {
namespace {

constexpr size_t HeaderBytes = 84;
constexpr size_t FacetBytes = 50;

// Collects facets into a new mesh, keeping the bounds and the depth range as it goes, so the
// colours are set in one more pass instead of the three of SetPointColors and SetTriangleColors
// (with the same results).
class FacetBuilder {
 public:
  explicit FacetBuilder(const Mesh& old) { mesh_.BlocksExt = old.BlocksExt; }

  // exact: the facets will all be added; otherwise an estimate, which may be too high.
  void Reserve(size_t facets, bool exact) {
    ReserveLarge(mesh_.Points, 1 + 3 * facets, exact);
    ReserveLarge(mesh_.Triangles, 1 + facets, exact);
  }
  size_t Facets() const { return mesh_.Triangles.size() - 1; }

  void Add(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    auto n = static_cast<int32_t>(mesh_.Points.size());
    for (const Vec3f* v : {&a, &b, &c}) {
      MeshPoint p;
      p.Pos = p.Orig = *v;
      mesh_.Points.push_back(p);
      if (n == 1 && v == &a) bounds_ = {a.x, a.x, a.y, a.y, a.z, a.z};
      bounds_.MinX = std::min(bounds_.MinX, v->x), bounds_.MaxX = std::max(bounds_.MaxX, v->x);
      bounds_.MinY = std::min(bounds_.MinY, v->y), bounds_.MaxY = std::max(bounds_.MaxY, v->y);
      bounds_.MinZ = std::min(bounds_.MinZ, v->z), bounds_.MaxZ = std::max(bounds_.MaxZ, v->z);
    }
    MeshTriangle t;
    t.A = n, t.B = n + 1, t.C = n + 2;
    t.BuildDepth = MeanDepth(a.z, b.z, c.z);
    if (n == 1) depthMax_ = depthMin_ = t.BuildDepth;
    depthMax_ = std::max(depthMax_, t.BuildDepth);
    depthMin_ = std::min(depthMin_, t.BuildDepth);
    mesh_.Triangles.push_back(t);
  }

  // Keeps the first count facets only.
  void Truncate(size_t count) {
    if (count >= Facets()) return;
    mesh_.Points.resize(1 + 3 * count);
    mesh_.Triangles.resize(1 + count);
    Rescan();
  }

  void FinishInto(Mesh& mesh) {
    mesh_.Bounds = bounds_;
    mesh_.DepthMax = depthMax_;
    mesh_.DepthMin = depthMin_;
    GradientTable pointRamp(bounds_.MaxZ, bounds_.MinZ), depthRamp(depthMax_, depthMin_);
    for (size_t i = 1; i < mesh_.Triangles.size(); ++i) {
      MeshTriangle& t = mesh_.Triangles[i];
      t.GradientColor = depthRamp(t.BuildDepth);
      for (size_t k = 3 * i - 2; k <= 3 * i; ++k) mesh_.Points[k].GradientColor = pointRamp(mesh_.Points[k].Orig.z);
    }
    mesh = std::move(mesh_);
  }

 private:
  void Rescan() {
    MeshPoints points = std::move(mesh_.Points);
    MeshTriangles triangles = std::move(mesh_.Triangles);
    mesh_.Points.assign(1, MeshPoint{});
    mesh_.Triangles.assign(1, MeshTriangle{});
    bounds_ = ModelBounds{};
    depthMax_ = depthMin_ = 0;
    for (size_t i = 1; i < triangles.size(); ++i) Add(points[3 * i - 2].Pos, points[3 * i - 1].Pos, points[3 * i].Pos);
  }

  Mesh mesh_;
  ModelBounds bounds_;
  float depthMax_ = 0, depthMin_ = 0;
};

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
constexpr std::string_view EndFacet = "endfacet";
constexpr std::array<uint8_t, 256> EndFacetSkip = [] {
  std::array<uint8_t, 256> skip{};
  for (auto& s : skip) s = static_cast<uint8_t>(EndFacet.size());
  for (size_t i = 0; i + 1 < EndFacet.size(); ++i) {
    auto shift = static_cast<uint8_t>(EndFacet.size() - 1 - i);
    skip[static_cast<unsigned char>(EndFacet[i])] = shift;
    skip[static_cast<unsigned char>(EndFacet[i] - 'a' + 'A')] = shift;
  }
  return skip;
}();

size_t CountEndFacet(std::string_view text) {
  constexpr size_t m = EndFacet.size();
  size_t count = 0;
  const char* data = text.data();
  size_t pos = 0;
  while (pos + m <= text.size()) {
    char last = data[pos + m - 1];
    if (Lower(last) == 't') {
      size_t i = 0;
      while (i < m - 1 && Lower(data[pos + i]) == EndFacet[i]) ++i;
      if (i == m - 1) {
        ++count;
        pos += m;
        continue;
      }
    }
    pos += EndFacetSkip[static_cast<unsigned char>(last)];
  }
  return count;
}

// Exact powers of ten as floats: 10^10 = 2^10 x 5^10 and 5^10 < 2^24.
constexpr float PowersOfTen[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The usual forms ("-1.234567e+01", "0.5", "12") whose digits fit in 24 bits and whose power of ten
// is at most 10: the float of the digits and the power are both exact, so one IEEE multiplication
// or division gives the correctly rounded value, the same as from_chars. false for anything else.
bool ReadShortDecimal(const char* c, const char* end, float& value, const char*& stop) {
  bool negative = false;
  if (c < end && (*c == '-' || *c == '+')) negative = *c++ == '-';
  // All digits, before and after the point, go into one integer; leading zeros add nothing to it.
  uint64_t digits = 0;
  const char* first = c;
  while (c < end && static_cast<unsigned>(*c - '0') < 10) digits = digits * 10 + static_cast<unsigned>(*c++ - '0');
  int written = static_cast<int>(c - first);
  int exponent = 0;
  if (c < end && *c == '.') {
    const char* fraction = ++c;
    while (c < end && static_cast<unsigned>(*c - '0') < 10) digits = digits * 10 + static_cast<unsigned>(*c++ - '0');
    exponent = -static_cast<int>(c - fraction);
    written -= exponent;
  }
  if (written == 0 || written > 19 || digits >= (1u << 24)) return false;  // 19 digits cannot overflow
  if (c < end && (*c == 'e' || *c == 'E')) {
    const char* e = c + 1;
    bool negativeExponent = false;
    if (e < end && (*e == '-' || *e == '+')) negativeExponent = *e++ == '-';
    if (e == end || static_cast<unsigned>(*e - '0') >= 10) return false;  // "1e" or "1e+": left to from_chars
    int power = 0;
    while (e < end && static_cast<unsigned>(*e - '0') < 10) {
      power = power * 10 + (*e++ - '0');
      if (power > 1000) return false;
    }
    exponent += negativeExponent ? -power : power;
    c = e;
  }
  stop = c;
  if (digits == 0) {
    value = negative ? -0.0f : 0.0f;
    return true;
  }
  if (exponent < -10 || exponent > 10) return false;
  float v = static_cast<float>(digits);
  v = exponent >= 0 ? v * PowersOfTen[exponent] : v / PowersOfTen[-exponent];
  value = negative ? -v : v;
  return true;
}

// The number at the start of a piece, as a 32-bit float; exponents are understood, anything after the
// number is ignored, and a piece without one reads 0. stop is where the number ends.
float PieceNumber(const char* first, const char* last, const char*& stop) {
  float value = 0;
  if (ReadShortDecimal(first, last, value, stop)) return value;
  if (first < last && *first == '+') ++first;
  auto result = std::from_chars(first, last, value);
  stop = result.ptr;
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the float range: read it as a double, which becomes infinity or zero as a float would.
    double wide = 0;
    value = std::from_chars(first, last, wide).ec == std::errc() ? static_cast<float>(wide) : 0.0f;
  } else if (result.ec != std::errc()) {
    value = 0;
    stop = first;
  }
  return value;
}

// Blanks, tabs and CR separate the pieces of a line; LF ends it.
constexpr std::array<uint8_t, 256> Separators = [] {
  std::array<uint8_t, 256> table{};
  table[' '] = table['\t'] = table['\r'] = 1;
  table['\n'] = 2;
  return table;
}();

// Reads the vertex line that starts at c: its pieces 2, 3 and 4 are x, y and z (a missing piece
// reads 0). Adds the "endfacet" words of its pieces to endFacets (a piece read whole as a number
// holds none) and returns the start of the next line.
// The first character at or after c that is not a blank, eight at a time while they are all blanks
// (vertex lines are indented with runs of them), then one at a time for tabs and CR.
const char* SkipBlanks(const char* c, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - c >= 8) {
      uint64_t word;
      std::memcpy(&word, c, sizeof word);
      uint64_t other = word ^ 0x2020202020202020ull;  // zero bytes where the blanks are
      if (other != 0) {
        c += std::countr_zero(other) / 8;
        break;
      }
      c += 8;
    }
  }
  while (c < end && Separators[static_cast<unsigned char>(*c)] == 1) ++c;
  return c;
}

const char* ReadVertexLine(const char* c, const char* end, Vec3f& vertex, size_t& endFacets) {
  float values[3] = {0, 0, 0};
  int piece = 0;
  while (true) {
    c = SkipBlanks(c, end);
    if (c == end || *c == '\n') break;
    const char* start = c;
    const char* stop = start;
    // A number stops at the first character that cannot continue it, a separator included, so it
    // is read straight from the line and the piece usually ends where the number does.
    if (piece >= 1 && piece <= 3) values[piece - 1] = PieceNumber(start, end, stop);
    c = stop;
    while (c < end && Separators[static_cast<unsigned char>(*c)] == 0) ++c;
    if (stop != c) endFacets += CountEndFacet(std::string_view(start, static_cast<size_t>(c - start)));
    ++piece;
  }
  vertex = {values[0], values[1], values[2]};
  return c < end ? c + 1 : end;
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

}  // namespace

static bool ParseSTLBUnguarded(std::string_view bytes, Mesh& mesh) {
  if (bytes.size() < HeaderBytes) return false;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t facets = FacetsPresent(common::GetI32(data + 80), bytes.size());
  FacetBuilder built(mesh);
  built.Reserve(facets, true);
  for (size_t i = 0; i < facets; ++i) {
    const uint8_t* facet = data + HeaderBytes + FacetBytes * i;
    built.Add(VertexAt(facet + 12), VertexAt(facet + 24), VertexAt(facet + 36));
  }
  built.FinishInto(mesh);
  return true;
}

static bool LoadSTLBUnguarded(const std::string& fileName, Mesh& mesh) {
  File file = OpenForReading(fileName);
  std::error_code error;
  uint64_t size = std::filesystem::file_size(std::filesystem::path(fileName), error);
  if (!file || error || size < HeaderBytes) return false;
  uint8_t header[HeaderBytes];
  if (std::fread(header, 1, HeaderBytes, file.get()) != HeaderBytes) return false;
  size_t facets = FacetsPresent(common::GetI32(header + 80), size);

  // Read in pieces of whole facets, so the file is never held whole beside the mesh it becomes.
  FacetBuilder built(mesh);
  built.Reserve(facets, true);
  constexpr size_t facetsPerChunk = 16384;
  std::vector<uint8_t> chunk(facetsPerChunk * FacetBytes);
  size_t done = 0;
  while (done < facets) {
    size_t want = std::min(facetsPerChunk, facets - done);
    size_t got = std::fread(chunk.data(), 1, want * FacetBytes, file.get()) / FacetBytes;
    for (size_t i = 0; i < got; ++i) {
      const uint8_t* facet = chunk.data() + FacetBytes * i;
      built.Add(VertexAt(facet + 12), VertexAt(facet + 24), VertexAt(facet + 36));
    }
    done += got;
    if (got < want) break;  // the file became shorter while it was read: keep the whole facets
  }
  built.FinishInto(mesh);
  return true;
}

namespace {

// The ASCII reader, fed whole lines in pieces of the file so the text is never held whole. Facets
// are read by the line structure (two lines, three vertex lines, two lines) while the "endfacet"
// words are counted on every line; N, their number in the whole file, then says how many of the
// facets read count.
class AsciiStlParser {
 public:
  AsciiStlParser(const Mesh& old, uint64_t fileBytes) : built_(old), fileBytes_(fileBytes) {}

  // Reads the complete lines of [begin, end), which ends with a LF unless it is the end of the file;
  // false once the first line has shown this is no ASCII STL file.
  bool Feed(const char* begin, const char* end) {
    const char* c = begin;
    while (c < end) {
      if (!headerRead_) {
        const char* lineEnd = LineEnd(c, end);
        std::string_view header(c, static_cast<size_t>(lineEnd - c));
        if (!StartsWithSolid(header)) return false;
        headerRead_ = true;
        endFacets_ += CountEndFacet(header);
        c = Next(lineEnd, end);
        firstFacetAt_ = Offset(begin, c);
        continue;
      }
      if (line_ >= 2 && line_ <= 4) {
        c = ReadVertexLine(c, end, corners_[line_ - 2], endFacets_);
        if (line_ == 4) built_.Add(corners_[0], corners_[1], corners_[2]);
      } else {
        const char* lineEnd = LineEnd(c, end);
        endFacets_ += CountEndFacet(std::string_view(c, static_cast<size_t>(lineEnd - c)));
        c = Next(lineEnd, end);
      }
      if (++line_ == 7) {
        line_ = 0;
        if (built_.Facets() == 1) {
          // Reserve for the whole file from the size of the first facet; the vectors still grow
          // if later facets are written shorter.
          uint64_t perFacet = std::max<uint64_t>(Offset(begin, c) - firstFacetAt_, 1);
          built_.Reserve(static_cast<size_t>(fileBytes_ / perFacet + 16), false);
        }
      }
    }
    consumed_ += static_cast<uint64_t>(end - begin);
    return true;
  }

  // A file that ended inside a facet keeps the facets before it.
  bool FinishInto(Mesh& mesh) {
    if (!headerRead_) return false;
    built_.Truncate(endFacets_);
    built_.FinishInto(mesh);
    return true;
  }

 private:
  static const char* LineEnd(const char* c, const char* end) {
    const void* found = std::memchr(c, '\n', static_cast<size_t>(end - c));
    return found ? static_cast<const char*>(found) : end;
  }
  static const char* Next(const char* lineEnd, const char* end) { return lineEnd < end ? lineEnd + 1 : end; }
  uint64_t Offset(const char* begin, const char* c) const { return consumed_ + static_cast<uint64_t>(c - begin); }

  FacetBuilder built_;
  uint64_t fileBytes_;
  uint64_t consumed_ = 0;
  uint64_t firstFacetAt_ = 0;
  bool headerRead_ = false;
  int line_ = 0;  // line of the current facet, 0 to 6
  Vec3f corners_[3];
  size_t endFacets_ = 0;
};

}  // namespace

static bool ParseSTLAUnguarded(std::string_view text, Mesh& mesh) {
  AsciiStlParser parser(mesh, text.size());
  return parser.Feed(text.data(), text.data() + text.size()) && parser.FinishInto(mesh);
}

static bool LoadSTLAUnguarded(const std::string& fileName, Mesh& mesh) {
  File file = OpenForReading(fileName);
  if (!file) return false;
  std::error_code error;
  uint64_t size = std::filesystem::file_size(std::filesystem::path(fileName), error);
  AsciiStlParser parser(mesh, error ? 0 : size);
  // Pieces of a few megabytes, each cut after its last line end; the rest moves to the front.
  constexpr size_t pieceBytes = size_t{4} << 20;
  std::vector<char> buffer(pieceBytes);
  size_t held = 0;
  while (true) {
    if (held == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than a piece
    size_t got = std::fread(buffer.data() + held, 1, buffer.size() - held, file.get());
    held += got;
    bool last = got == 0;
    const char* begin = buffer.data();
    const char* cut = begin + held;
    if (!last) {
      while (cut > begin && cut[-1] != '\n') --cut;
      if (cut == begin) continue;  // no line end yet: read more
    }
    if (!parser.Feed(begin, cut)) return false;
    if (last) break;
    held = static_cast<size_t>(begin + held - cut);
    std::memmove(buffer.data(), cut, held);
  }
  return parser.FinishInto(mesh);
}

namespace {

// A mesh too big for the memory left leaves the mesh as it was, like a file that cannot be read.
template <typename Read>
bool Guarded(Read read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

}  // namespace

bool ParseSTLB(std::string_view bytes, Mesh& mesh) { return Guarded([&] { return ParseSTLBUnguarded(bytes, mesh); }); }
bool LoadSTLB(const std::string& fileName, Mesh& mesh) { return Guarded([&] { return LoadSTLBUnguarded(fileName, mesh); }); }
bool ParseSTLA(std::string_view text, Mesh& mesh) { return Guarded([&] { return ParseSTLAUnguarded(text, mesh); }); }
bool LoadSTLA(const std::string& fileName, Mesh& mesh) { return Guarded([&] { return LoadSTLAUnguarded(fileName, mesh); }); }

bool LooksLikeAsciiStl(std::string_view head, uint64_t fileSize) {
  const std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || head.size() - start < 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    const char c = head[start + i];
    if ((c | 0x20) != "solid"[i]) return false;
  }
  if (head.size() < 84 || fileSize < 84) return true;
  const uint64_t count = static_cast<uint8_t>(head[80]) | uint64_t{static_cast<uint8_t>(head[81])} << 8 |
                         uint64_t{static_cast<uint8_t>(head[82])} << 16 |
                         uint64_t{static_cast<uint8_t>(head[83])} << 24;
  return fileSize != 84 + 50 * count;
}

}  // namespace viewer
