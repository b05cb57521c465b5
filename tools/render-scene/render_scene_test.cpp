// render-scene: the kinds of input it reads, and its refusals of bad input.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "tools/cli_support/run_program_test.h"
#include "tools/render-scene/render_scene.h"
#include "viewer/shell/png_file.h"

namespace {

namespace fs = std::filesystem;

// A right triangle with legs of 100 lying flat at z = 0. The information test relies on this
// shape: its size is 100 x 100 x 0 and none of its three edges has a neighbour.
constexpr const char* kAsciiTriangle =
    "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 100 0 0\nvertex 0 100 0\n"
    "endloop\nendfacet\nendsolid t\n";

// A binary STL of one triangle whose 80-byte header starts with "solid", as some exporters write.
std::string BinaryTriangle() {
  std::string bytes = "solid but binary";
  // Pads the 16 characters of text with spaces to the fixed header length, so the facet count
  // lands at byte 80.
  bytes.resize(80, ' ');
  // The count 1 as four little-endian bytes. The length is given because the literal contains zero
  // bytes, and a string built without it would end after the first byte.
  bytes += std::string("\x01\0\0\0", 4);
  // The normal comes first and then three corners, x, y and z each: 12 floats or 48 bytes.
  const float values[12] = {0, 0, 1, 0, 0, 0, 100, 0, 0, 0, 100, 0};
  for (float v : values) {
    uint8_t b[4];
    common::PutF32(b, v);
    bytes.append(reinterpret_cast<const char*>(b), 4);
  }
  // The two attribute bytes close the facet at 50 bytes, which makes the file 80 + 4 + 50 = 134
  // bytes long.
  bytes += std::string(2, '\0');
  return bytes;
}

// A binary STL with count in its header and facets triangles, the first corner of each at x.
std::string StlOf(int32_t count, int facets, float x = 0) {
  // The count and the number of facets written are independent, so a header can promise more than
  // the file holds. StlOf(1000, 0) is 84 bytes of header and count with no facet behind them.
  std::string bytes(80, ' ');
  uint8_t word[4];
  common::PutI32(word, count);
  bytes.append(reinterpret_cast<const char*>(word), 4);
  for (int f = 0; f < facets; ++f) {
    const float values[12] = {0, 0, 1, x, 0, 0, 100, 0, 0, 0, 100, 0};
    for (float v : values) {
      common::PutF32(word, v);
      bytes.append(reinterpret_cast<const char*>(word), 4);
    }
    bytes += std::string(2, '\0');
  }
  return bytes;
}

// Gives each test a scratch folder of its own and runs the built program in it as a user would.
// Tests that need the exit code or the printed messages go through Run, while loader tests call
// the library directly.
class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    folder_ = fs::temp_directory_path() / ("render-scene-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left a folder of this name, and a stale out.png in it would
    // upset the checks that nothing was written.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // file is complete before its path is handed to a reader.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return folder_ / name;
  }
  cli::ProgramRun Run(const std::vector<std::string>& arguments) {
    return cli::RunProgram(RENDER_SCENE_PROGRAM, arguments, folder_);
  }
  fs::path folder_;
};

TEST_F(RenderSceneTest, ReadsEveryKindOfInput) {
  // The upper-case STLB checks that extensions ignore case. The two .stl files must be told apart
  // by content, and since the binary one also starts with "solid", that word alone cannot settle
  // it. The room is one box: six sides of two triangles make 12.
  const std::vector<std::pair<std::string, int64_t>> inputs = {
      {"<sphere>", 800},
      {Write("t.stla", kAsciiTriangle).string(), 1},
      {Write("t.STLB", BinaryTriangle()).string(), 1},
      {Write("ascii.stl", kAsciiTriangle).string(), 1},
      {Write("binary.stl", BinaryTriangle()).string(), 1},
      {Write("room.3db", "Cubestead\r\n0,0,0,100,80,20,255,0,2\r\n").string(), 12},
  };
  for (const auto& [input, triangles] : inputs) {
    viewer::Mesh mesh;
    std::string error;
    ASSERT_TRUE(tools::LoadModel(input, mesh, error)) << input << ": " << error;
    EXPECT_EQ(viewer::TriangleCount(mesh), triangles) << input;
  }
}

