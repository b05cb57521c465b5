// The layout2scene program against the editor's own 3D export, and its refusals of bad input.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/text_field.h"
#include "common/ui_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"
#include "editor/document/layout_file.h"
#include "editor/export/scene_export.h"
#include "tools/cli_support/run_program_test.h"

namespace {

namespace fs = std::filesystem;

class StartRecorder : public common::UiPort {
 public:
  bool StartProcess(const std::string&, const std::vector<std::string>&) override { return true; }
};

class Layout2SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("layout2scene-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "3d");
  }
  void TearDown() override { fs::remove_all(folder_); }

  cli::ProgramRun Run(const std::vector<std::string>& arguments) {
    return cli::RunProgram(LAYOUT2SCENE_PROGRAM, arguments, folder_);
  }

  // A document with a box, a circle, a line and a picture, a description holding a comma, a moved
  // item and an undo stack slot above the count.
  editor::LayoutDocument SampleDocument() {
    editor::LayoutDocument doc;
    editor::EditorSettings settings;
    editor::AddDrawnItem(doc, settings, editor::kShapeBox, {10, 20, 250, 130});
    editor::AddDrawnItem(doc, settings, editor::kShapeCircle, {300, 40, 380, 120});
    editor::AddDrawnItem(doc, settings, editor::kShapeLine, {400, 400, 30, 500});
    editor::LibraryEntry sofa{"Living Room", "Sofa", "sofa.bmp", 84, 36, 32};
    editor::AddLibraryItem(doc, settings, sofa, {0, 0}, 0);
    common::SetFieldText(doc.Items[1].Desc, "Desk, oak");
    doc.Items[2].ZPosition = 30;
    doc.Items[2].BGColor = 0x336699;
    doc.Items.push_back(doc.Items[3]);  // a removed item waiting on the undo stack
    return doc;
  }

  fs::path folder_;
};

