#include "viewer/stl/stl_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/bytes.h"
#include "common/regular_file.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/gradient_ramp.h"
#include "viewer/scene/large_buffer.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/stl/distinct_positions.h"
#include "viewer/stl/plain_decimal.h"
#include "viewer/stl/shared_corners.h"
#include "viewer/stl/stl_format.h"
#include "viewer/threads/parallel.h"
#include "viewer/threads/worker_count.h"

namespace viewer {
namespace {

constexpr size_t kHeaderBytes = kStlHeaderBytes;
constexpr size_t kFacetBytes = kStlFacetBytes;

// Below these sizes one thread does it all: starting threads would cost more than they save.
constexpr size_t kFacetsPerBand = 50'000;
constexpr size_t kTextBytesPerBand = size_t{8} << 20;

// ---- What the loaders share: the extent of the model and the finished records ----

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Bounds and depth range over a band of facets. SetPointColors folds them in file order from the
// first point, where std::min and std::max keep the value they hold when the next compares equal
// (-0 after +0); folding from infinities band by band and merging in band order gives the same
// values. (A NaN would not, but a mesh with one is made again once its facet is dropped.)
struct Extent {
  ModelBounds Box{kInfinity, -kInfinity, kInfinity, -kInfinity, kInfinity, -kInfinity};
  float DepthMax = -kInfinity, DepthMin = kInfinity;

