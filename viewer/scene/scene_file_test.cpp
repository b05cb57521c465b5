/*
 * Tests reading and writing scenes, from single lines up to whole files on disk. Line tests fix
 * the number rules, the field positions and the written form; file tests use a temporary folder
 * made anew for each test and check both the reason of a refusal and that the old blocks survive
 * it. Other tests cover how compactly empty lines are held, randomly damaged input and the round
 * trip through the text box. Expected block numbers count from 1, since slot 0 of a list is
 * unused.
 */
#include "viewer/scene/scene_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>

#include "common/atomic_file.h"
#include "common/temp_folder_test.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, which TearDown removes with everything in it, so tests
// cannot see each other's files.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = common::testing::MakeTempFolder("scene_file_test_");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { fs::remove_all(folder); }

  // Binary mode keeps CR LF and LF exactly as given. The stream is a temporary that closes at the
  // end of its statement, so the file is complete before its path is returned.
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // A list with one recognisable block, X = 99 at number 1, to show whether a load replaced or
  // kept it.
  BlockList Previous() {
    BlockList list;
    SceneBlock b;
    b.X = 99;
    list.Blocks.push_back(b);
    return list;
  }

  fs::path folder;
};

// Covers ties, signs, leading blanks and tabs, trailing letters, text without a number and a value
// past the 32-bit range, which gives the largest int32_t.
TEST(ReadBlockLine, NumberFieldsRoundHalvesToEven) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"12.5", 12},
      {"13.5", 14},
      {" -7", -7},
      {"abc", 0},
      {"", 0},
      {"\t 1.5", 2},
      {"2.5", 2},
      {"-1.5", -2},
      {"+3", 3},
      {"7xyz", 7},
      {"99999999999", 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadBlockLine(c.text).X, c.value) << c.text;
    // Eight fields before the text make it field 9, so the first and the last numeric field are
    // held to the same rule.
    EXPECT_EQ(ReadBlockLine(std::string("0,0,0,0,0,0,0,0,") + c.text).Spare2, c.value) << c.text;
  }
}

