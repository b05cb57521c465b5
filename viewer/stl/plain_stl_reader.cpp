#include "viewer/stl/plain_stl_reader.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "common/bytes.h"
#include "viewer/scene/corner_join.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/stl/stl_format.h"

namespace viewer {
namespace {

// The facets of a file as they are read, then finished as a loaded mesh: corners at the same
// place joined into one point, Orig = Pos, colours, bounds and the distinct points; BlocksExt stays
// with the old mesh's.
struct MeshBuilder {
  Mesh Built;
  CornerJoin Corners;
  StlSummary Summary;

  void Add(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    if (!DrawableFacet(a, b, c)) {
      ++Summary.FacetsSkipped;
      return;
    }
    Corners.Add(a), Corners.Add(b), Corners.Add(c);
    Built.Triangles.emplace_back();
  }
  StlSummary Finish(Mesh& mesh) {
    Built.BlocksExt = mesh.BlocksExt;
    Built.YUp = true;
    Corners.Finish(Built);
    SetTriangleColors(Built);
    Built.UniquePointCount = UniquePoints(Built);
    mesh = std::move(Built);
    return Summary;
  }
};

// The lines of a text that are not blank, without their LF; a line of nothing but blanks, tabs and
// CR is read as nothing.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  bool Next(std::string_view& line) {
    while (!rest_.empty()) {
      const size_t end = std::min(rest_.find('\n'), rest_.size());
      line = rest_.substr(0, end);
      rest_.remove_prefix(std::min(end + 1, rest_.size()));
      if (std::any_of(line.begin(), line.end(), [](char c) { return !IsStlBlank(c); })) return true;
    }
    return false;
  }

 private:
  std::string_view rest_;
};

// The number at the start of a piece ("+" allowed), anything after it ignored, 0 when there is none;
// beyond the float range it is read as a double, which becomes infinity or zero as a float would.
float PieceNumber(const char* first, const char* last) {
  if (first < last && *first == '+') ++first;
  float value = 0;
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) {
    double wide = 0;
    return std::from_chars(first, last, wide).ec == std::errc() ? static_cast<float>(wide) : 0.0f;
  }
  return result.ec == std::errc() ? value : 0.0f;
}

// A vertex line: its pieces 2, 3 and 4 (separated by runs of blanks, tabs and CR) as x, y, z; a
// missing piece reads 0.
Vec3f VertexLine(std::string_view line) {
  float values[3] = {0, 0, 0};
  const char* c = line.data();
  const char* end = c + line.size();
  for (int piece = 0; piece < 4; ++piece) {
    while (c < end && IsStlBlank(*c)) ++c;
    if (c == end) break;
    const char* start = c;
    while (c < end && !IsStlBlank(*c)) ++c;
    if (piece > 0) values[piece - 1] = PieceNumber(start, c);
  }
  return {values[0], values[1], values[2]};
}

int64_t CountEndFacet(std::string_view text) {
  constexpr std::string_view word = "endfacet";
  int64_t count = 0;
  for (size_t at = 0; at + word.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < word.size() && (text[at + i] | 0x20) == word[i]) ++i;
    count += i == word.size();
  }
  return count;
}

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
bool Same(const Vec3f& p, const Vec3f& q) {
  return Bits(p.x) == Bits(q.x) && Bits(p.y) == Bits(q.y) && Bits(p.z) == Bits(q.z);
}

}  // namespace