  [[gnu::always_inline]] void Add(const Vec3f& v) {
    Box.MinX = std::min(Box.MinX, v.x), Box.MaxX = std::max(Box.MaxX, v.x);
    Box.MinY = std::min(Box.MinY, v.y), Box.MaxY = std::max(Box.MaxY, v.y);
    Box.MinZ = std::min(Box.MinZ, v.z), Box.MaxZ = std::max(Box.MaxZ, v.z);
  }
  [[gnu::always_inline]] void Add(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    Add(a), Add(b), Add(c);
    float depth = MeanDepth(a.z, b.z, c.z);
    DepthMax = std::max(DepthMax, depth), DepthMin = std::min(DepthMin, depth);
  }
  void Merge(const Extent& later) {
    Box.MinX = std::min(Box.MinX, later.Box.MinX), Box.MaxX = std::max(Box.MaxX, later.Box.MaxX);
    Box.MinY = std::min(Box.MinY, later.Box.MinY), Box.MaxY = std::max(Box.MaxY, later.Box.MaxY);
    Box.MinZ = std::min(Box.MinZ, later.Box.MinZ), Box.MaxZ = std::max(Box.MaxZ, later.Box.MaxZ);
    DepthMax = std::max(DepthMax, later.DepthMax), DepthMin = std::min(DepthMin, later.DepthMin);
  }
};

// The bounds and depth range of mesh from the band extents in band order. All 0 without facets.
void SetExtent(Mesh& mesh, size_t facets, const std::vector<Extent>& extents) {
  if (facets == 0) {
    mesh.Bounds = ModelBounds{};
    mesh.DepthMax = mesh.DepthMin = 0;
    return;
  }
  Extent total;
  for (const Extent& e : extents) total.Merge(e);
  mesh.Bounds = total.Box;
  mesh.DepthMax = total.DepthMax;
  mesh.DepthMin = total.DepthMin;
}

// The colour tables of a mesh whose bounds and depth range are set.
struct Ramps {
  explicit Ramps(const Mesh& mesh) : Point(mesh.Bounds.MaxZ, mesh.Bounds.MinZ), Depth(mesh.DepthMax, mesh.DepthMin) {}
  GradientTable Point, Depth;
};

// The triangle of a facet left out for a corner that is not Drawable holds this as its A until the
// facets after it move up.
constexpr int32_t kLeftOut = -1;

// A new mesh for facets facets, its triangles allocated but not written: each of them is
// constructed once, by the thread of its band (its pages are faulted in there too, so in parallel).
// Its points are made once their number is known. BlocksExt stays with the old mesh's. An STL
// file's y axis points up.
Mesh NewMesh(const Mesh& old, size_t facets) {
  Mesh mesh;
  mesh.BlocksExt = old.BlocksExt;
  mesh.YUp = true;
  mesh.Triangles = MeshTriangles(UnwrittenRun(0), UnwrittenRun(static_cast<std::ptrdiff_t>(1 + facets)));
  ::new (static_cast<void*>(mesh.Triangles.data())) MeshTriangle();  // the unused slot 0
  return mesh;
}

// Constructs the triangle of a facet whose corners are its band's corner numbers a, b and c.
inline void WriteTriangle(MeshTriangle* at, uint32_t a, uint32_t b, uint32_t c, float depth) {
  MeshTriangle t;
  t.A = static_cast<int32_t>(a), t.B = static_cast<int32_t>(b), t.C = static_cast<int32_t>(c);
  t.BuildDepth = depth;
  ::new (static_cast<void*>(at)) MeshTriangle(t);
}

inline void WriteLeftOut(MeshTriangle* at) {
  MeshTriangle t;
  t.A = kLeftOut;
  ::new (static_cast<void*>(at)) MeshTriangle(t);
}

// The points of a mesh would take more memory than can be had: the bytes the whole read needs.
struct MeshTooBig {
  uint64_t Needed;
};

// The bytes a read holds once its bands' corners are joined and its points made: the triangles
// and what else the reader kept (heldBytes), the entries and the join's two words for each, and
// the points.
uint64_t JoinedBytes(uint64_t heldBytes, uint64_t entries, uint64_t points) {
  return heldBytes + entries * (sizeof(CornerEntry) + 2 * sizeof(uint32_t)) + (points + 1) * sizeof(MeshPoint);
}

// Finishes a mesh whose triangles 1 to facets hold the corner numbers of their bands (or kLeftOut)
// and their BuildDepth, and whose bounds and depth range are set: joins the bands' corners (band b
// holds facets bandFacet[b] up to bandFacet[b + 1], cut at facets), makes the points, gives the
// triangles their points and gradient colours, and moves the facets after any left out up. Sets
// the counts of points. Throws MeshTooBig when the points do not fit beside heldBytes.
void FinishMesh(Mesh& built, std::vector<BandCorners>& corners, const std::vector<size_t>& bandFacet, size_t facets,
                int64_t leftOut, uint64_t heldBytes, const StlOptions& options) {
  const auto bands = static_cast<int32_t>(corners.size());
  std::vector<uint64_t> cornerStart(corners.size());
  uint64_t entries = 0;
  for (size_t b = 0; b < corners.size(); ++b) {
    cornerStart[b] = 3 * uint64_t{bandFacet[b]};
    entries += corners[b].Size();
  }
  const Ramps ramps(built);
  std::atomic<bool> negativeZero = false;
  JoinCorners(
      corners, cornerStart, 3 * uint64_t{facets}, bands,
      [&](size_t points) {
        const uint64_t needed = JoinedBytes(heldBytes, entries, points);
        const uint64_t pointBytes = (points + 1) * sizeof(MeshPoint);
        const int64_t available = options.MemoryLimitBytes >= 0 ? options.MemoryLimitBytes : AvailableMemoryBytes();
        if (available >= 0 && (options.MemoryLimitBytes >= 0 ? needed : pointBytes) > static_cast<uint64_t>(available))
          throw MeshTooBig{needed};
        built.Points = MeshPoints(UnwrittenRun(0), UnwrittenRun(static_cast<std::ptrdiff_t>(1 + points)));
        ::new (static_cast<void*>(built.Points.data())) MeshPoint();
      },
      [&](uint32_t number, const Vec3f& position) {
        MeshPoint p;
        p.Pos = p.Orig = position;
        p.GradientColor = ramps.Point(position.z);
        ::new (static_cast<void*>(built.Points.data() + number)) MeshPoint(p);
        if ((position.x == 0 && std::signbit(position.x)) || (position.y == 0 && std::signbit(position.y)) ||
            (position.z == 0 && std::signbit(position.z)))
          negativeZero.store(true, std::memory_order_relaxed);
      });
  RunSplit(bands, [&](int32_t b) {
    const BandCorners& band = corners[static_cast<size_t>(b)];
    MeshTriangle* triangles = built.Triangles.data() + 1;
    for (size_t i = bandFacet[static_cast<size_t>(b)], end = std::min(facets, bandFacet[static_cast<size_t>(b) + 1]);
         i < end; ++i) {
      MeshTriangle& t = triangles[i];
      if (t.A == kLeftOut) continue;
      t.A = static_cast<int32_t>(band.At(static_cast<uint32_t>(t.A)).Tag);
      t.B = static_cast<int32_t>(band.At(static_cast<uint32_t>(t.B)).Tag);
      t.C = static_cast<int32_t>(band.At(static_cast<uint32_t>(t.C)).Tag);
      t.GradientColor = ramps.Depth(t.BuildDepth);
    }
  });
  corners.clear();
  if (leftOut > 0) {
    size_t kept = 0;
    for (size_t i = 1; i <= facets; ++i) {
      if (built.Triangles[i].A != kLeftOut) built.Triangles[++kept] = built.Triangles[i];
    }
    built.Triangles.resize(kept + 1);
  }
  const size_t points = built.Points.size() - 1;
  // The count of distinct points compares positions as floats, where +0 equals -0: the same as the
  // points unless one of them has a -0.
  built.UniquePointCount = negativeZero ? CountDistinctPositions(points, static_cast<unsigned>(std::max(bands, 1)),
                                                                 [&](size_t i) { return built.Points[i + 1].Pos; })
                                        : static_cast<int64_t>(points);
  built.TotalPointCount = 3 * TriangleCount(built);
}

Vec3f VertexAt(const uint8_t* at) { return {common::GetF32(at), common::GetF32(at + 4), common::GetF32(at + 8)}; }

// The facet records of a binary file, in memory or read from the file in pieces by each band, so
// the file is never held whole.
class FacetSource {
 public:
  explicit FacetSource(const uint8_t* records) : records_(records) {}
  explicit FacetSource(const common::RegularFile& file) : file_(&file) {}

  // Calls visit(records, first, count) for facets [from, to) in pieces; returns the facets visited,
  // fewer when the file ends sooner.
  template <typename Visit>
  size_t ForEachPiece(size_t from, size_t to, const Visit& visit) const {
    if (file_ == nullptr) {
      if (from < to) visit(records_ + kFacetBytes * from, from, to - from);
      return to - from;
    }
    constexpr size_t pieceFacets = 1024;  // 50 KB: stays in the cache while it is used
    std::vector<uint8_t> piece(kFacetBytes * std::min(pieceFacets, to - from));
    for (size_t at = from; at < to;) {
      size_t want = std::min(pieceFacets, to - at);
      size_t got = file_->ReadAt(kHeaderBytes + kFacetBytes * at, piece.data(), kFacetBytes * want) / kFacetBytes;
      if (got > 0) visit(piece.data(), at, got);
      at += got;
      if (got < want) return at - from;
    }
    return to - from;
  }

