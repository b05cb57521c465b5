#include "viewer/stl/stl_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include <sys/stat.h>

#include "common/bytes.h"
#include "common/regular_file.h"
#include "common/temp_folder_test.h"
#include "viewer/scene/corner_join_test.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/sphere.h"
#include "viewer/stl/plain_stl_reader.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// A binary STL of the given facets with the facet count written in its header.
std::string BinaryStl(const std::vector<std::array<Vec3f, 3>>& facets, int32_t count) {
  std::string bytes(84 + 50 * facets.size(), '\0');
  auto* data = reinterpret_cast<uint8_t*>(bytes.data());
  common::PutI32(data + 80, count);
  for (size_t i = 0; i < facets.size(); ++i) {
    uint8_t* at = data + 84 + 50 * i;
    common::PutF32(at, 9.0f);  // a normal the reader must ignore
    for (int v = 0; v < 3; ++v) {
      common::PutF32(at + 12 + 12 * v, facets[i][v].x);
      common::PutF32(at + 16 + 12 * v, facets[i][v].y);
      common::PutF32(at + 20 + 12 * v, facets[i][v].z);
    }
  }
  return bytes;
}

const std::vector<std::array<Vec3f, 3>> TwoFacets = {
    {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
    {{{0, 0, 2}, {0, 1, 2}, {1, 0, 2}}},
};

std::string AsciiStl(const std::vector<std::array<Vec3f, 3>>& facets, int style, uint32_t seed);

// Corner k (0 to 2) of triangle t.
const Vec3f& CornerOf(const Mesh& mesh, size_t t, int k) {
  const MeshTriangle& triangle = mesh.Triangles[t];
  return mesh.Points[static_cast<size_t>(k == 0 ? triangle.A : k == 1 ? triangle.B : triangle.C)].Pos;
}

Mesh SphereMesh() {
  Mesh mesh;
  CreateSphere(mesh);
  return mesh;
}

class StlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = common::testing::MakeTempFolder("stl_reader_test_");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path folder;
};

TEST_F(StlFileTest, BinaryFacetsAndColours) {
  Mesh mesh = SphereMesh();
  mesh.BlocksExt = 5;
  ASSERT_TRUE(LoadSTLB(Write("two.stlb", BinaryStl(TwoFacets, 2)), mesh));
  ASSERT_EQ(PointCount(mesh), 6);
  ASSERT_EQ(TriangleCount(mesh), 2);
  EXPECT_EQ(mesh.BlocksExt, 5);  // belongs to the last scene
  EXPECT_EQ(mesh.Points[5].Orig, (Vec3f{0, 1, 2}));
  EXPECT_EQ(mesh.Points[5].Pos, (Vec3f{0, 1, 2}));
  EXPECT_EQ(mesh.Triangles[2].A, 4);
  EXPECT_EQ(mesh.Triangles[2].C, 6);
  EXPECT_EQ(mesh.Points[1].GradientColor, 0xFF0000);  // lowest blue
  EXPECT_EQ(mesh.Points[4].GradientColor, 0x0000FF);  // highest red
  EXPECT_EQ(mesh.Triangles[2].BuildDepth, 2.0f);
  EXPECT_EQ(mesh.Bounds.MaxZ, 2.0f);
  EXPECT_EQ(mesh.Points[4].BlockColor, 0);
  EXPECT_EQ(ShapeStatisticsText(mesh), "Unique Points:  6      Triangles:  2");
}

TEST(ParseStl, CornersAtOnePlaceAreOnePointNumberedByTheirLastOccurrence) {
  const Vec3f p0{0, 0, 0}, p1{1, 0, 0}, p2{1, 1, 0}, p3{0, 1, 0}, minus0{-0.0f, 0, 0};
  struct Case {
    const char* name;
    std::vector<std::array<Vec3f, 3>> facets;
    std::vector<Vec3f> points;  // in their order
    std::vector<std::array<int32_t, 3>> triangles;
    int64_t unique;
  } cases[] = {
      // Corners p0 p1 p2 p0 p2 p3: p1 occurs last at corner 2, p0 at 4, p2 at 5, p3 at 6.
      {"a square of two facets", {{{p0, p1, p2}}, {{p0, p2, p3}}}, {p1, p0, p2, p3}, {{{2, 1, 3}}, {{2, 3, 4}}}, 4},
      // -0 is not +0: five points, but four distinct positions as the statistics count them.
      {"a square with -0 in one corner",
       {{{p0, p1, p2}}, {{minus0, p2, p3}}},
       {p0, p1, minus0, p2, p3},
       {{{1, 2, 4}}, {{3, 4, 5}}},
       4},
      {"a facet with its corners at one place",
       {{{p3, p3, p3}}, {{p1, p3, p1}}},
       {p3, p1},
       {{{1, 1, 1}}, {{2, 1, 2}}},
       2},
  };
  for (const Case& c : cases) {
    for (bool ascii : {false, true}) {
      Mesh mesh;
      ASSERT_TRUE(ascii ? ParseSTLA(AsciiStl(c.facets, 0, 1), mesh)
                        : ParseSTLB(BinaryStl(c.facets, static_cast<int32_t>(c.facets.size())), mesh));
      const std::string what = std::string(c.name) + (ascii ? ", ASCII" : ", binary");
      ASSERT_EQ(PointCount(mesh), static_cast<int64_t>(c.points.size())) << what;
      for (size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(mesh.Points[i + 1].Pos.x), std::bit_cast<uint32_t>(c.points[i].x)) << what;
        EXPECT_EQ(mesh.Points[i + 1].Orig, c.points[i]) << what;
      }
      for (size_t t = 0; t < c.triangles.size(); ++t) {
        const MeshTriangle& triangle = mesh.Triangles[t + 1];
        EXPECT_EQ((std::array{triangle.A, triangle.B, triangle.C}), c.triangles[t]) << what << ", triangle " << t + 1;
      }
      EXPECT_EQ(mesh.UniquePointCount, c.unique) << what;
      EXPECT_EQ(TotalPoints(mesh), 3 * static_cast<int64_t>(c.facets.size())) << what;
      testing::ExpectCornersJoined(mesh, what);
      Mesh plain;
      ASSERT_TRUE(ascii ? ReadPlainSTLA(AsciiStl(c.facets, 0, 1), plain)
                        : ReadPlainSTLB(BinaryStl(c.facets, static_cast<int32_t>(c.facets.size())), plain));
      EXPECT_EQ(MeshDifference(mesh, plain), "") << what;
    }
  }
}