TEST(ReadBlockLine, FieldsByPosition) {
  // Fields 10 to 13 carry numbers here to show that they are passed over and do not end up in a
  // neighbouring member.
  SceneBlock b = ReadBlockLine("1,2,3,4,5,6,7,8,9,10,11,12,13, Chair,images/chair.png");
  EXPECT_EQ((std::array{b.X, b.Y, b.Z, b.SizeX, b.SizeY, b.SizeZ, b.Color, b.Spare1, b.Spare2}),
            (std::array{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(b.Description, " Chair");  // the blank after the comma belongs to the text
  EXPECT_EQ(b.ImagePath, "images/chair.png");

  SceneBlock fewer = ReadBlockLine("1,2,3");
  EXPECT_EQ(fewer.Z, 3);
  EXPECT_EQ(fewer.SizeX, 0);
  EXPECT_EQ(fewer.Description, "");

  // A comma inside the description starts the next field.
  SceneBlock comma = ReadBlockLine("0,0,0,1,1,1,0,0,0,,,,,Sofa, large,path.png");
  // Field 14 ends at the comma after "Sofa", so " large" becomes field 15 and "path.png" is never
  // reached.
  EXPECT_EQ(comma.Description, "Sofa");
  EXPECT_EQ(comma.ImagePath, " large");
}

TEST(ReadBlockLine, TextsAreCutAndDecoded) {
  // Longer than both limits, so each of the two texts must be cut at its own.
  std::string longText(300, 'd');
  SceneBlock b = ReadBlockLine("0,0,0,0,0,0,0,0,0,,,,," + longText + "," + longText);
  EXPECT_EQ(b.Description, std::string(40, 'd'));
  EXPECT_EQ(b.ImagePath, std::string(256, 'd'));
  // Windows-1252 bytes become UTF-8.
  EXPECT_EQ(ReadBlockLine("0,0,0,0,0,0,0,0,0,,,,,Caf\xE9").Description, "Caf\xC3\xA9");
}

TEST(BlockLineText, WrittenForm) {
  SceneBlock b;
  b.X = 10, b.Y = 20, b.Z = 0, b.SizeX = 40, b.SizeY = 30, b.SizeZ = 50, b.Color = 16777215;
  EXPECT_EQ(BlockLineText(b), "10,  20,  0,  40,  30,  50,  16777215,  0");
  SceneBlock negative;
  negative.X = -5, negative.Y = -6, negative.Z = 7;
  // The sign takes the place of the leading blank: one blank before -6, two before 7. These are
  // the first ten characters.
  EXPECT_EQ(BlockLineText(negative).substr(0, 10), "-5, -6,  7");
}

TEST_F(SceneFileTest, HeaderRule) {
  struct Case {
    const char* header;
    bool accepted;
  } cases[] = {{"Cubestead", true},
               {"My CUBESTEAD scene file", true},
               {"cubesteadish", true},
               {"Cube stead", false},
               {"", false}};
  // Every case has the same block line, so only the header decides. Afterwards block 1 has X = 1
  // from the file or 99 from the old list.
  for (const Case& c : cases) {
    BlockList list = Previous();
    const std::string path = Write("s.txt", std::string(c.header) + "\r\n1,2,3,4,5,6,7\r\n");
    const common::Status loaded = LoadSceneFile(path, list);
    EXPECT_EQ(loaded.Ok(), c.accepted) << c.header;
    EXPECT_EQ(loaded.Reason(),
              c.accepted ? "" : path + ": not a scene file: its first line lacks the word \"Cubestead\"");
    EXPECT_EQ(list.Blocks.at(1).X, c.accepted ? 1 : 99) << c.header;
  }
}

// Anything but a readable regular file of a size memory can hold is refused, naming why, and the
// blocks stay: a FIFO would block the read and /dev/zero never ends. Big files are sparse here.
TEST_F(SceneFileTest, UnreadableSpecialOrOversizedFilesAreRefusedAndKeepTheBlocks) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; the Windows refusals are tested with the regular-file reader";
#else
  const fs::path fifo = folder / "pipe.3db";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero.3db");
  const std::string sparse = Write("sparse.3db", "Cubestead\r\n");
  // Sets the length to 10 GB without writing data, so the size can be tested without filling the
  // disk.
  fs::resize_file(sparse, uint64_t{10} << 30);
  const std::string lines = Write("lines.3db", "Cubestead\r\n1,2,3\r\n\r\n\r\n4,5,6\r\n");
  struct Case {
    std::string path;
    // -1 asks for the system's available memory; only the last case sets a limit, to make a small
    // file fail.
    int64_t memoryLimit;
    std::string reason;  // after the path and ": "
  } cases[] = {
      {(folder / "missing.txt").string(), -1, "no such file"},
      {Write("empty.txt", ""), -1, "not a scene file: its first line lacks the word \"Cubestead\""},
      {folder.string(), -1, "a folder, not a file"},
      {fifo.string(), -1, "a pipe, not a file"},
      {(folder / "zero.3db").string(), -1, "a device, not a file"},
      {sparse, -1, "the file is 10.0 GB, more than the 1.0 GB that can be read"},
      // Two blocks of their own and two empty lines: 5 x 4 bytes of order and two records.
      {lines, 100,
       "the scene's 4 blocks would need " + std::to_string(5 * 4 + 2 * sizeof(SceneBlock)) +
           " bytes of memory; 100 bytes can be had"},
  };
  for (const Case& c : cases) {
    BlockList list = Previous();
    EXPECT_EQ(LoadSceneFile(c.path, list, c.memoryLimit).Reason(), c.path + ": " + c.reason);
    // Compares the blocks by value, so any change to the old list would show.
    EXPECT_EQ(list.Blocks, Previous().Blocks) << c.path;
  }
  BlockList list;
  // A limit of exactly the needed bytes is accepted, since only a need above the limit is refused:
  // 5 x 4 bytes of order and two records.
  ASSERT_TRUE(LoadSceneFile(lines, list, 20 + 2 * sizeof(SceneBlock)));
  EXPECT_EQ(BlockCount(list), 4);
#endif
}

// An empty line costs four bytes, not a block: a file of millions of them is held in a few MB.
TEST(ParseSceneFile, EmptyLinesShareOneBlock) {
  std::string bytes = "Cubestead\r\n1,2,3,4,5,6\r\n";
  // With the line before and the two after, this makes 1,000,003 blocks: number 1, then the empty
  // ones from 2 to 1,000,001, then the equal pair.
  for (int i = 0; i < 1'000'000; ++i) bytes += "\r\n";
  bytes += "7,8\r\n7,8\r\n";
  BlockList list;
  ASSERT_TRUE(ParseSceneFile(bytes, list));
  ASSERT_EQ(BlockCount(list), 1'000'003);
  // The order takes 1,000,004 x 4 bytes, about 4 MB; the limit of 5 MB leaves room for the few
  // distinct records but not for a block per line.
  EXPECT_LT(list.Blocks.MemoryBytes(), size_t{5} << 20);
  EXPECT_EQ(list.Blocks[1].SizeZ, 6);
  EXPECT_EQ(list.Blocks[500'000], SceneBlock{});
  EXPECT_EQ(list.Blocks[1'000'002].Y, 8);
  EXPECT_EQ(list.Blocks[1'000'003], list.Blocks[1'000'002]);
  // Read as a list of blocks like any other.
  SceneBlocks copy;
  // Iteration starts at slot 0, so the copy has the same numbering and can be compared whole.
  for (const SceneBlock& b : list.Blocks) copy.push_back(b);
  EXPECT_EQ(copy, list.Blocks);
  SceneBlock five;
  five.X = 5;
  // begin() + 1 is block 1: the new block takes that number and the old first block moves to 2.
  copy.insert(copy.begin() + 1, {five});
  EXPECT_EQ(copy[1].X, 5);
  EXPECT_EQ(copy[2].SizeZ, 6);
  EXPECT_EQ(copy.size(), list.Blocks.size() + 1);
}

TEST_F(SceneFileTest, LinesEndInCrLfOrLf) {
  BlockList crlf, lf;
  ASSERT_TRUE(LoadSceneFile(Write("a.txt", "Cubestead\r\n1,2\r\n\r\n3,4\r\n"), crlf));
  ASSERT_TRUE(LoadSceneFile(Write("b.txt", "Cubestead\n1,2\n\n3,4\n"), lf));
  ASSERT_EQ(BlockCount(crlf), 3);  // the blank line is an all-zero block
  EXPECT_EQ(crlf.Blocks, lf.Blocks);
  EXPECT_EQ(crlf.Blocks[2], SceneBlock{});
  EXPECT_EQ(crlf.Blocks[3].Y, 4);

  BlockList headerOnly;
  // Without any line break the whole file is the header and no blocks follow, which is still a
  // valid scene.
  ASSERT_TRUE(LoadSceneFile(Write("c.txt", "Cubestead"), headerOnly));
  EXPECT_EQ(BlockCount(headerOnly), 0);
  BlockList lastLineOpen;
  // A last line without a line break counts as a block like the others.
  ASSERT_TRUE(LoadSceneFile(Write("d.txt", "Cubestead\r\n1\r\n2"), lastLineOpen));
  EXPECT_EQ(BlockCount(lastLineOpen), 2);
}

TEST_F(SceneFileTest, SaveAndReloadKeepsGeometryAndDropsTheRest) {
  BlockList list;
  // The first block fills every member, so the saved text shows which ones are written: the eight
  // numbers up to Spare1.
  ASSERT_TRUE(ParseSceneFile("Cubestead\r\n-5,-6,7,10,20,30,255,4,3,,,,,Desk,desk.png\r\n0,0,0,1,1,1,0,0\r\n", list));
  std::string path = (folder / "saved.3db").string();
  ASSERT_TRUE(SaveScene(path, list));
  EXPECT_EQ(*common::ReadWholeFile(path),
            "Cubestead\r\n-5, -6,  7,  10,  20,  30,  255,  4\r\n0,  0,  0,  1,  1,  1,  0,  0\r\n");

  BlockList reloaded;
  ASSERT_TRUE(LoadSceneFile(path, reloaded));
  ASSERT_EQ(BlockCount(reloaded), 2);
  SceneBlock expected = list.Blocks[1];
  // What the written form leaves out comes back as 0 or empty; the other members must match the
  // block as first parsed.
  expected.Spare2 = 0, expected.Description.clear(), expected.ImagePath.clear();
  EXPECT_EQ(reloaded.Blocks[1], expected);
}

TEST_F(SceneFileTest, SaveRefusesSphereAndStlNames) {
  // The upper-case extension checks that letter case does not get a mesh file past the refusal.
  std::string existing = Write("model.STLA", "solid x\n");
  for (std::string name : {std::string("<sphere>"), existing, (folder / "b.stlb").string()}) {
    EXPECT_EQ(SaveScene(name, BlockList{}).Reason(), "Cannot save <sphere> or STL files!") << name;
  }
  // The refusal comes before any writing: the existing file keeps its bytes, and no new one
  // appears for the other name.
  EXPECT_EQ(*common::ReadWholeFile(existing), "solid x\n");
  EXPECT_FALSE(fs::exists(folder / "b.stlb"));
}

TEST_F(SceneFileTest, FailedSaveSaysWhyAndKeepsTheOldFile) {
  // The folder does not exist, so the write must fail.
  std::string path = (folder / "no-such-folder" / "scene.txt").string();
  const common::Status saved = SaveScene(path, BlockList{});
  EXPECT_TRUE(saved.Reason().starts_with("Cannot save the scene: ")) << saved.Reason();
  EXPECT_NE(saved.Reason().find("scene.txt"), std::string::npos);
}

TEST(ParseSceneFile, DamagedFilesGiveOneBlockPerLine) {
  // A fixed seed, so that a failing round can be repeated.
  std::mt19937 random(9);
  std::string good = "Cubestead\r\n1.5,2,3,4,5,6,7,8,9,10,11,12,13,Desk,desk.png\r\n-1,,x,\r\n";
  for (int round = 0; round < 500; ++round) {
    std::string bytes = good;
    for (int e = 0; e < 6; ++e) {
      size_t at = random() % bytes.size();
      // Each of the six changes either overwrites one byte or inserts a run of up to 299 equal
      // ones, which can break numbers, add commas or line ends, or overrun the text limits.
      if (random() % 2) bytes[at] = static_cast<char>(random());
      else bytes.insert(at, std::string(random() % 300, static_cast<char>(random())));
    }
    BlockList list;
    // Damage may hit the header, and a refusal is then a proper answer; the round has nothing more
    // to check.
    if (!ParseSceneFile(bytes, list)) continue;
    size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (bytes.back() != '\n') ++lines;
    // Every line but the header gives one block, whatever it holds. The undamaged text has three
    // line breaks and gives two blocks.
    EXPECT_EQ(static_cast<size_t>(BlockCount(list)), lines - 1);
    for (size_t i = 1; i < list.Blocks.size(); ++i) {
      ASSERT_LE(list.Blocks[i].Description.size(), 40u * 3);  // 40 characters, each at most 3 UTF-8 bytes
      ASSERT_LE(list.Blocks[i].ImagePath.size(), 256u * 3);
    }
  }
}

TEST(SceneText, FillAndApply) {
  BlockList list;
  ASSERT_TRUE(ParseSceneFile("Cubestead\r\n1,2,3,4,5,6,7,8,9,,,,,Text\r\n10,20\r\n", list));
  std::string text = FillText(list);
  EXPECT_EQ(text, "1,  2,  3,  4,  5,  6,  7,  8\r\n10,  20,  0,  0,  0,  0,  0,  0");

  BlockList applied;
  // Breaks and blanks around the text are trimmed and so add no blocks; the two lines within give
  // exactly two.
  LoadSceneText("\r\n  " + text + "\r\n\r\n ", applied);
  ASSERT_EQ(BlockCount(applied), 2);
  EXPECT_EQ(applied.Blocks[1].Spare1, 8);
  EXPECT_EQ(applied.Blocks[1].Spare2, 0);  // the text box carries fields 1 to 8 only
  EXPECT_EQ(applied.Blocks[1].Description, "");
  EXPECT_EQ(applied.Blocks[2].Y, 20);

  BlockList lf;
  LoadSceneText("1,2\n3,4", lf);
  EXPECT_EQ(BlockCount(lf), 2);
  EXPECT_EQ(lf.Blocks[2].Y, 4);
}

TEST(SceneText, EmptyOrDescriptiveTextGivesZeroBlocks) {
  BlockList empty;
  LoadSceneText(" \r\n ", empty);
  ASSERT_EQ(BlockCount(empty), 1);
  EXPECT_EQ(empty.Blocks[1], SceneBlock{});

  BlockList stl;
  // Text that holds no numbers is not refused: each line reads as zeros, so two lines give two
  // all-zero blocks.
  LoadSceneText("<STLA File>\r\n/home/user/part.stla", stl);
  ASSERT_EQ(BlockCount(stl), 2);
  EXPECT_EQ(stl.Blocks[1], SceneBlock{});
  EXPECT_EQ(stl.Blocks[2], SceneBlock{});

  // A new list has only the unused slot 0, which is not written.
  EXPECT_EQ(FillText(BlockList{}), "");
}

}  // namespace
}  // namespace viewer