 private:
  const uint8_t* records_ = nullptr;
  const common::RegularFile* file_ = nullptr;
};

// The mesh of the first facets facet records of source, read in one pass, each band of facets on
// its own thread: every facet's triangle is written with its band's numbers of its corners, and
// the extent is measured; then the bands' corners are joined (FinishMesh). A file that becomes
// shorter while it is read keeps the whole facets before the first gap. Returns the facets read
// and sets leftOut to those left out for a corner that is not Drawable.
size_t BinaryInto(const FacetSource& source, size_t facets, const StlOptions& options, Mesh& mesh, int64_t& leftOut) {
  const auto bands = static_cast<unsigned>(WorkersFor(facets, kFacetsPerBand, static_cast<int32_t>(options.Threads)));
  Mesh built = NewMesh(mesh, facets);
  const int partitionBits = PartitionBitsFor(facets);
  std::vector<BandCorners> corners;
  for (unsigned b = 0; b < bands; ++b) corners.emplace_back(partitionBits);
  std::vector<Extent> extents(bands);
  std::vector<size_t> seen(bands, 0);
  std::vector<int64_t> skipped(bands, 0);
  std::vector<size_t> bandFacet(bands + 1);
  for (unsigned b = 0; b <= bands; ++b)
    bandFacet[b] = ShareBegin(facets, static_cast<int32_t>(b), static_cast<int32_t>(bands));
  RunSplit(static_cast<int32_t>(bands), [&](int32_t w) {
    const auto b = static_cast<size_t>(w);
    Extent& extent = extents[b];
    BandCorners& band = corners[b];
    const size_t from = bandFacet[b];
    MeshTriangle* triangles = built.Triangles.data() + 1;
    seen[b] = source.ForEachPiece(from, bandFacet[b + 1], [&](const uint8_t* records, size_t at, size_t count) {
      for (size_t i = 0; i < count; ++i) {
        const uint8_t* facet = records + kFacetBytes * i;
        const Vec3f a = VertexAt(facet + 12), v = VertexAt(facet + 24), c = VertexAt(facet + 36);
        MeshTriangle* t = triangles + at + i;
        if (!DrawableFacet(a, v, c)) {
          WriteLeftOut(t);
          ++skipped[b];
          continue;
        }
        extent.Add(a, v, c);
        const auto corner = static_cast<uint32_t>(3 * (at + i - from));
        const uint32_t ia = band.Add(a, corner), iv = band.Add(v, corner + 1), ic = band.Add(c, corner + 2);
        WriteTriangle(t, ia, iv, ic, MeanDepth(a.z, v.z, c.z));
      }
    });
  });
  // A band that read less than its share met the end of the file: the facets after its last are gone.
  for (unsigned b = 0; b < bands; ++b) {
    if (seen[b] < bandFacet[b + 1] - bandFacet[b]) {
      facets = bandFacet[b] + seen[b];
      for (unsigned later = b + 1; later < bands; ++later) {
        corners[later] = BandCorners(partitionBits);
        extents[later] = Extent{};
        skipped[later] = 0;
      }
      built.Triangles.resize(facets + 1);
      break;
    }
  }
  leftOut = 0;
  for (int64_t n : skipped) leftOut += n;
  SetExtent(built, facets - static_cast<size_t>(leftOut), extents);
  FinishMesh(built, corners, bandFacet, facets, leftOut, (facets + 1) * sizeof(MeshTriangle), options);
  mesh = std::move(built);
  return facets;
}

// ---- ASCII ----

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the eight bytes at at spell "endfacet" in any letter case: OR 0x20 maps exactly the
// upper-case letters to their lower-case ones, and nothing else to a lower-case letter.
bool IsEndFacetAt(const char* at) {
  constexpr uint64_t word = 0x74656361'6664'6e65ull;  // "endfacet", first byte lowest
  return (plain_decimal::Load8(at) | 0x2020202020202020ull) == word;
}

// The scanners of the text read up to this many bytes past the end of the piece they work on. The
// piece is held in a buffer of the reader's own with a LF right after it, so its last line always
// ends with a LF, and a scan stops there at the latest: the bytes after it are never taken in.
constexpr size_t kPadBytes = 128;

// Which bytes are separators: blanks, tabs and CR separate the pieces of a line; LF ends it.
constexpr uint64_t Bytes(char c) { return 0x0101010101010101ull * static_cast<unsigned char>(c); }

// High bit set in every byte of word that is zero, exactly.
inline uint64_t ZeroBytes(uint64_t word) {
  return ~(((word & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | word) & 0x8080808080808080ull;
}

// High bit set in every byte of word that is a blank, tab or CR (with lf, or a LF).
inline uint64_t SeparatorBytes(uint64_t word, bool lf) {
  uint64_t flags = ZeroBytes(word ^ Bytes(' ')) | ZeroBytes(word ^ Bytes('\t')) | ZeroBytes(word ^ Bytes('\r'));
  return lf ? flags | ZeroBytes(word ^ Bytes('\n')) : flags;
}

// The first character at or after c that is not a blank, tab or CR (a LF at the latest).
const char* SkipBlanks(const char* c) {
  while (true) {
    uint64_t other = ~SeparatorBytes(plain_decimal::Load8(c), false) & 0x8080808080808080ull;
    if (other != 0) return c + std::countr_zero(other) / 8;
    c += 8;
  }
}

// The end of the piece at c: the first blank, tab, CR or LF.
const char* PieceEnd(const char* c) {
  while (true) {
    uint64_t separators = SeparatorBytes(plain_decimal::Load8(c), true);
    if (separators != 0) return c + std::countr_zero(separators) / 8;
    c += 8;
  }
}

#if defined(__SSE2__)
inline __m128i Load16(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The byte mask classify gives for each 16 bytes of the 64 at at, as 64 bits (bit i for at[i]);
// written out, not looped, so that the shifts are constants.
template <typename Classify>
uint64_t Mask64(const char* at, const Classify& classify) {
  auto part = [&](int q) { return uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(classify(at + 16 * q)))}; };
  return part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
}
#endif

// The LFs of a piece of text as bits (bit i % 64 of word i / 64 for the byte at begin + i), found
// 64 bytes at a time, with the "endfacet" words that start in it counted on the way.
class LineEnds {
 public:
  // For the text [begin, end] (its closing LF included); the words that start before countEnd
  // are added to endFacets. A word never spans a line end, so those are the words of the lines
  // before countEnd when it is a line start.
  void Scan(const char* begin, const char* end, const char* countEnd, uint64_t& endFacets) {
    begin_ = begin;
    size_t blocks = static_cast<size_t>(end - begin) / 64 + 1;
    bits_.resize(blocks);
    auto countLimit = static_cast<size_t>(countEnd - begin);
    for (size_t k = 0; k < blocks; ++k) {
      const char* block = begin + 64 * k;
      uint64_t lineEnds = 0, candidates = 0;
#if defined(__SSE2__)
      // An LF, or an 'e' with a 't' seven places on (either case): only those candidates are
      // compared in full.
      const __m128i lf = _mm_set1_epi8('\n'), e = _mm_set1_epi8('e'), t = _mm_set1_epi8('t'),
                    fold = _mm_set1_epi8(0x20);
      lineEnds = Mask64(block, [&](const char* at) { return _mm_cmpeq_epi8(Load16(at), lf); });
      candidates = Mask64(block, [&](const char* at) {
        return _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(Load16(at), fold), e),
                             _mm_cmpeq_epi8(_mm_or_si128(Load16(at + 7), fold), t));
      });
#else
      for (int i = 0; i < 64; ++i) {
        lineEnds |= uint64_t{block[i] == '\n'} << i;
        candidates |= uint64_t{(block[i] | 0x20) == 'e' && (block[i + 7] | 0x20) == 't'} << i;
      }
#endif
      bits_[k] = lineEnds;
      if (64 * k + 64 > countLimit)
        candidates &= 64 * k >= countLimit ? 0 : ~uint64_t{0} >> (64 - (countLimit - 64 * k));
      while (candidates != 0) {
        endFacets += IsEndFacetAt(block + std::countr_zero(candidates));
        candidates &= candidates - 1;
      }
    }
  }