// Facets of a big sheet whose corners mostly repeat near each other, as an exporter writes them,
// and now and then at a place far back in the file, with signed zeros among the coordinates.
std::vector<std::array<Vec3f, 3>> SheetFacets(int count, uint32_t seed) {
  std::mt19937 random(seed);
  auto vertex = [](int v) {
    const float x = static_cast<float>(v % 300) * 0.25f, y = static_cast<float>(v / 300 % 300) * 0.5f;
    return Vec3f{v % 97 == 0 ? -0.0f : x, y, static_cast<float>(v % 13)};
  };
  std::vector<std::array<Vec3f, 3>> facets(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int base = i / 2;
    std::array<int, 3> v = i % 2 ? std::array{base, base + 301, base + 300} : std::array{base, base + 1, base + 301};
    if (random() % 7 == 0) v[random() % 3] = static_cast<int>(random() % static_cast<uint32_t>(base + 1));
    for (int k = 0; k < 3; ++k)
      facets[static_cast<size_t>(i)][static_cast<size_t>(k)] = vertex(v[static_cast<size_t>(k)]);
  }
  return facets;
}

TEST(ParseStl, BandsOfABigFileJoinTheirCornersAsOneReaderDoes) {
  // Several bands of facets, each with more distinct corners than its cache table holds, whose
  // corners also occur in other bands.
  const auto facets = SheetFacets(240'000, 8);
  const std::string binary = BinaryStl(facets, static_cast<int32_t>(facets.size()));
  Mesh plain;
  ASSERT_TRUE(ReadPlainSTLB(binary, plain));
  testing::ExpectCornersJoined(plain, "binary");
  EXPECT_LT(PointCount(plain), TriangleCount(plain));
  for (unsigned threads : {1u, 2u, 3u, 5u}) {
    Mesh fast;
    ASSERT_TRUE(ParseSTLB(binary, fast, StlOptions{threads}));
    EXPECT_EQ(MeshDifference(fast, plain), "") << threads << " threads";
  }
  // ASCII of more than two bands of text; N, with three "endfacet" words renamed, cuts the last.
  const std::vector<std::array<Vec3f, 3>> first(facets.begin(), facets.begin() + 90'000);
  std::string text = AsciiStl(first, 0, 2);
  for (int k = 1; k <= 3; ++k) text[text.rfind("endfacet", text.size() - 1000 * k) + 7] = 'x';
  ASSERT_GT(text.size(), size_t{17} << 20);
  Mesh plainText;
  ASSERT_TRUE(ReadPlainSTLA(text, plainText));
  EXPECT_EQ(TriangleCount(plainText), 90'000 - 3);
  for (unsigned threads : {1u, 3u}) {
    Mesh fast;
    ASSERT_TRUE(ParseSTLA(text, fast, StlOptions{threads}));
    EXPECT_EQ(MeshDifference(fast, plainText), "") << threads << " threads";
  }
}

TEST_F(StlFileTest, HostileBinaryFilesReadOnlyWhatIsThereAndSaySo) {
  // note: what the status bar says beside the picture; reason: why the file is refused (the mesh
  // then stays as it was).
  struct Case {
    const char* name;
    std::string bytes;
    int64_t triangles;
    std::string note;
    std::string reason;
  } cases[] = {
      {"count 2^31 - 1 in 200 bytes", BinaryStl(TwoFacets, 2147483647) + std::string(16, '\x7f'), 2,
       "The header promises 2147483647 facets, the file holds 2", ""},
      {"count below the facets present", BinaryStl(TwoFacets, 1), 1, "", ""},
      {"count zero", BinaryStl({}, 0), 0, "No facets: the header promises 0 facets", ""},
      {"count zero before facets", BinaryStl(TwoFacets, 0), 0,
       "No facets: the file holds 184 bytes but its header promises 0 facets", ""},
      {"count beyond an empty file", BinaryStl({}, 1000), 0,
       "No facets: the file holds 84 bytes but its header promises 1000 facets", ""},
      {"cut inside the second facet", BinaryStl(TwoFacets, 2).substr(0, 84 + 50 + 20), 1,
       "The header promises 2 facets, the file holds 1", ""},
      {"negative count", BinaryStl(TwoFacets, -5), 800, "",
       "not a binary STL file: its header gives a negative facet count (-5)"},
      {"header only, cut", std::string(83, 'x'), 800, "",
       "not a binary STL file: it holds 83 bytes, less than its 84-byte header"},
      {"empty file", std::string(), 800, "", "not a binary STL file: it holds 0 bytes, less than its 84-byte header"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.bytes.size() == 200, std::string(c.name).starts_with("count 2^31"));
    std::string path = Write("hostile.stlb", c.bytes);
    Mesh fromFile = SphereMesh(), fromBytes = SphereMesh();
    const common::Result<StlSummary> loaded = LoadSTLB(path, fromFile), parsed = ParseSTLB(c.bytes, fromBytes);
    EXPECT_EQ(TriangleCount(fromFile), c.triangles) << c.name;
    EXPECT_EQ(TriangleCount(fromBytes), c.triangles) << c.name;
    EXPECT_EQ(parsed.Ok(), c.reason.empty()) << c.name;
    EXPECT_EQ(parsed.Reason(), c.reason) << c.name;
    EXPECT_EQ(loaded.Reason(), c.reason.empty() ? "" : path + ": " + c.reason) << c.name;
    if (loaded && parsed) {
      EXPECT_EQ(*loaded, *parsed) << c.name;
      EXPECT_EQ(StlNote(*loaded), c.note) << c.name;
    }
  }
  Mesh mesh = SphereMesh();
  EXPECT_FALSE(LoadSTLB((folder / "missing.stlb").string(), mesh));
  EXPECT_EQ(TriangleCount(mesh), 800);
}

// Files that are no regular file, or sizes no mesh can come from, are refused before a facet is read:
// a FIFO would block the read, /dev/zero never ends, and a sparse file claims gigabytes it does not
// hold. Big files here are sparse; memory refusals come from a small limit.
TEST_F(StlFileTest, SpecialFilesAndImpossibleSizesAreRefusedBeforeReading) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; the Windows refusals are tested with the regular-file reader";
#else
  const fs::path fifo = folder / "pipe.stlb";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = folder / "zero.stla";
  fs::create_symlink("/dev/zero", zero);
  auto sparse = [&](const std::string& name, uint64_t bytes, int32_t count) {
    std::string path = Write(name, BinaryStl({}, count));
    fs::resize_file(path, bytes);
    return path;
  };
  const uint64_t tenGiB = uint64_t{10} << 30;
  const std::string twoFacets = Write("two.stlb", BinaryStl(TwoFacets, 2));
  using Loader = common::Result<StlSummary> (*)(const std::string&, Mesh&, const StlOptions&);
  struct Case {
    const char* name;
    std::string path;
    Loader load;
    StlOptions options;
    std::string reason;  // after the path and ": "; empty when it loads
    std::string note;
  } cases[] = {
      {"FIFO", fifo.string(), LoadSTLB, {}, "a pipe, not a file", ""},
      {"FIFO by content", fifo.string(), LoadSTL, {}, "a pipe, not a file", ""},
      {"/dev/zero", zero.string(), LoadSTLA, {}, "a device, not a file", ""},
      {"a folder", folder.string(), LoadSTLB, {}, "a folder, not a file", ""},
      {"10 GiB of zeros, count 0",
       sparse("empty.stlb", tenGiB, 0),
       LoadSTLB,
       {},
       "",
       "No facets: the file holds 10.0 GB but its header promises 0 facets"},
      {"10 GiB of zeros as ASCII",
       sparse("empty.stla", tenGiB, 0),
       LoadSTLA,
       {},
       "not an ASCII STL file: it does not start with \"solid\"",
       ""},
      {"beyond the largest count",
       sparse("huge.stlb", 84 + 50 * uint64_t{0x7FFFFFFF} + 50, 0x7FFFFFFF),
       LoadSTLB,
       {},
       "not a binary STL file: it holds 100.0 GB, and the facet count of a header reaches at most 100.0 GB",
       ""},
      {"more facets than memory",
       sparse("big.stlb", 84 + 50 * uint64_t{20'000'000}, 20'000'000),
       LoadSTLB,
       {0, int64_t{1} << 30},
       "the STL file of 953.7 MB holds 20000000 facets, whose mesh would need 1.4 GB of memory; 1.0 GB can be had",
       ""},
      {"two facets, little memory",
       twoFacets,
       LoadSTLB,
       {0, 150},
       "the STL file of 184 bytes holds 2 facets, whose mesh would need 152 bytes of memory; 150 bytes can be had",
       ""},
      // Then, once the distinct corners are known, with their points: 3 triangle records of 28
      // bytes, 6 entries of 24 bytes, 7 points of 40 bytes.
      {"two facets, memory for the triangles only",
       twoFacets,
       LoadSTLB,
       {0, 500},
       "the STL file of 184 bytes holds 2 facets, whose mesh would need 508 bytes of memory; 500 bytes can be had",
       ""},
      {"two facets, enough memory", twoFacets, LoadSTLB, {0, 508}, "", ""},
  };
  for (const Case& c : cases) {
    Mesh mesh = SphereMesh();
    const common::Result<StlSummary> read = c.load(c.path, mesh, c.options);
    EXPECT_EQ(read.Reason(), c.reason.empty() ? "" : c.path + ": " + c.reason) << c.name;
    if (read) {
      EXPECT_EQ(StlNote(*read), c.note) << c.name;
    } else {
      EXPECT_EQ(TriangleCount(mesh), 800) << c.name;
    }
  }
  // The ASCII reader counts its facets first, then refuses the mesh they would need: 2 triangle
  // records, the one entry of the three corners at one place, 2 points.
  Mesh kept = SphereMesh();
  const std::string cube = "solid\n" + std::string(2, ' ') +
                           "facet\nouter loop\nvertex 1 2 3\nvertex 1 2 3\nvertex 1 2 3\nendloop\nendfacet\n";
  EXPECT_EQ(ParseSTLA(cube, kept, {0, 100}).Reason(),
            "the STL file of 81 bytes holds 1 facet, whose mesh would need 160 bytes of memory; 100 bytes can be had");
  EXPECT_EQ(TriangleCount(kept), 800);
#endif
}

TEST(StlNote, SaysWhatWasReadAndWhyPartsAreMissing) {
  auto binary = [](uint64_t bytes, int64_t promised, int64_t held, int64_t skipped) {
    return StlSummary{false, bytes, promised, held, skipped};
  };
  auto ascii = [](uint64_t bytes, int64_t promised, int64_t held, int64_t skipped) {
    return StlSummary{true, bytes, promised, held, skipped};
  };
  struct Case {
    StlSummary summary;
    std::string note;
  } cases[] = {
      {binary(184, 2, 2, 0), ""},
      {binary(10737418240, 0, 214748362, 0), "No facets: the file holds 10.0 GB but its header promises 0 facets"},
      {binary(184, 2, 2, 1),
       "1 of 2 facets skipped for a coordinate that is not a finite number or lies outside -1e30 to 1e30"},
      {binary(134, 1, 1, 1),
       "No facets: the one facet has a coordinate that is not a finite number or lies outside -1e30 to 1e30"},
      {binary(234, 5, 3, 3),
       "No facets: all 3 facets have a coordinate that is not a finite number or lies outside -1e30 to 1e30"},
      {binary(234, 5, 3, 1),
       "The header promises 5 facets, the file holds 3; 1 of 3 facets skipped for a coordinate that is not a finite "
       "number or lies outside -1e30 to 1e30"},
      {ascii(400, 2, 2, 0), ""},
      {ascii(19, 0, 0, 0), "No facets: the file holds 19 bytes but no \"endfacet\""},
      {ascii(60, 3, 0, 0), "No facets: the file has 3 \"endfacet\" words but no whole facet"},
      {ascii(600, 3, 2, 0), "The file has 3 \"endfacet\" words but only 2 facets"},
  };
  for (const Case& c : cases) EXPECT_EQ(StlNote(c.summary), c.note);
}

constexpr const char* kAsciiCube =
    "  SOLID cube\r\n"
    "facet normal 0 0 1\r\n"
    " outer loop\r\n"
    "   vertex   1  2.5   -3\r\n"
    "\tvertex 1e1 +2 3.25e-1\r\n"
    "vertex 0 0\r\n"
    " endloop\r\n"
    "ENDFACET\r\n"
    "facet normal 0 0 1\n"
    "outer loop\n"
    "vertex 4 5 6\n"
    "vertex 7 8 9\n"
    "vertex 1 1 1\n"
    "endloop\n"
    "endfacet\n"
    "endsolid cube\n";

TEST(ParseSTLA, VertexLinesAndFacetCount) {
  Mesh mesh;
  ASSERT_TRUE(ParseSTLA(kAsciiCube, mesh));
  ASSERT_EQ(TriangleCount(mesh), 2);
  ASSERT_EQ(PointCount(mesh), 6);
  EXPECT_EQ(mesh.Points[1].Pos, (Vec3f{1, 2.5f, -3}));
  EXPECT_EQ(mesh.Points[2].Pos, (Vec3f{10, 2, 0.325f}));  // a tab indent, exponents, a plus sign
  EXPECT_EQ(mesh.Points[3].Pos, (Vec3f{0, 0, 0}));        // a missing piece reads 0
  EXPECT_EQ(mesh.Points[5].Orig, (Vec3f{7, 8, 9}));
  EXPECT_EQ(mesh.Triangles[2].A, 4);
}

TEST(ParseSTLA, VertexLinePieces) {
  // How the pieces of a vertex line read, on a line short enough to be split at once and on one
  // so long that it is read piece after piece.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* line;
    Vec3f expected;
  } cases[] = {
      {"vertex 1.234560e+00 -7.310000E-01 +5.170000e+010", {1.23456f, -0.731f, 5.17e10f}},
      {"vertex\t1.5\r2.5 \t 3.5", {1.5f, 2.5f, 3.5f}},   // tabs and CR separate too
      {"vertex 1 2 3 4 5", {1, 2, 3}},                   // extra pieces ignored
      {"vertex 1.5abc 2.5e+00x -3e", {1.5f, 2.5f, -3}},  // the rest of a piece ignored
      {"vertex +-1 -+1 --1", {-1, 0, 0}},
      {"vertex 1e400 1e-300 -1e-50", {0, 0, -0.0f}},  // beyond double, below float
      {"vertex 1 1e300 2", {1, kInf, 2}},             // beyond float: skipped
      {"vertex -0 -0.000000e+00 0e999", {-0.0f, -0.0f, 0}},
      {"vertex 0x1p3 1,5 .5", {0, 1, 0.5f}},
      {"VERTEX 16777217 1e30 1.4e-45", {16777216, 1e30f, 1.4e-45f}},  // halfway, at the limit, subnormal
      {"vertex 0 3.4028236e38 0", {0, kInf, 0}},                      // rounded up to infinity: skipped
      {"vertex 7", {7, 0, 0}},
      {"vertex", {0, 0, 0}},
  };
  auto bits = [](const Vec3f& v) {
    return std::array{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
  };
  for (const Case& c : cases) {
    for (const std::string& indent : {std::string("  "), std::string(70, ' ')}) {
      std::string line = indent + c.line;
      Mesh mesh;
      const common::Result<StlSummary> read =
          ParseSTLA("solid\nfacet\nouter loop\n" + line + "\n" + line + "\r\n" + line + "\nendloop\nendfacet\n", mesh);
      ASSERT_TRUE(read) << c.line;
      if (!std::isfinite(c.expected.y)) {
        EXPECT_EQ(read->FacetsSkipped, 1) << c.line;
        continue;
      }
      ASSERT_EQ(TriangleCount(mesh), 1) << c.line;
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(bits(CornerOf(mesh, 1, k)), bits(c.expected)) << line << " (corner " << k << ")";
    }
  }
}

TEST(ParseSTLA, VertexLinesAroundSixtyFourBytes) {
  // A line shorter than 64 bytes is split from its separator bits, a longer one piece by piece:
  // the numbers read the same across the boundary, wherever the blanks stand.
  for (size_t length = 56; length <= 72; ++length) {
    for (int where = 0; where < 4; ++where) {
      std::string pieces[4] = {"vertex", "1.500000e+00", "-2.5", "3.500000E-01"};
      std::string line = pieces[0] + " " + pieces[1] + " " + pieces[2] + " " + pieces[3];
      std::string blanks(length - line.size(), ' ');
      // The blanks before the keyword, inside a run between pieces, or after the last piece.
      line = where == 0 ? blanks + line
             : where == 3
                 ? line + blanks
                 : pieces[0] + " " + pieces[1] + blanks + " " + pieces[2] + (where == 2 ? "\t" : " ") + pieces[3];
      Mesh mesh;
      ASSERT_TRUE(
          ParseSTLA("solid\nfacet\nouter loop\n" + line + "\n" + line + "\n" + line + "\nendloop\nendfacet", mesh));
      ASSERT_EQ(TriangleCount(mesh), 1) << line;
      EXPECT_EQ(CornerOf(mesh, 1, 2), (Vec3f{1.5f, -2.5f, 0.35f})) << "[" << line << "]";
    }
  }
}

TEST(ParseSTLA, NumbersReadAsFromCharsReadsThem) {
  // The short decimals take a fast path; it must give the correctly rounded float every time.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> magnitude(-12.0, 12.0);
  const char* formats[] = {"%e", "%.3e", "%f", "%.2f", "%g", "%.9g", "%.7E", "%.1f"};
  std::string text = "solid numbers\n";
  std::vector<std::string> written;
  for (int f = 0; f < 4000; ++f) {
    text += "facet normal 0 0 1\nouter loop\n";
    for (int v = 0; v < 3; ++v) {
      text += "vertex";
      for (int axis = 0; axis < 3; ++axis) {
        double x = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
        char number[64];
        std::snprintf(number, sizeof number, formats[random() % 8], x);
        written.emplace_back(number);
        text += ' ';
        text += number;
      }
      text += '\n';
    }
    text += "endloop\nendfacet\n";
  }
  Mesh mesh;
  ASSERT_TRUE(ParseSTLA(text, mesh));
  ASSERT_EQ(TotalPoints(mesh) * 3, static_cast<int64_t>(written.size()));
  for (size_t n = 0; n < written.size(); ++n) {
    const Vec3f& p = CornerOf(mesh, n / 9 + 1, static_cast<int>(n / 3 % 3));
    float got = n % 3 == 0 ? p.x : n % 3 == 1 ? p.y : p.z;
    float expected = 0;
    std::from_chars(written[n].data(), written[n].data() + written[n].size(), expected);
    ASSERT_EQ(got, expected) << written[n];
  }
}

TEST(ParseSTLA, RefusalsAndShortFiles) {
  struct Case {
    const char* name;
    std::string text;
    bool loads;
    int64_t triangles;
  } cases[] = {
      {"not solid", "facet normal 0 0 1\nendfacet\n", false, 800},
      {"empty", "", false, 800},
      {"blank lines only", "\n \r\n\t\n", false, 800},
      {"no facets", "solid x\nendsolid x\n", true, 0},
      {"blank lines before solid", "\r\n  \n" + std::string(kAsciiCube), true, 2},
      {"cut in the middle of the second facet",
       std::string(kAsciiCube).substr(0, std::string(kAsciiCube).find("vertex 7")), true, 1},
      // N is the number of "endfacet" words: a facet whose word is cut off is not read.
      {"cut after the last vertex",
       std::string(kAsciiCube).substr(0, std::string(kAsciiCube).find("endloop\nendfacet\nendsolid")), true, 1},
      {"only the word", "solid\n" + std::string(1000, ' ') + "endfacetendfacetendfacet", true, 0},
  };
  for (const Case& c : cases) {
    Mesh mesh = SphereMesh();
    EXPECT_EQ(ParseSTLA(c.text, mesh).Ok(), c.loads) << c.name;
    EXPECT_EQ(TriangleCount(mesh), c.triangles) << c.name;
    EXPECT_EQ(TotalPoints(mesh), c.loads ? 3 * c.triangles : 402) << c.name;
  }
}

TEST_F(StlFileTest, AsciiFromFile) {
  Mesh mesh = SphereMesh();
  ASSERT_TRUE(LoadSTLA(Write("cube.stla", kAsciiCube), mesh));
  EXPECT_EQ(TriangleCount(mesh), 2);
  Mesh kept = SphereMesh();
  EXPECT_FALSE(LoadSTLA((folder / "missing.stla").string(), kept));
  EXPECT_EQ(TriangleCount(kept), 800);
}

TEST(ParseStl, DamagedFilesNeverBreakTheReaders) {
  // Random damage to a good file: bytes changed, cut short or spliced; the readers must keep to
  // the data and leave a consistent mesh (its corners joined into points as a loaded mesh's are).
  std::mt19937 random(5);
  std::string good = kAsciiCube;
  std::string binary = BinaryStl(TwoFacets, 2);
  for (int round = 0; round < 600; ++round) {
    std::string text = round % 2 ? good : binary;
    int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = static_cast<char>(random()); break;
        case 1: text.resize(at); break;
        default: text.insert(at, text.substr(random() % text.size(), random() % 40)); break;
      }
    }
    for (bool ascii : {true, false}) {
      Mesh mesh;
      bool loaded = (ascii ? ParseSTLA(text, mesh) : ParseSTLB(text, mesh)).Ok();
      if (!loaded) continue;
      testing::ExpectCornersJoined(mesh, ascii ? "ASCII" : "binary");
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST_F(StlFileTest, BigAsciiFileReadInPiecesMatchesTheWholeText) {
  // Over 4 MiB, so lines straddle the pieces the file is read in; CR LF line ends.
  std::string text = "solid big\r\n";
  for (int f = 0; f < 60000; ++f) {
    text += "facet normal 0 0 1\r\n outer loop\r\n";
    for (int v = 0; v < 3; ++v) {
      text += "  vertex " + std::to_string(f % 977) + "." + std::to_string(v) + " " + std::to_string(-f) + " " +
              std::to_string(f * 3 + v) + "e-2\r\n";
    }
    text += " endloop\r\nendfacet\r\n";
  }
  ASSERT_GT(text.size(), size_t{5} << 20);
  Mesh fromFile, fromText;
  ASSERT_TRUE(LoadSTLA(Write("big.stla", text), fromFile));
  ASSERT_TRUE(ParseSTLA(text, fromText));
  ASSERT_EQ(TriangleCount(fromFile), 60000);
  EXPECT_EQ(MeshDifference(fromFile, fromText), "");
  EXPECT_EQ(CornerOf(fromFile, 60000, 1),
            (Vec3f{static_cast<float>(59999 % 977) + 0.1f, -59999.0f, (59999 * 3 + 1) / 100.0f}));
}

// Two meshes hold the same bits in every field of every record, in the bounds and depth range, and
// the same distinct-point count.
void ExpectSameMesh(const Mesh& a, const Mesh& b, const std::string& what) {
  EXPECT_EQ(MeshDifference(a, b), "") << what;
}

// What a loaded mesh must be: its corners joined into points, with the colours, bounds, depths and
// distinct-point count of the same facets with a point for every corner.
void ExpectColouredAndCounted(const Mesh& mesh, const std::string& what) { testing::ExpectCornersJoined(mesh, what); }

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Facets of a grid with shared corners and signed zeros; with undrawable, now and then a NaN, an
// infinity or a coordinate beyond the limit (a third of the facets hold one), beside values at it.
std::vector<std::array<Vec3f, 3>> AwkwardFacets(int count, uint32_t seed, bool undrawable = true) {
  std::mt19937 random(seed);
  auto coordinate = [&]() -> float {
    switch (random() % (undrawable ? 160 : 4)) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 4: return kNaN;
      case 5: return kInf;
      case 6: return -kInf;
      case 7: return 3e38f;
      case 8: return std::nextafter(kStlCoordinateLimit, kInf);
      case 9: return -kStlCoordinateLimit;  // drawn
      default: return static_cast<float>(random() % 7) * 0.5f - 1.5f;
    }
  };
  std::vector<std::array<Vec3f, 3>> facets(static_cast<size_t>(count));
  for (auto& f : facets) {
    for (Vec3f& v : f) v = {coordinate(), coordinate(), coordinate()};
  }
  return facets;
}

// The fast reader gives the plain reader's mesh and summary on every number of threads, from the
// bytes and from the file; the meshes are coloured and counted as a loaded mesh must be.
template <typename Plain, typename Parse, typename Load>
void ExpectAsThePlainReader(const std::string& bytes, const std::string& path, const std::string& what, Plain plain,
                            Parse parse, Load load) {
  Mesh reference = SphereMesh();
  reference.BlocksExt = 7;
  const common::Result<StlSummary> expected = plain(bytes, reference);
  ASSERT_TRUE(expected) << what << ": " << expected.Reason();
  ExpectColouredAndCounted(reference, what);
  for (unsigned threads : {1u, 2u, 3u, 4u, 7u}) {
    Mesh fromBytes = SphereMesh(), fromFile = SphereMesh();
    fromBytes.BlocksExt = fromFile.BlocksExt = 7;
    const common::Result<StlSummary> parsed = parse(bytes, fromBytes, StlOptions{threads});
    const common::Result<StlSummary> loaded = load(path, fromFile, StlOptions{threads});
    ASSERT_TRUE(parsed && loaded) << what << ", " << threads << " threads";
    EXPECT_EQ(*parsed, *expected) << what << ", " << threads << " threads";
    EXPECT_EQ(*loaded, *expected) << what << ", " << threads << " threads";
    ExpectSameMesh(reference, fromBytes, what + ", bytes, " + std::to_string(threads) + " threads");
    ExpectSameMesh(reference, fromFile, what + ", file, " + std::to_string(threads) + " threads");
  }
}

TEST_F(StlFileTest, BinaryGivesThePlainReadersMeshOnAnyNumberOfThreads) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    auto facets = AwkwardFacets(5000, seed, seed != 3);
    if (seed == 2) facets[0][0].z = -0.0f;  // the sign of a first zero is kept in the bounds
    std::string bytes = BinaryStl(facets, static_cast<int32_t>(facets.size()));
    ExpectAsThePlainReader(
        bytes, Write("awkward.stlb", bytes), "seed " + std::to_string(seed), ReadPlainSTLB,
        [](std::string_view b, Mesh& m, const StlOptions& o) { return ParseSTLB(b, m, o); },
        [](const std::string& p, Mesh& m, const StlOptions& o) { return LoadSTLB(p, m, o); });
  }
}