TEST_F(RenderSceneTest, WritesAPngOfTheAskedSize) {
  // The sides differ, so width and height written in the wrong order would be noticed.
  const cli::ProgramRun run = Run({"<sphere>", (folder_ / "s.png").string(), "--size", "123x45"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  std::ifstream in(folder_ / "s.png", std::ios::binary);
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width and height of 4 each.
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(head.substr(12, 4), "IHDR");
  // 0x7b is 7 * 16 + 11 = 123 and 0x2d is 2 * 16 + 13 = 45. The explicit length keeps the zero
  // bytes in the expected string.
  EXPECT_EQ(head.substr(16, 8), std::string("\0\0\0\x7b\0\0\0\x2d", 8));  // 123 x 45, big-endian
  // RenderToPng depends on this result, since it takes an empty string as the sign that encoding
  // failed.
  EXPECT_EQ(viewer::EncodePng(common::PixelImage()), "");
}

// A file drawn in part is drawn, and what the viewer would say about it goes to the error output.
TEST_F(RenderSceneTest, PartlyDrawnStlFilesSayWhatIsMissing) {
  // The header promises three facets and two good ones follow; the next line supplies the third.
  std::string bytes = StlOf(3, 2);
  // Skipping 84 bytes drops the second file's header and count and leaves its single 50-byte
  // facet, so the size agrees with the promised three. 3e38 still fits in a float but lies far
  // outside the accepted range of -1e30 to 1e30, so that facet is skipped.
  bytes += StlOf(0, 1, 3e38f).substr(84);
  const fs::path out = folder_ / "out.png";
  const cli::ProgramRun run = Run({Write("some.stlb", bytes).string(), out.string()});
  // A partly drawn file counts as success: the note does not change the exit code.
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_TRUE(fs::exists(out));
  EXPECT_NE(run.Output.find("some.stlb: 1 of 3 facets skipped for a coordinate that is not a finite number"),
            std::string::npos)
      << run.Output;
}

// Files that are no regular file, and sizes beyond what the format or the memory holds, are refused at
// once with a message naming them (a FIFO scene hung the tool, /dev/zero and a sparse 10 GiB file
// ended it with bad_alloc after seconds). Big files here are sparse.
TEST_F(RenderSceneTest, HostileFilesAreRefusedAtOnce) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; the Windows refusals are tested with the regular-file reader";
#else
  const std::string out = (folder_ / "out.png").string();
  // Nothing ever writes to these pipes, so a plain blocking open for reading would wait forever. A
  // reader has to find out what the path is before it opens it that way.
  auto fifo = [&](const std::string& name) {
    EXPECT_EQ(::mkfifo((folder_ / name).c_str(), 0600), 0);
    return (folder_ / name).string();
  };
  // The link supplies the extension, because the reader is chosen by name and /dev/zero alone
  // would be tried as a scene.
  auto zero = [&](const std::string& name) {
    fs::create_symlink("/dev/zero", folder_ / name);
    return (folder_ / name).string();
  };
  // Growing an empty file gives it a length without writing data, and the added part reads as
  // zeros. That is why the binary files promise 0 facets and the .stla file does not start with
  // "solid".
  auto sparse = [&](const std::string& name, uint64_t bytes) {
    const fs::path path = Write(name, "");
    fs::resize_file(path, bytes);
    return path.string();
  };
  // The shift is done in 64 bits, since 10 * 2^30 = 10737418240 does not fit in 32.
  const uint64_t tenGiB = uint64_t{10} << 30;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {fifo("pipe.3db"), "pipe.3db: a pipe, not a file"},
      {fifo("pipe.stlb"), "pipe.stlb: a pipe, not a file"},
      {zero("zero.stla"), "zero.stla: a device, not a file"},
      {zero("zero.3db"), "zero.3db: a device, not a file"},
      {zero("zero.stlb"), "zero.stlb: a device, not a file"},
      {sparse("sparse.stlb", tenGiB),
       "sparse.stlb: No facets: the file holds 10.0 GB but its header promises 0 facets"},
      {sparse("sparse.3db", tenGiB), "sparse.3db: the file is 10.0 GB, more than the 1.0 GB that can be read"},
      {sparse("sparse.stla", tenGiB), "sparse.stla: not an ASCII STL file: it does not start with \"solid\""},
      {sparse("sparse.stl", tenGiB), "sparse.stl: No facets: the file holds 10.0 GB but its header promises 0 facets"},
      {sparse("huge.stlb", uint64_t{101} << 30), "huge.stlb: not a binary STL file: it holds 101.0 GB"},
  };
  // The cases share one output path and none may create it, so the check after each run also
  // covers the runs before it.
  for (const auto& [input, message] : cases) {
    const cli::ProgramRun run = Run({input, out});
    EXPECT_EQ(run.ExitCode, 1) << input;
    EXPECT_NE(run.Output.find(message), std::string::npos) << "expected \"" << message << "\" in: " << run.Output;
    EXPECT_FALSE(fs::exists(out)) << input;
  }
#endif
}