  // The first LF at or after c (the closing one at the latest).
  const char* Next(const char* c) const {
    auto i = static_cast<size_t>(c - begin_);
    size_t k = i / 64;
    uint64_t bits = bits_[k] & (~uint64_t{0} << (i % 64));
    while (bits == 0) bits = bits_[++k];
    return begin_ + 64 * k + std::countr_zero(bits);
  }

  // The ends of the count lines from c on, into ends; false when the text (whose closing LF is at
  // end) runs out first.
  template <size_t Count>
  bool NextLines(const char* c, const char* end, const char* (&ends)[Count]) const {
    auto i = static_cast<size_t>(c - begin_);
    size_t k = i / 64;
    uint64_t bits = bits_[k] & (~uint64_t{0} << (i % 64));
    for (size_t line = 0; line < Count; ++line) {
      while (bits == 0) bits = bits_[++k];
      ends[line] = begin_ + 64 * k + std::countr_zero(bits);
      bits &= bits - 1;
      if (ends[line] == end && line + 1 < Count) return false;
    }
    return true;
  }

 private:
  const char* begin_ = nullptr;
  std::vector<uint64_t> bits_;
};

// The general reader of a number at the start of a piece, for the forms ReadPlainDecimal leaves:
// exponents beyond its range, long digit runs, "inf", "nan" and "nan(...)". Anything after the
// number is ignored, and a piece without one reads 0. stop is where the number ends.
float GeneralNumber(const char* first, const char* last, const char*& stop) {
  float value = 0;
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

// Bit i set where line[i] is a blank, tab, CR or LF, for the 64 bytes at line.
uint64_t SeparatorBits(const char* line) {
  uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'),
                lf = _mm_set1_epi8('\n');
  bits = Mask64(line, [&](const char* at) {
    __m128i x = Load16(at);
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(x, tab)),
                        _mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)));
  });
#else
  for (int i = 0; i < 64; ++i)
    bits |= uint64_t{line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'} << i;
#endif
  return bits;
}

// The number of a vertex-line piece that ReadPlainDecimal leaves, for the general reader.
float GeneralPiece(const char* piece, const char* lineEnd) {
  const char* stop = piece;
  return GeneralNumber(piece, lineEnd, stop);
}

// Reads the vertex line [line, lineEnd): its pieces 2, 3 and 4 are x, y and z (a missing piece
// reads 0), the pieces being separated by runs of blanks, tabs and CR. A number stops at the first
// character that cannot continue it; the rest of its piece is ignored. Returns false for a blank
// line (nothing but separators), which is no vertex line.
//
// The pieces of a line shorter than 64 bytes are found at once from the bits of its separators, so
// its three numbers are read independently of each other, and the processor reads them at the
// same time.
[[gnu::always_inline]] inline bool ReadVertexLine(const char* line, const char* lineEnd, Vec3f& vertex) {
  float values[3] = {0, 0, 0};
  bool filled;
  auto length = static_cast<size_t>(lineEnd - line);
  if (length < 64) {
    uint64_t separators = SeparatorBits(line) | ~uint64_t{0} << length;
    uint64_t starts = ~separators & (separators << 1 | 1);
    filled = starts != 0;
    starts &= starts - 1;  // the keyword
    for (float& value : values) {
      if (starts == 0) break;
      int start = std::countr_zero(starts);
      starts &= starts - 1;
      const char* piece = line + start;
      auto pieceLength = static_cast<size_t>(std::countr_zero(separators >> start));
      const char* stop;
      if (!ReadExponentForm(piece, pieceLength, value) && !ReadPlainDecimal(piece, value, stop)) {
        value = GeneralPiece(piece, lineEnd);
      }
    }
  } else {
    const char* c = SkipBlanks(line);
    filled = c != lineEnd;
    c = PieceEnd(c);  // the keyword
    for (float& value : values) {
      c = SkipBlanks(c);
      if (c == lineEnd) break;
      const char* piece = c;
      const char* stop;
      if (ReadPlainDecimal(piece, value, stop)) {
        c = PieceEnd(stop);
      } else {
        c = PieceEnd(piece);
        value = GeneralPiece(piece, lineEnd);
      }
    }
  }
  vertex = {values[0], values[1], values[2]};
  return filled;
}