TEST(ParseStl, UndrawableFacetsAreSkippedAndCounted) {
  // The model around them is read and shown as if they were not there.
  const std::vector<std::array<Vec3f, 3>> bad = {
      {{{kInf, 0, 0}, {1, 1, 1}, {2, 2, 2}}},
      {{{0, 0, 0}, {3e38f, 0, 0}, {0, 1, 0}}},
      {{{0, 0, 0}, {1, 0, 0}, {0, kNaN, 0}}},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, -kInf}}},
  };
  std::vector<std::array<Vec3f, 3>> mixed = {TwoFacets[0]};
  mixed.insert(mixed.end(), bad.begin(), bad.end());
  mixed.push_back(TwoFacets[1]);
  Mesh clean, fromBinary, fromText;
  ASSERT_TRUE(ParseSTLB(BinaryStl(TwoFacets, 2), clean));
  const common::Result<StlSummary> binary = ParseSTLB(BinaryStl(mixed, 6), fromBinary);
  const common::Result<StlSummary> text = ParseSTLA(AsciiStl(mixed, 0, 1), fromText);
  ASSERT_TRUE(binary && text);
  EXPECT_EQ(binary->FacetsSkipped, 4);
  EXPECT_EQ(text->FacetsSkipped, 4);
  EXPECT_EQ(StlNote(*binary),
            "4 of 6 facets skipped for a coordinate that is not a finite number or lies outside -1e30 to 1e30");
  ExpectSameMesh(clean, fromBinary, "binary");
  ExpectSameMesh(clean, fromText, "text");

  Mesh none = SphereMesh();
  const common::Result<StlSummary> allBad = ParseSTLB(BinaryStl(bad, 4), none);
  ASSERT_TRUE(allBad);
  EXPECT_EQ(TriangleCount(none), 0);
  EXPECT_EQ(StlNote(*allBad),
            "No facets: all 4 facets have a coordinate that is not a finite number or lies outside -1e30 to 1e30");
}