TEST_F(RenderSceneTest, BadInputExitsWithAMessageAndWritesNothing) {
  const std::string out = (folder_ / "out.png").string();
  // A valid scene, so that the cases about options and file names can fail only for the argument
  // they are testing.
  const std::string scene = Write("ok.3db", "Cubestead\r\n0,0,0,100,80,20,255,0,2\r\n").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // All the input files are written while this list is built, before the first run. The expected
  // sizes follow from the contents: "solid x" and "endsolid x" with their line ends are 8 + 11 =
  // 19 bytes, and StlOf(1, 1) is 84 + 50 = 134, just what a binary file of one facet needs.
  const std::vector<Case> cases = {
      {{}, "an input file and a PNG file are needed"},
      {{scene, out, "more"}, "too many file names"},
      {{(folder_ / "missing.3db").string(), out}, "missing.3db: no such file"},
      {{folder_.string(), out}, "a folder, not a file"},
      {{Write("notes.3db", "shopping list\r\n1,2,3\r\n").string(), out}, "notes.3db: not a scene file"},
      {{Write("empty.3db", "Cubestead\r\n").string(), out}, "empty.3db: the scene holds no block"},
      {{Write("bad.stla", "facet normal\n").string(), out}, "bad.stla: not an ASCII STL file"},
      {{Write("short.stlb", std::string(40, 'x')).string(), out}, "short.stlb: not a binary STL file"},
      {{Write("none.stla", "solid x\nendsolid x\n").string(), out},
       "none.stla: No facets: the file holds 19 bytes but no \"endfacet\""},
      {{Write("negative.stlb", StlOf(-3, 1)).string(), out},
       "negative.stlb: not a binary STL file: its header gives a negative facet count (-3)"},
      {{Write("promises.stlb", StlOf(1000, 0)).string(), out},
       "promises.stlb: No facets: the file holds 84 bytes but its header promises 1000 facets"},
      {{Write("infinite.stlb", StlOf(1, 1, std::numeric_limits<float>::infinity())).string(), out},
       "infinite.stlb: No facets: the one facet has a coordinate that is not a finite number or lies outside -1e30 to "
       "1e30"},
      {{Write("binary.stla", StlOf(1, 1)).string(), out},
       "binary.stla: not an ASCII STL file: it does not start with \"solid\"; its size fits a binary STL file of 1 "
       "facet"},
      {{scene, out, "--size", "0x10"}, "--size: \"0x10\" is not a size"},
      {{scene, out, "--size", "100000x10"}, "is not a size"},
      {{scene, out, "--size", "10"}, "is not a size"},
      {{scene, out, "--display", "wireframe"}, "points, lines or surfaces"},
      {{scene, out, "--scheme", "3"}, "--scheme: \"3\" is not 0, 1 or 2"},
      {{scene, out, "--rotate-x", "ten"}, "--rotate-x: \"ten\" is not an angle"},
      {{scene, out, "--rotate-y", "nan"}, "is not an angle"},
      {{scene, out, "--rotate-y"}, "--rotate-y needs a value"},
      {{scene, out, "--view", "below"}, "--view: \"below\" is not top, front, side or three-quarter"},
      {{scene, out, "--section", "1.5"}, "--section: \"1.5\" is not a fraction of the model's height from 0 to 1"},
      {{scene, out, "--section", "-0.1"}, "is not a fraction"},
      {{scene, out, "--section", "nan"}, "is not a fraction"},
      {{scene, out, "--fast"}, "unknown option --fast"},
      {{scene, (folder_ / "no-such-folder" / "out.png").string()}, "out.png"},
  };
  for (const Case& c : cases) {
    const cli::ProgramRun run = Run(c.arguments);
    // Any failure code will do here, because the list mixes bad arguments, which exit with 2, and
    // failures to load or write, which exit with 1.
    EXPECT_NE(run.ExitCode, 0) << c.message;
    EXPECT_NE(run.Output.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in: " << run.Output;
    EXPECT_FALSE(fs::exists(out)) << c.message;
  }
}

}  // namespace