// No ASCII STL file has lines near this long; a text that does (gigabytes without a line end) is
// refused rather than held whole.
constexpr size_t kLongestLine = size_t{16} << 20;
struct LineTooLong {};

// The text of an ASCII file, in memory or read from the file, handed out in pieces of whole lines
// (the last piece of the text may end without a LF) in a buffer that has a LF after each piece and
// kPadBytes readable bytes past it. The text is never held whole.
class TextSource {
 public:
  explicit TextSource(std::string_view text) : text_(text), size_(text.size()) {}
  explicit TextSource(const common::RegularFile& file) : file_(&file), size_(file.Size()) {}

  uint64_t Size() const { return size_; }

  // Calls visit(begin, end, offset) with the whole lines of the text from offset from on, up to
  // offset to (a line end or the end of the text), read pieceBytes at a time, until visit returns
  // false; offset is that of begin in the text, and *end is a LF of the buffer's.
  template <typename Visit>
  void ReadLines(uint64_t from, uint64_t to, size_t pieceBytes, const Visit& visit) const {
    to = std::min(to, size_);
    if (from >= to) return;
    size_t room = static_cast<size_t>(std::min<uint64_t>(to - from, pieceBytes));
    std::vector<char> buffer(room + kPadBytes);
    size_t held = 0;
    uint64_t next = from;
    while (true) {
      if (held == room) {  // a line longer than the buffer
        if (room >= kLongestLine) throw LineTooLong{};
        room *= 2;
        buffer.resize(room + kPadBytes);
      }
      size_t want = static_cast<size_t>(std::min<uint64_t>(room - held, to - next));
      size_t got = want == 0 ? 0 : ReadAt(next, buffer.data() + held, want);
      next += got;
      held += got;
      bool last = got == 0;
      char* begin = buffer.data();
      char* cut = begin + held;
      if (!last) {
        while (cut > begin && cut[-1] != '\n') --cut;
        if (cut == begin) continue;  // no line end yet: read more
      }
      if (cut > begin) {
        char kept = *cut;
        *cut = '\n';
        bool more = visit(static_cast<const char*>(begin), static_cast<const char*>(cut), next - held);
        *cut = kept;
        if (!more) return;
      }
      if (last) return;
      held = static_cast<size_t>(begin + held - cut);
      std::memmove(begin, cut, held);
    }
  }

  // The start of the first line at or after offset at (the end of the text when there is none).
  uint64_t LineStartFrom(uint64_t at) const {
    if (at == 0 || at >= size_) return std::min(at, size_);
    if (file_ == nullptr) {
      const void* found = std::memchr(text_.data() + at - 1, '\n', static_cast<size_t>(size_ - at + 1));
      return found ? static_cast<uint64_t>(static_cast<const char*>(found) - text_.data()) + 1 : size_;
    }
    char piece[4096];
    for (uint64_t offset = at - 1; offset < size_;) {
      size_t got = file_->ReadAt(offset, piece, sizeof piece);
      if (got == 0) break;
      if (const void* found = std::memchr(piece, '\n', got))
        return offset + static_cast<uint64_t>(static_cast<const char*>(found) - piece) + 1;
      offset += got;
    }
    return size_;
  }

  // Reads up to bytes at offset into into; the bytes read, fewer at the end.
  size_t ReadAt(uint64_t offset, char* into, size_t bytes) const {
    if (file_ != nullptr) return file_->ReadAt(offset, into, bytes);
    if (offset >= size_) return 0;
    size_t count = static_cast<size_t>(std::min<uint64_t>(bytes, size_ - offset));
    std::memcpy(into, text_.data() + offset, count);
    return count;
  }

 private:
  std::string_view text_;
  const common::RegularFile* file_ = nullptr;
  uint64_t size_;
};

// The text is read in pieces of this size: they and their line bits stay in the cache while they
// are scanned.
constexpr size_t kTextPieceBytes = size_t{256} << 10;

// The corners of the facets a band reads as its BandCorners numbers them, three for each (kLeftOut
// first for a facet left out), in chunks taken as the facets come.
class FacetCorners {
 public:
  [[gnu::always_inline]] void Add(uint32_t a, uint32_t b, uint32_t c) {
    if (size_ % kChunkFacets == 0) chunks_.emplace_back(new uint32_t[3 * kChunkFacets]);
    uint32_t* at = chunks_.back().get() + 3 * (size_ % kChunkFacets);
    at[0] = a, at[1] = b, at[2] = c;
    ++size_;
  }
  size_t size() const { return size_; }
  const uint32_t* operator[](size_t facet) const {
    return chunks_[facet / kChunkFacets].get() + 3 * (facet % kChunkFacets);
  }

 private:
  static constexpr size_t kChunkFacets = size_t{1} << 16;  // 768 KB
  std::vector<std::unique_ptr<uint32_t[]>> chunks_;
  size_t size_ = 0;
};