TEST(ParseSTLA, BinaryFileUnderTheAsciiNameIsRefusedWithAHint) {
  Mesh mesh = SphereMesh();
  EXPECT_EQ(ParseSTLA(BinaryStl(TwoFacets, 2), mesh).Reason(),
            "not an ASCII STL file: it does not start with \"solid\"; its size fits a binary STL file of 2 facets");
  EXPECT_EQ(ParseSTLA("facet normal 0 0 1\n", mesh).Reason(),
            "not an ASCII STL file: it does not start with \"solid\"");
  EXPECT_EQ(TriangleCount(mesh), 800);
}

// An ASCII text of the facets, written in one of several ways.
std::string AsciiStl(const std::vector<std::array<Vec3f, 3>>& facets, int style, uint32_t seed) {
  std::mt19937 random(seed);
  const char* lineEnd = style % 2 ? "\r\n" : "\n";
  std::string text = "solid awkward";
  text += lineEnd;
  char number[64];
  for (const auto& f : facets) {
    text += style == 2 ? "\tfacet normal 0 0 1" : "  facet normal 0.000000e+00 0.000000e+00 1.000000e+00";
    text += lineEnd;
    text += "    outer loop";
    text += lineEnd;
    for (const Vec3f& v : f) {
      text += style == 3 ? "vertex" : "      vertex";
      for (float x : {v.x, v.y, v.z}) {
        // Mostly the usual "%e"; now and then a form the fast number path leaves to from_chars.
        const char* formats[] = {"%e", "%e", "%e", "%.9g", "%.3f", "%g", "%.12e", "%a"};
        std::snprintf(number, sizeof number, formats[random() % (style == 0 ? 1 : 8)], static_cast<double>(x));
        text += style == 3 ? std::string(1 + random() % 3, ' ') : std::string(" ");
        if (style == 2 && random() % 4 == 0) text += '\t';
        text += number;
      }
      text += lineEnd;
    }
    text += "    endloop";
    text += lineEnd;
    text += "  endfacet";
    text += lineEnd;
  }
  text += "endsolid awkward";
  text += lineEnd;
  return text;
}