TEST_F(Layout2SceneTest, WritesWhatTheEditorsExportWrites) {
  const editor::LayoutDocument doc = SampleDocument();
  const fs::path layout = folder_ / "sample.dat";
  ASSERT_TRUE(editor::WriteLayoutFile(layout, doc).Ok());

  struct Case {
    int32_t background;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {16777215, {}},
      {0x204060, {"--background", std::to_string(0x204060)}},
      {0x204060, {"--background", "#604020"}},
  };
  for (const Case& c : cases) {
    // The editor: its 3D command writes programFolder/3d/roomvale.3db when the viewer is there.
    std::ofstream(folder_ / "3d" / "cubestead") << "viewer";
    StartRecorder port;
    const common::Result<editor::ExportOutcome> shown =
        editor::DisplayLayoutIn3D(doc, c.background, folder_, folder_ / "3d" / "cubestead", port);
    ASSERT_TRUE(shown) << shown.Reason();
    ASSERT_EQ(*shown, editor::ExportOutcome::Started);
    const std::optional<std::string> expected = common::ReadWholeFile(editor::SceneFilePath(folder_));
    ASSERT_TRUE(expected);

    const fs::path scene = folder_ / "tool.3db";
    std::vector<std::string> arguments = {layout.string(), scene.string(), "--program-folder", folder_.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const cli::ProgramRun run = Run(arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(common::ReadWholeFile(scene), expected) << "background " << c.background;
  }
}

TEST_F(Layout2SceneTest, DefaultProgramFolderIsTheEditorsBesideTheTool) {
  editor::LayoutDocument doc = SampleDocument();
  const fs::path layout = folder_ / "sample.dat";
  ASSERT_TRUE(editor::WriteLayoutFile(layout, doc).Ok());
  const cli::ProgramRun run = Run({layout.string(), (folder_ / "out.3db").string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  // The build tree's bin/ is writable, so the editor there keeps its files in bin/ itself.
#if defined(_WIN32)
  // The tool's own name for its folder: the system's full form of it.
  const fs::path toolFolder = fs::absolute(fs::path(LAYOUT2SCENE_PROGRAM).parent_path()).make_preferred();
#else
  const fs::path toolFolder = fs::path(LAYOUT2SCENE_PROGRAM).parent_path();
#endif
  EXPECT_EQ(common::ReadWholeFile(folder_ / "out.3db"), editor::SceneFileText(doc, 16777215, toolFolder));
}

// Items at the ends of the 32-bit range make sizes and a floor beyond it; the scene holds the nearest
// numbers its format can, as the viewer would read them.
TEST_F(Layout2SceneTest, OverflowingItemsAreWrittenWithinTheScenesRange) {
  editor::LayoutDocument doc = SampleDocument();
  doc.Items[2].X1 = doc.Items[2].Y1 = -2147483647 - 1;
  doc.Items[2].X2 = doc.Items[2].Y2 = 2147483647;
  const fs::path layout = folder_ / "extreme.dat";
  ASSERT_TRUE(editor::WriteLayoutFile(layout, doc).Ok());
  const fs::path scene = folder_ / "extreme.3db";
  const cli::ProgramRun run = Run({layout.string(), scene.string(), "--program-folder", folder_.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::optional<std::string> text = common::ReadWholeFile(scene);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("0, 0, 0,  2147483647, 2147483647, 20,"), std::string::npos) << *text;
  EXPECT_NE(text->find("-2147483648,-2147483648, 30, 2147483647, 2147483647,"), std::string::npos) << *text;
  EXPECT_EQ(text->find("4294967295"), std::string::npos);
  EXPECT_EQ(text->find("2147483667"), std::string::npos);
}

TEST_F(Layout2SceneTest, BadInputExitsWithAMessageAndWritesNothing) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; the Windows refusals are tested with the regular-file reader";
#else
  const fs::path damaged = folder_ / "damaged.dat";
  std::ofstream(damaged, std::ios::binary) << std::string(321, 'x');
  const fs::path good = folder_ / "good.dat";
  ASSERT_TRUE(editor::WriteLayoutFile(good, SampleDocument()).Ok());
  const std::string out = (folder_ / "out.3db").string();
  // Hostile files: a FIFO would block the read, /dev/zero never ends, and a sparse 10 GiB file was
  // read 2 GiB at a time into memory and reported as "2147483648 bytes".
  const fs::path fifo = folder_ / "pipe.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder_ / "zero.dat");
  const fs::path sparse = folder_ / "sparse.dat";
  std::ofstream(sparse, std::ios::binary) << "";
  fs::resize_file(sparse, uint64_t{10} << 30);

  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // a piece of what the tool must say
  };
  const std::vector<Case> cases = {
      {{}, "a layout file and a scene file are needed"},
      {{good.string()}, "a layout file and a scene file are needed"},
      {{good.string(), out, "extra"}, "too many file names"},
      {{(folder_ / "missing.dat").string(), out}, "missing.dat: no such file"},
      {{folder_.string(), out}, "a folder, not a file"},
      {{damaged.string(), out}, "damaged.dat: not a layout file"},
      {{fifo.string(), out}, "pipe.dat: a pipe, not a file"},
      {{(folder_ / "zero.dat").string(), out}, "zero.dat: a device, not a file"},
      {{sparse.string(), out}, "sparse.dat: the file is 10.0 GB, more than the 1.0 GB that can be read"},
      {{good.string(), out, "--background", "white"}, "\"white\" is not a colour"},
      {{good.string(), out, "--background", "16777216"}, "is not a colour"},
      {{good.string(), out, "--background"}, "--background needs a value"},
      {{good.string(), out, "--frobnicate"}, "unknown option --frobnicate"},
      {{good.string(), good.string()}, "is the layout file itself"},
      {{good.string(), (folder_ / "no-such-folder" / "out.3db").string()}, "out.3db"},
  };
  for (const Case& c : cases) {
    const cli::ProgramRun run = Run(c.arguments);
    EXPECT_NE(run.ExitCode, 0) << c.message;
    EXPECT_NE(run.Output.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in: " << run.Output;
    EXPECT_FALSE(fs::exists(out)) << c.message;
  }
  // The refused self-overwrite left the layout whole.
  const common::Result<editor::LayoutFileContents> contents = editor::ReadLayoutFile(good);
  EXPECT_TRUE(contents.Ok()) << contents.Reason();
#endif
}

}  // namespace