// What one band of an ASCII text gives: its lines and "endfacet" words, and the facets that begin
// on its lines, read by the line structure from the role its first line was taken to have.
struct AsciiBand {
  int FirstRole = 0;       // 0 to 6, the first line's place in its facet; 7 for the "solid" line
  uint64_t Lines = 0;      // lines that begin in the band
  uint64_t EndFacets = 0;  // "endfacet" words on them
  size_t Facets = 0;       // facets read
  BandCorners Corners;     // their distinct corners
  FacetCorners Ids;        // each facet's corners
  int64_t LeftOut = 0;     // facets left out for a corner that is not Drawable
  Extent Box;              // of the facets kept

  // A facet read, its corners c. Past the most facets a mesh can hold only the facets are counted:
  // the file is refused.
  [[gnu::always_inline]] void AddFacet(const Vec3f (&c)[3]) {
    if (Facets < kStlMostFacets) {
      if (!DrawableFacet(c[0], c[1], c[2])) {
        Ids.Add(static_cast<uint32_t>(kLeftOut), 0, 0);
        ++LeftOut;
      } else {
        Box.Add(c[0], c[1], c[2]);
        const auto corner = static_cast<uint32_t>(3 * Facets);
        const uint32_t a = Corners.Add(c[0], corner), b = Corners.Add(c[1], corner + 1),
                       d = Corners.Add(c[2], corner + 2);
        Ids.Add(a, b, d);
      }
    }
    ++Facets;
  }
};

// Whether the line [begin, end) (end at its LF) surely holds more than blanks, tabs and CR: its last
// byte, or the one before a closing CR, is none of them. A line that fails is looked at in full.
[[gnu::always_inline]] inline bool SurelyFilled(const char* begin, const char* end) {
  if (end > begin && end[-1] == '\r') --end;
  return end > begin && !IsStlBlank(end[-1]);
}

// Reads band [from, to) of text, whose first line that is not blank has role firstRole; the last
// facet begun in the band is read on past its end. Blank lines have no role: they are skipped.
void ReadAsciiBand(const TextSource& text, uint64_t from, uint64_t to, int firstRole, int partitionBits,
                   AsciiBand& band) {
  band = AsciiBand{};
  band.Corners = BandCorners(partitionBits);
  band.FirstRole = firstRole;
  int role = firstRole;
  bool own = false;  // whether the facet of the current line began in this band
  Vec3f corners[3];
  LineEnds lineEnds;
  text.ReadLines(from, text.Size(), kTextPieceBytes, [&](const char* c, const char* end, uint64_t offset) {
    // The lines before bandEnd are the band's own.
    const char* bandEnd = to <= offset ? c : to - offset >= static_cast<uint64_t>(end - c) ? end : c + (to - offset);
    lineEnds.Scan(c, end, bandEnd, band.EndFacets);
    while (c < end) {
      // The usual case: a whole facet of the band's own, its seven lines in this piece.
      const char* ends[7];
      // A blank line among them (the vertex lines say so as they are read) leaves it to the line by
      // line reading below. The tests of a group are all made, with no branch between them (as ints:
      // clang warns on & of bools).
      if (role == 0 && lineEnds.NextLines(c, end, ends) && ends[5] + 1 < bandEnd &&
          (int{SurelyFilled(c, ends[0])} & int{SurelyFilled(ends[0] + 1, ends[1])} &
           int{SurelyFilled(ends[4] + 1, ends[5])} & int{SurelyFilled(ends[5] + 1, ends[6])}) != 0 &&
          (int{ReadVertexLine(ends[1] + 1, ends[2], corners[0])} &
           int{ReadVertexLine(ends[2] + 1, ends[3], corners[1])} &
           int{ReadVertexLine(ends[3] + 1, ends[4], corners[2])}) != 0) {
        band.AddFacet(corners);
        band.Lines += 7;
        own = true;
        c = ends[6] + 1;
        continue;
      }
      bool inside = c < bandEnd;
      if (!inside && !(own && role >= 1 && role <= 4)) return false;  // nothing more of its own to read
      const char* lineEnd = lineEnds.Next(c);
      if (SkipBlanks(c) == lineEnd) {
        c = lineEnd + 1;
        continue;
      }
      band.Lines += inside;
      if (role == 0) own = true;
      if (own && role >= 2 && role <= 4) {
        ReadVertexLine(c, lineEnd, corners[role - 2]);
        if (role == 4) band.AddFacet(corners);
      }
      role = role >= 6 ? 0 : role + 1;
      c = lineEnd + 1;
    }
    return true;
  });
}

// The role of the first line of the band at from that is not blank, guessed from its first lines:
// the one that starts with the word "facet" begins a facet. Only a guess: the line count says
// whether it was right.
int GuessRole(const TextSource& text, uint64_t from) {
  int guess = 0;
  text.ReadLines(from, text.Size(), 16384, [&](const char* c, const char* end, uint64_t) {
    for (int line = 0; c < end && line < 14; ++line) {
      const char* word = SkipBlanks(c);
      if (*word == '\n') {  // a blank line: no role
        c = word + 1;
        --line;
        continue;
      }
      const char* wordEnd = PieceEnd(word);
      if (wordEnd - word == 5 && std::equal(word, wordEnd, "facet", [](char a, char b) { return Lower(a) == b; })) {
        guess = (7 - line % 7) % 7;
        return false;
      }
      c = static_cast<const char*>(std::memchr(wordEnd, '\n', static_cast<size_t>(end - wordEnd) + 1)) + 1;
    }
    return false;
  });
  return guess;
}