namespace {

// --info prints the viewer's Model Info text with LF line ends, with or without a picture.
TEST_F(RenderSceneTest, InfoPrintsTheModelInformation) {
  // The box is chosen for round results. At 15.24 mm a unit, 20 units are 304.8 mm or one foot, so
  // 20 x 40 x 10 is 1 by 2 feet by 6 inches. The area is 2 * (800 + 200 + 400) = 2800, or 7 square
  // feet of 400 units each, and the volume of 8000 is 20 cubed, one cubic foot.
  const fs::path room = Write("room.3db", "Cubestead\r\n0,0,0,20,40,10,255,0,2\r\n");
  const cli::ProgramRun run = Run({room.string(), "--info"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  // The whole output is compared, so a stray carriage return or an extra message would fail the
  // test as well.
  EXPECT_EQ(run.Output,
            "Model: " + room.string() +
                "\nSize: 1' 0\" x 2' 0\" x 0' 6\"\nSize in millimetres: 304.80 x 609.60 x 152.40\n"
                "Size in model units: 20 x 40 x 10 (one unit is 15.24 mm)\nTriangles: 12\nDistinct points: 8\n"
                "Surface area: 2800 square units (7.00 sq ft)\nEnclosed volume: 8000 cubic units (1.00 cu ft)\n"
                "Open edges: 0\nEdges shared by more than two triangles: 0\nDegenerate triangles: 0\n"
                "Triangles facing inward: 0\n");
  const fs::path png = folder_ / "t.png";
  // With a picture name as well, the report is printed first and the drawing follows in the same
  // run.
  const cli::ProgramRun both = Run({Write("t.stla", kAsciiTriangle).string(), png.string(), "--info", "--units", "mm"});
  ASSERT_EQ(both.ExitCode, 0) << both.Output;
  EXPECT_NE(both.Output.find("Size: 100.00 mm x 100.00 mm x 0.00 mm\nSize in millimetres"), std::string::npos)
      << both.Output;
  // An edge is open when only one triangle uses it, which is true of all three sides of a lone
  // triangle.
  EXPECT_NE(both.Output.find("Open edges: 3\n"), std::string::npos) << both.Output;
  EXPECT_TRUE(fs::exists(png));
  // These two tell the exit codes apart: a file that cannot be loaded gives 1, while an unknown
  // unit is refused by the parser with 2 before anything is loaded.
  EXPECT_EQ(Run({"missing.stl", "--info"}).ExitCode, 1);
  EXPECT_EQ(Run({"<sphere>", "--info", "--units", "furlongs"}).ExitCode, 2);
}

}  // namespace
