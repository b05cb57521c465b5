/*
 * Checks the scene text and the command that hands it to the viewer, in two groups. The
 * SceneFileText tests build small layouts with Item and Document and compare the text after Lines
 * has split it: index 0 is the header, 1 the floor, and the blocks follow from 2. The DisplayIn3D
 * tests run the command in a temporary folder with a RecordingPort, which notes the start request
 * instead of launching a process. There MakeViewer has to run before Display, or the command ends
 * at ViewerMissing.
 */
#include "editor/export/scene_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/temp_folder_test.h"
#include "common/text_field.h"
#include "editor/document/item_fixture_test.h"

namespace editor {
namespace {

// The fixed ZPosition, ZHeight and BGColor reappear as 20, 50 and 16777215 in the expected block
// lines below, so changing one here breaks those comparisons.
LayoutItem Item(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* desc = "",
                const char* image = "") {
  LayoutItem item = testing::MakeItem(shape, {x1, y1, x2, y2}, desc);
  item.ZPosition = 20;
  item.ZHeight = 50;
  item.BGColor = 16777215;
  common::SetFieldText(item.Image, image);
  return item;
}

// undoItems is how many items at the end of the array lie beyond ItemCount, the place of removed
// items kept for undo: three items with undoItems 1 give ItemCount 2.
LayoutDocument Document(std::vector<LayoutItem> items, int32_t undoItems = 0) {
  LayoutDocument doc;
  for (const LayoutItem& item : items) doc.Items.push_back(item);
  doc.ItemCount = static_cast<int32_t>(items.size()) - undoItems;
  return doc;
}

// The " W, D" part of the floor line.
std::string FloorSizes(const std::string& floorLine) {
  // The floor line begins with the nine characters "0, 0, 0, ", so the sizes start at index 9 and
  // keep their leading blank, as in " 100, 100". They end before the first ", 20,"; without that
  // mark the result is empty and the caller's comparison fails.
  const std::size_t end = floorLine.find(", 20,");
  return end == std::string::npos || end < 9 ? std::string() : floorLine.substr(9, end - 9);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    // EXPECT_NE does not leave the function, so the loop must stop here: npos + 2 would wrap round
    // to 1 and the text would be split again from its second character.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(SceneFileText, EmptyLayoutIsHeaderAndHundredByHundredFloor) {
  EXPECT_EQ(SceneFileText(LayoutDocument{}, 16777215, "/p"),
            "Cubestead\r\n0, 0, 0,  100, 100, 20, 16777215, 0, 2, 0, 0, 0, Floor, <no image>\r\n");
}

TEST(SceneFileText, BoxLineCharacterForCharacter) {
  std::vector<std::string> lines = Lines(SceneFileText(Document({Item(kShapeBox, 10, 20, 50, 50, "Box")}), 0, "/P/"));
  ASSERT_EQ(lines.size(), 3u);
  // 40 and 30 are sizes, 50 - 10 and 50 - 20, not the right and lower edges. With no picture name
  // the line ends in the bare folder.
  EXPECT_EQ(lines[2], " 10, 20, 20, 40, 30, 50, 16777215, 0, 2,0,0,0,,Box,/P/");
  EXPECT_EQ(lines[1], "0, 0, 0,  100, 100, 20, 0, 0, 2, 0, 0, 0, Floor, <no image>") << "the floor takes BGColor";
}

TEST(SceneFileText, ProgramFolderGetsOneSeparatorBeforeThePicture) {
  // The same folder with and without its trailing separator must give the same line, so a
  // separator is added only where none stands.
  for (const char* folder : {"/opt/rv", "/opt/rv/"}) {
    std::vector<std::string> lines =
        Lines(SceneFileText(Document({Item(kShapeBox, 0, 0, 10, 10, "Sofa", "sofa.png")}), 0, folder));
    ASSERT_EQ(lines.size(), 3u);
#if defined(_WIN32)
    // The separator added is the system's own; one that ends the folder already stays.
    const std::string expected = std::string(folder).back() == '/' ? "/opt/rv/sofa.png" : "/opt/rv\\sofa.png";
    EXPECT_EQ(lines[2], " 0, 0, 20, 10, 10, 50, 16777215, 0, 2,0,0,0,,Sofa," + expected) << folder;
#else
    EXPECT_EQ(lines[2], " 0, 0, 20, 10, 10, 50, 16777215, 0, 2,0,0,0,,Sofa,/opt/rv/sofa.png") << folder;
#endif
  }
}

TEST(SceneFileText, LeftwardAndUpwardLinesExportNegativeSizes) {
  std::vector<std::string> lines = Lines(SceneFileText(Document({Item(kShapeLine, 200, 90, 120, 40)}), 0, "/p/"));
  ASSERT_EQ(lines.size(), 3u);
  // Sizes are end minus start, 120 - 200 = -80 and 40 - 90 = -50. The minus sign takes the place
  // of the blank that precedes a positive number.
  EXPECT_EQ(lines[2].substr(0, 20), " 200, 90, 20,-80,-50");
}

TEST(SceneFileText, FloorCoversTheLargestRightAndLowerEdges) {
  // The expected sizes are the largest edge plus 20, but at least 100: a right edge of 300 gives
  // 320, a lower edge of 50 stays at 100, and edges 81 and 90 give 101 and 110.
  struct Case {
    const char* name;
    std::vector<LayoutItem> items;
    const char* floorSizes;
  } cases[] = {
      {"right-most 300, lowest 50", {Item(kShapeBox, 0, 0, 300, 10), Item(kShapeBox, 0, 0, 20, 50)}, " 320, 100"},
      {"both beyond 80", {Item(kShapeCircle, 5, 5, 81, 90)}, " 101, 110"},
      {"negative coordinates stay at 100", {Item(kShapeBox, -50, -50, -10, -10)}, " 100, 100"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Lines(SceneFileText(Document(c.items), 0, "/p/"));
    ASSERT_GE(lines.size(), 2u) << c.name;
    EXPECT_EQ(FloorSizes(lines[1]), c.floorSizes) << c.name;
  }
}

TEST(SceneFileText, TopItemFirstAndUndoStackLeftOut) {
  // The last argument of Document puts "removed" beyond ItemCount. Its edges at 900 would widen
  // the floor to 920 if the export walked the whole array.
  LayoutDocument doc = Document({Item(kShapeBox, 1, 0, 2, 2, "first"), Item(kShapeBox, 2, 0, 3, 3, "second"),
                                 Item(kShapeBox, 3, 0, 900, 900, "removed")},
                                1);
  std::vector<std::string> lines = Lines(SceneFileText(doc, 0, "/p/"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[2].find(",second,"), std::string::npos);
  EXPECT_NE(lines[3].find(",first,"), std::string::npos);
  EXPECT_EQ(FloorSizes(lines[1]), " 100, 100") << "removed items do not widen the floor";
}

TEST(SceneFileText, SeparatorsInsideADescriptionBecomeBlanks) {
  std::vector<std::string> lines =
      Lines(SceneFileText(Document({Item(kShapeBox, 0, 0, 10, 10, "Desk, oak\r\nold", "desk.png")}), 0, "/p/"));
  ASSERT_EQ(lines.size(), 3u);
  // Each separator is replaced one for one, so the comma and the blank after it give two blanks,
  // and so do CR and LF.
  EXPECT_EQ(lines[2], " 0, 0, 20, 10, 10, 50, 16777215, 0, 2,0,0,0,,Desk  oak  old,/p/desk.png");
}

TEST(SceneFileText, TextsAreWrittenAsEightBitBytes) {
  // The description goes in as UTF-8, where the accented letter takes the two bytes C3 A9; in
  // Windows-1252 it is the single byte E9.
  std::string text = SceneFileText(Document({Item(kShapeBox, 0, 0, 10, 10, "Caf\xC3\xA9")}), 0, "/p/");
  EXPECT_NE(text.find(",Caf\xE9,"), std::string::npos);
}

TEST(SceneFileText, CountBeyondTheArrayExportsTheSlotsThatExist) {
  LayoutDocument doc = Document({Item(kShapeBox, 0, 0, 10, 10, "only")});
  // ItemCount and the array can disagree, and the smaller one decides: header, floor and one block
  // make 3 lines. An empty array or a negative count leaves only header and floor.
  doc.ItemCount = 5;
  EXPECT_EQ(Lines(SceneFileText(doc, 0, "/p/")).size(), 3u);
  doc.Items.clear();
  EXPECT_EQ(Lines(SceneFileText(doc, 0, "/p/")).size(), 2u);
  doc.ItemCount = -3;
  EXPECT_EQ(Lines(SceneFileText(doc, 0, "/p/")).size(), 2u);
}

// Sums and differences of extreme coordinates neither wrap nor leave the 32-bit range of the scene
// format: they are written as the nearest number it holds, as the viewer would read them.
TEST(SceneFileText, ExtremeCoordinatesStayInTheSceneFormatsRange) {
  std::vector<std::string> lines =
      Lines(SceneFileText(Document({Item(kShapeLine, 2147483647, 0, -2147483647 - 1, 2147483647),
                                    Item(kShapeBox, -2147483647 - 1, 5, 2147483647, 9)}),
                          0, "/p/"));
  ASSERT_EQ(lines.size(), 4u);
  // The largest edge is already the 32-bit maximum, so adding the margin has to stop at that value
  // instead of wrapping to a negative size.
  EXPECT_EQ(FloorSizes(lines[1]), " 2147483647, 2147483647");
  // The box was added last and so comes first. Its true width, 4294967295, is written as
  // 2147483647, while its depth 9 - 5 = 4 is unaffected.
  EXPECT_EQ(lines[2].substr(0, 34), "-2147483648, 5, 20, 2147483647, 4,");
  EXPECT_NE(lines[3].find(",-2147483648, 2147483647,"), std::string::npos) << lines[3];
}

// Records each start request and launches nothing. The answer comes from startSucceeds, so a test
// can choose a refused start without needing a broken program.
class RecordingPort : public common::UiPort {
 public:
  bool StartProcess(const std::string& program, const std::vector<std::string>& arguments) override {
    programs.push_back(program);
    argumentLists.push_back(arguments);
    return startSucceeds;
  }
  std::vector<std::string> programs;
  std::vector<std::vector<std::string>> argumentLists;
  bool startSucceeds = true;
};

class DisplayIn3D : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = common::testing::MakeTempFolder("rv-export-");
    // With an empty path the folders below would be created relative to the working directory; a
    // fatal failure in SetUp also keeps the test body from running.
    ASSERT_FALSE(folder.empty());
    // Needed before MakeViewer, because an ofstream does not create missing folders.
    std::filesystem::create_directories(folder / "3d");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void MakeViewer() { std::ofstream(ViewerProgramPath(folder)) << "#!/bin/sh\n"; }
  // DisplayLayoutIn3D with the folder's viewer; nothing, with the reason in error, when it fails.
  std::optional<ExportOutcome> Display(const LayoutDocument& doc, int32_t background) {
    common::Result<ExportOutcome> outcome = DisplayLayoutIn3D(doc, background, folder, ViewerProgramPath(folder), port);
    // The reason is read before the outcome is moved from on the next line.
    error = outcome.Reason();
    return std::move(outcome).ToOptional();
  }

  std::filesystem::path folder;
  RecordingPort port;
  std::string error;
};

TEST_F(DisplayIn3D, WritesTheSceneAndStartsTheViewerOnItsAbsolutePath) {
  MakeViewer();
  LayoutDocument doc = Document({Item(kShapeBox, 10, 20, 50, 50, "Box")});
  EXPECT_EQ(Display(doc, 255), ExportOutcome::Started);
  std::optional<std::string> written = common::ReadWholeFile(folder / "3d" / "roomvale.3db");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, SceneFileText(doc, 255, folder));
  ASSERT_EQ(port.programs.size(), 1u);
  EXPECT_EQ(port.programs[0], ViewerProgramPath(folder).string());
  // The viewer's options for an exported layout, then the scene's absolute path.
  EXPECT_EQ(port.argumentLists[0], (std::vector<std::string>{"--view=three-quarter", "--shading", "--depth-buffer",
                                                             (folder / "3d" / "roomvale.3db").string()}));
  // The viewer is a separate process, so a relative path would depend on its working directory.
  EXPECT_TRUE(std::filesystem::path(port.argumentLists[0].back()).is_absolute());
}

TEST_F(DisplayIn3D, MissingViewerDoesNothing) {
  EXPECT_EQ(Display(LayoutDocument{}, 0), ExportOutcome::ViewerMissing);
  // Proves the order inside the command: the viewer is looked for before the scene is written.
  EXPECT_FALSE(std::filesystem::exists(folder / "3d" / "roomvale.3db"));
  EXPECT_TRUE(port.programs.empty());
}

TEST_F(DisplayIn3D, ReplacesAnEarlierScene) {
  MakeViewer();
  std::ofstream(folder / "3d" / "roomvale.3db") << "an earlier, much longer scene text than the new one\r\n";
  EXPECT_EQ(Display(LayoutDocument{}, 0), ExportOutcome::Started);
  EXPECT_EQ(common::ReadWholeFile(folder / "3d" / "roomvale.3db"), SceneFileText(LayoutDocument{}, 0, folder));
}

TEST_F(DisplayIn3D, UnwritableSceneDoesNotStartTheViewerOnAStaleFile) {
  MakeViewer();
  // A folder where the scene file should be: the replace cannot succeed.
  std::filesystem::create_directories(folder / "3d" / "roomvale.3db" / "blocker");
  // A failed write yields no outcome at all, which keeps it apart from StartFailed, where the
  // scene has been written.
  EXPECT_EQ(Display(LayoutDocument{}, 0), std::nullopt);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(port.programs.empty());
}

TEST_F(DisplayIn3D, ReportsAFailedStart) {
  MakeViewer();
  port.startSucceeds = false;
  EXPECT_EQ(Display(LayoutDocument{}, 0), ExportOutcome::StartFailed);
}

}  // namespace
}  // namespace editor