// Whether the first line of text that is not blank starts with "solid", read a piece at a time: the
// file may hold gigabytes of blanks or of anything without a line end.
bool StartsWithSolidLine(const TextSource& text) {
  char piece[4096];
  for (uint64_t at = 0;;) {
    size_t got = text.ReadAt(at, piece, sizeof piece);
    if (got == 0) return false;
    size_t i = 0;
    while (i < got && (IsStlBlank(piece[i]) || piece[i] == '\n')) ++i;
    if (i < got) {
      char word[5];
      return StartsWithSolid(std::string_view(word, text.ReadAt(at + i, word, sizeof word)));
    }
    at += got;
  }
}

// Reads an ASCII STL text in bands of whole lines. Line 0 is the "solid" line; from line 1 on every
// seven lines are a facet (facet, outer loop, three vertex lines, end loop, endfacet), read by this
// line structure alone. N, the number of "endfacet" words in the whole text, says how many of the
// facets count: a text that ends inside a facet keeps the facets read completely.
//
// Every band reads its lines at the same time, each from the place in a facet its first line
// seems to have; once all have counted their lines, a band whose guess was wrong (never in a file
// written facet by facet) is read again from the right place. Each band keeps the corners of the
// facets that begin in it, then the records are written from those, band by band.
common::Result<StlSummary> AsciiInto(const TextSource& text, const StlOptions& options, Mesh& mesh) {
  const unsigned requestedBands = options.Threads;
  if (!StartsWithSolidLine(text)) {
    char head[kHeaderBytes];
    return common::Fail(NotSolidReason(std::string_view(head, text.ReadAt(0, head, sizeof head)), text.Size()));
  }

  unsigned bands = WorkersFor(static_cast<size_t>(text.Size()), kTextBytesPerBand, requestedBands);
  std::vector<uint64_t> bandStart(bands + 1);
  for (unsigned b = 0; b <= bands; ++b) {
    bandStart[b] =
        b == bands ? text.Size() : text.LineStartFrom(ShareBegin(static_cast<size_t>(text.Size()), b, bands));
    if (b > 0) bandStart[b] = std::max(bandStart[b], bandStart[b - 1]);
  }
  std::vector<AsciiBand> read(bands);
  // Every band's corners are scattered over the same partitions when they are joined; a facet
  // written tightly takes about 130 bytes, and a real model has about half a point a facet.
  const int partitionBits = PartitionBitsFor(static_cast<size_t>(text.Size() / 256));
  RunSplit(bands, [&](unsigned b) {
    int role = b == 0 ? 7 : bandStart[b] < bandStart[b + 1] ? GuessRole(text, bandStart[b]) : 0;
    ReadAsciiBand(text, bandStart[b], bandStart[b + 1], role, partitionBits, read[b]);
  });
  // firstLine[b]: the number of the first line of band b, which gives its true role.
  std::vector<uint64_t> firstLine(bands + 1, 0);
  for (unsigned b = 0; b < bands; ++b) firstLine[b + 1] = firstLine[b] + read[b].Lines;
  auto roleOf = [](uint64_t line) { return line == 0 ? 7 : static_cast<int>((line - 1) % 7); };
  std::vector<unsigned> wrong;
  for (unsigned b = 0; b < bands; ++b) {
    if (read[b].FirstRole != roleOf(firstLine[b]) && read[b].Lines > 0) wrong.push_back(b);
  }
  if (!wrong.empty())
    RunSplit(static_cast<unsigned>(wrong.size()), [&](unsigned w) {
      unsigned b = wrong[w];
      ReadAsciiBand(text, bandStart[b], bandStart[b + 1], roleOf(firstLine[b]), partitionBits, read[b]);
    });
  // The facets of band b are numbered from bandFacet[b] (facet k begins on line 1 + 7k).
  std::vector<size_t> bandFacet(bands + 1, 0);
  uint64_t endFacets = 0;
  for (unsigned b = 0; b < bands; ++b) {
    bandFacet[b + 1] = bandFacet[b] + read[b].Facets;
    endFacets += read[b].EndFacets;
  }
  const size_t facets = static_cast<size_t>(std::min<uint64_t>(bandFacet[bands], endFacets));
  if (common::Status fits = CheckStlMemory(text.Size(), facets, true, options); !fits)
    return common::Fail(fits.Reason());
  // A band cut by N keeps the facets that count: its corners are joined again from those.
  for (unsigned b = 0; b < bands; ++b) {
    AsciiBand& band = read[b];
    if (bandFacet[b + 1] <= facets) continue;
    const size_t keep = facets > bandFacet[b] ? facets - bandFacet[b] : 0;
    AsciiBand kept;
    kept.Corners = BandCorners(partitionBits);
    for (size_t i = 0; i < keep; ++i) {
      const uint32_t* ids = band.Ids[i];
      if (ids[0] == static_cast<uint32_t>(kLeftOut)) {
        kept.Ids.Add(ids[0], 0, 0);
        ++kept.LeftOut;
      } else {
        const Vec3f c[3] = {band.Corners.PositionAt(ids[0]), band.Corners.PositionAt(ids[1]),
                            band.Corners.PositionAt(ids[2])};
        kept.AddFacet(c);
      }
      kept.Facets = i + 1;
    }
    band = std::move(kept);
  }
  std::vector<Extent> extents(bands);
  int64_t leftOut = 0;
  for (unsigned b = 0; b < bands; ++b) extents[b] = read[b].Box, leftOut += read[b].LeftOut;

  Mesh built = NewMesh(mesh, facets);
  SetExtent(built, facets - static_cast<size_t>(leftOut), extents);
  std::vector<BandCorners> corners(bands);
  RunSplit(bands, [&](unsigned b) {
    AsciiBand& band = read[b];
    MeshTriangle* triangles = built.Triangles.data() + 1;
    for (size_t i = bandFacet[b], end = std::min(facets, bandFacet[b + 1]); i < end; ++i) {
      const uint32_t* ids = band.Ids[i - bandFacet[b]];
      if (ids[0] == static_cast<uint32_t>(kLeftOut)) {
        WriteLeftOut(triangles + i);
        continue;
      }
      const float depth = MeanDepth(band.Corners.PositionAt(ids[0]).z, band.Corners.PositionAt(ids[1]).z,
                                    band.Corners.PositionAt(ids[2]).z);
      WriteTriangle(triangles + i, ids[0], ids[1], ids[2], depth);
    }
    band.Ids = FacetCorners();
    corners[b] = std::move(band.Corners);
  });
  StlSummary summary;
  summary.Ascii = true;
  summary.FileBytes = text.Size();
  summary.FacetsPromised = static_cast<int64_t>(endFacets);
  summary.FacetsHeld = static_cast<int64_t>(facets);
  summary.FacetsSkipped = leftOut;
  try {
    FinishMesh(built, corners, bandFacet, facets, leftOut, (facets + 1) * sizeof(MeshTriangle), options);
  } catch (const MeshTooBig& big) {
    return common::Fail(StlMemoryReason(text.Size(), facets, big.Needed, options));
  }
  mesh = std::move(built);
  return summary;
}