TEST_F(StlFileTest, AsciiGivesThePlainReadersMeshOnAnyNumberOfThreads) {
  auto facets = AwkwardFacets(3000, 9);
  std::vector<std::pair<std::string, std::string>> texts;
  for (int style = 0; style < 4; ++style)
    texts.emplace_back("style " + std::to_string(style), AsciiStl(facets, style, 4));
  texts.emplace_back("all drawable", AsciiStl(AwkwardFacets(3000, 10, false), 1, 5));
  std::string text = texts[1].second;
  texts.emplace_back("cut inside a facet", text.substr(0, text.size() * 2 / 3));
  texts.emplace_back("cut after a vertex line", text.substr(0, text.rfind("endloop")));
  // Lines added or dropped shift the line structure: bands that guess their place in a facet by
  // the word "facet" guess wrong after it and must be read again.
  std::string shifted = texts[0].second;
  shifted.insert(shifted.find("outer loop", shifted.size() / 5), "an extra line\n");
  size_t drop = shifted.find("endloop", shifted.size() * 3 / 5);
  shifted.erase(drop, shifted.find('\n', drop) + 1 - drop);
  texts.emplace_back("lines added and dropped", shifted);
  // Every "endfacet" counts, also one inside a number: three renamed and three put in vertex lines
  // leave N as it was.
  std::string inNumbers = texts[0].second;
  for (int k = 0; k < 3; ++k) {
    size_t at = inNumbers.find("vertex", inNumbers.size() * (k + 1) / 4);
    inNumbers.insert(at + 6, " nan(endfacet)");
    inNumbers[inNumbers.rfind("endfacet", inNumbers.size() - 100 * k) + 7] = 'x';
  }
  texts.emplace_back("endfacet inside nan()", inNumbers);
  texts.emplace_back("no line end at the end", texts[0].second.substr(0, texts[0].second.size() - 1));
  texts.emplace_back("blank lines only", "solid\n" + std::string(20000, '\n'));
  // Blank lines are nothing, wherever they stand and whatever they hold; bands may start on them.
  std::string blank = texts[1].second;
  std::mt19937 random(3);
  const char* blanks[] = {"\r\n", "\n", "   \n", "\t \r\n", "\n\n\n"};
  for (size_t at = blank.find('\n'); at != std::string::npos; at = blank.find('\n', at + 1)) {
    if (random() % 3 == 0) blank.insert(at + 1, blanks[random() % 5]);
  }
  texts.emplace_back("blank lines between lines", blank);

  for (const auto& [name, t] : texts) {
    ExpectAsThePlainReader(
        t, Write("awkward.stla", t), name, ReadPlainSTLA,
        [](std::string_view b, Mesh& m, const StlOptions& o) { return ParseSTLA(b, m, o); },
        [](const std::string& p, Mesh& m, const StlOptions& o) { return LoadSTLA(p, m, o); });
  }
  // The counts the cases stand for.
  auto summary = [](const std::string& t) {
    Mesh mesh;
    return ParseSTLA(t, mesh, StlOptions{3}).Value();
  };
  EXPECT_EQ(summary(texts[0].second).FacetsHeld, 3000);
  EXPECT_GT(summary(texts[0].second).FacetsSkipped, 500);
  EXPECT_LT(summary(texts[0].second).FacetsSkipped, 1500);
  EXPECT_EQ(summary(texts[4].second).FacetsSkipped, 0);
  EXPECT_EQ(summary(inNumbers).FacetsPromised, 3000);
  EXPECT_EQ(summary(inNumbers).FacetsHeld, 3000);
  EXPECT_LT(summary(texts[5].second).FacetsHeld, 3000);
  Mesh without, with;
  ASSERT_TRUE(ParseSTLA(texts[1].second, without));
  ASSERT_TRUE(ParseSTLA(blank, with, StlOptions{3}));
  ExpectSameMesh(without, with, "blank lines read as nothing");
}

}  // namespace
}  // namespace viewer