std::string MeshDifference(const Mesh& a, const Mesh& b) {
  if (a.Points.size() != b.Points.size()) return "point count";
  if (a.Triangles.size() != b.Triangles.size()) return "triangle count";
  for (size_t i = 0; i < a.Points.size(); ++i) {
    const MeshPoint &p = a.Points[i], &q = b.Points[i];
    if (!Same(p.Pos, q.Pos) || !Same(p.Orig, q.Orig) || Bits(p.Screen.x) != Bits(q.Screen.x) ||
        Bits(p.Screen.y) != Bits(q.Screen.y) || p.BlockColor != q.BlockColor || p.GradientColor != q.GradientColor)
      return "point " + std::to_string(i);
  }
  for (size_t i = 0; i < a.Triangles.size(); ++i) {
    const MeshTriangle &t = a.Triangles[i], &u = b.Triangles[i];
    if (t.A != u.A || t.B != u.B || t.C != u.C || Bits(t.BuildDepth) != Bits(u.BuildDepth) ||
        t.BlockColor != u.BlockColor || t.GradientColor != u.GradientColor || Bits(t.Facing) != Bits(u.Facing))
      return "triangle " + std::to_string(i);
  }
  const ModelBounds &x = a.Bounds, &y = b.Bounds;
  if (!Same({x.MinX, x.MinY, x.MinZ}, {y.MinX, y.MinY, y.MinZ}) ||
      !Same({x.MaxX, x.MaxY, x.MaxZ}, {y.MaxX, y.MaxY, y.MaxZ}))
    return "bounds";
  if (Bits(a.DepthMax) != Bits(b.DepthMax) || Bits(a.DepthMin) != Bits(b.DepthMin)) return "depth range";
  if (a.UniquePointCount != b.UniquePointCount) return "distinct points";
  if (a.TotalPointCount != b.TotalPointCount) return "total points";
  if (a.YUp != b.YUp) return "YUp";
  if (a.BlocksExt != b.BlocksExt) return "BlocksExt";
  return "";
}

common::Result<StlSummary> ReadPlainSTLA(std::string_view text, Mesh& mesh) {
  Lines lines(text);
  std::string_view line;
  if (!lines.Next(line) || !StartsWithSolid(line))
    return common::Fail(NotSolidReason(text.substr(0, kStlHeaderBytes), text.size()));
  MeshBuilder builder;
  builder.Summary.Ascii = true;
  builder.Summary.FileBytes = text.size();
  builder.Summary.FacetsPromised = CountEndFacet(text);
  // Seven lines a facet: facet, outer loop, three vertex lines, end loop, end facet. A facet counts
  // once its third vertex line is read.
  for (int64_t i = 0; i < builder.Summary.FacetsPromised; ++i) {
    if (!lines.Next(line) || !lines.Next(line)) break;
    Vec3f corners[3];
    int read = 0;
    while (read < 3 && lines.Next(line)) corners[read++] = VertexLine(line);
    if (read < 3) break;
    ++builder.Summary.FacetsHeld;
    builder.Add(corners[0], corners[1], corners[2]);
    if (lines.Next(line)) lines.Next(line);
  }
  return builder.Finish(mesh);
}

common::Result<StlSummary> ReadPlainSTLB(std::string_view bytes, Mesh& mesh) {
  if (bytes.size() < kStlHeaderBytes) return common::Fail(ShorterThanHeaderReason(bytes.size()));
  if (bytes.size() > kStlLargestBinaryBytes) return common::Fail(TooLongForBinaryReason(bytes.size()));
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t count = common::GetI32(data + 80);
  if (count < 0) return common::Fail(NegativeCountReason(count));
  MeshBuilder builder;
  builder.Summary.FileBytes = bytes.size();
  builder.Summary.FacetsPromised = count;
  builder.Summary.FacetsHeld = static_cast<int64_t>((bytes.size() - kStlHeaderBytes) / kStlFacetBytes);
  auto vertex = [](const uint8_t* at) {
    return Vec3f{common::GetF32(at), common::GetF32(at + 4), common::GetF32(at + 8)};
  };
  for (int64_t i = 0; i < std::min<int64_t>(count, builder.Summary.FacetsHeld); ++i) {
    const uint8_t* facet = data + kStlHeaderBytes + kStlFacetBytes * static_cast<size_t>(i);
    builder.Add(vertex(facet + 12), vertex(facet + 24), vertex(facet + 36));  // after the normal
  }
  return builder.Finish(mesh);
}

}  // namespace viewer