common::Result<StlSummary> BinaryInto(const FacetSource& source, uint64_t fileBytes, const uint8_t* header,
                                      const StlOptions& options, Mesh& mesh) {
  if (fileBytes < kHeaderBytes) return common::Fail(ShorterThanHeaderReason(fileBytes));
  if (fileBytes > kStlLargestBinaryBytes) return common::Fail(TooLongForBinaryReason(fileBytes));
  const int32_t count = common::GetI32(header + 80);
  if (count < 0) return common::Fail(NegativeCountReason(count));
  StlSummary summary;
  summary.FileBytes = fileBytes;
  summary.FacetsPromised = count;
  summary.FacetsHeld = static_cast<int64_t>((fileBytes - kHeaderBytes) / kFacetBytes);
  const size_t facets = static_cast<size_t>(std::min(summary.FacetsPromised, summary.FacetsHeld));
  if (common::Status fits = CheckStlMemory(fileBytes, facets, false, options); !fits)
    return common::Fail(fits.Reason());
  try {
    const size_t read = BinaryInto(source, facets, options, mesh, summary.FacetsSkipped);
    if (read < facets) summary.FacetsHeld = static_cast<int64_t>(read);  // the file became shorter meanwhile
  } catch (const MeshTooBig& big) {
    return common::Fail(StlMemoryReason(fileBytes, facets, big.Needed, options));
  }
  return summary;
}

// A read that runs out of memory or meets an absurd line leaves the mesh as it was, like a file that
// cannot be read.
template <typename Read>
common::Result<StlSummary> Guarded(uint64_t fileBytes, Read read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return common::Fail(OutOfMemoryReason(fileBytes));
  } catch (const std::length_error&) {
    return common::Fail(OutOfMemoryReason(fileBytes));
  } catch (const LineTooLong&) {
    return common::Fail("not an ASCII STL file: a line is longer than " + common::ByteCountText(kLongestLine));
  }
}

// The reason of a failed load, with the file's name before it.
common::Result<StlSummary> Named(const std::string& fileName, common::Result<StlSummary> result) {
  if (result) return result;
  return common::Fail(fileName + ": " + result.Reason());
}

}  // namespace

common::Result<StlSummary> ParseSTLB(std::string_view bytes, Mesh& mesh, const StlOptions& options) {
  return Guarded(bytes.size(), [&] {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return BinaryInto(FacetSource(data + kHeaderBytes), bytes.size(), data, options, mesh);
  });
}

common::Result<StlSummary> LoadSTLB(const std::string& fileName, Mesh& mesh, const StlOptions& options) {
  common::Result<common::RegularFile> file = common::RegularFile::Open(fileName);
  if (!file) return common::Fail(file.Reason());
  uint8_t header[kHeaderBytes] = {};
  bool failed = false;
  const size_t got = file->ReadAt(0, header, kHeaderBytes, &failed);
  if (failed) return common::Fail(fileName + ": cannot be read");
  // A file that became shorter than its header since it was opened is as short as what was read.
  const uint64_t bytes = got < kHeaderBytes ? got : file->Size();
  return Named(fileName, Guarded(bytes, [&] { return BinaryInto(FacetSource(*file), bytes, header, options, mesh); }));
}

common::Result<StlSummary> ParseSTLA(std::string_view text, Mesh& mesh, const StlOptions& options) {
  return Guarded(text.size(), [&] { return AsciiInto(TextSource(text), options, mesh); });
}

common::Result<StlSummary> LoadSTLA(const std::string& fileName, Mesh& mesh, const StlOptions& options) {
  common::Result<common::RegularFile> file = common::RegularFile::Open(fileName);
  if (!file) return common::Fail(file.Reason());
  return Named(fileName, Guarded(file->Size(), [&] { return AsciiInto(TextSource(*file), options, mesh); }));
}

common::Result<StlSummary> LoadSTL(const std::string& fileName, Mesh& mesh, const StlOptions& options) {
  common::Result<common::RegularFile> file = common::RegularFile::Open(fileName);
  if (!file) return common::Fail(file.Reason());
  char head[512];
  const size_t got = file->ReadAt(0, head, sizeof head);
  const bool ascii = LooksLikeAsciiStl(std::string_view(head, got), file->Size());
  return ascii ? LoadSTLA(fileName, mesh, options) : LoadSTLB(fileName, mesh, options);
}

}  // namespace viewer
