/*
 * Runs the viewer's dispatcher without a window and checks what it shows, stores and writes. Tests
 * with an app give it a FakeViewerPort, which records the calls it gets and answers dialogs from
 * fields the test has set. The fixture holds a fresh temporary folder that serves as program
 * folder, so cubestead.ini and the model files are written there before Start reads them. After
 * that a test sends command numbers or window events and compares the ViewerApp, the port's
 * records and sometimes the files on disk. The remaining tests call parsers, the layout
 * calculation and the key and menu tables directly, with no port.
 */
#include "viewer/shell/dispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

#include "common/atomic_file.h"
#include "common/ini_profile.h"
#include "common/temp_folder_test.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/model_shapes_test.h"
#include "viewer/scene/scene_file.h"
#include "viewer/shell/model_report.h"
#include "viewer/shell/png_file.h"
#include "viewer/shell/viewer_commands.h"
#include "viewer/shell/viewer_settings_file.h"

namespace viewer {
namespace {

// Stands in for the window. Values of which only the latest matters are overwritten; those whose
// order or number matters go into vectors or counters. The dialogs return the optional answers as
// set, and an empty one is how a test plays the user's cancel. Nothing is reset between calls, so
// a test that counts beeps or messages after an earlier step sets them back itself or compares
// with a value taken before.
class FakeViewerPort : public ViewerPort {
 public:
  void Beep() override { ++beeps; }
  // Sorts the texts by part: part 1 is the note, the tool part is appended to a list, and part 0
  // is kept and counted. An empty text for the tool part is appended as well, so that a test can
  // see the part being cleared after a progress display. The count covers part 0 alone, which is
  // what the test of the progress texts limits.
  void SetStatusText(int part, const std::string& text) override {
    if (part == 1) note = text;
    if (part == kToolStatusPart) tools.push_back(text);
    if (part != 0) return;
    status = text;
    ++statusTexts;
  }
  void SetCaption(const std::string& text) override { caption = text; }
  // Keeps the text and drops the title, the buttons and the icon, so tests can check what a
  // message says but not how it is dressed. The answer is Ok whatever buttons were asked for.
  common::MessageAnswer ShowMessage(const std::string&, const std::string& text, common::MessageButtons,
                                    common::MessageIcon) override {
    messages.push_back(text);
    return common::MessageAnswer::Ok;
  }
  // Copies what the dispatcher offers before answering, and leaves the caller's custom colours as
  // they are. With colorAnswer empty this is a cancelled dialog.
  std::optional<int32_t> ChooseColor(int32_t initial, std::array<int32_t, 16>& custom) override {
    offeredColor = initial;
    offeredCustom = custom;
    return colorAnswer;
  }
  // The answer is not used up by the call: the next Open gets the same path again. A test that
  // wants a cancel afterwards has to reset openAnswer first.
  std::optional<std::string> OpenFileDialog(const common::FileDialogRequest& request) override {
    openRequest = request;
    return openAnswer;
  }
  std::optional<std::string> SaveFileDialog(const common::FileDialogRequest& request) override {
    saveRequest = request;
    return saveAnswer;
  }
  void SetClipboardImage(const common::PixelImage& image) override { clipboard = image; }
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  bool OpenWithDesktop(const std::string& url) override {
    opened.push_back(url);
    return desktopOpens;
  }
  void ShowTextWindow(const std::string& title, const std::string& text) override {
    textWindows.push_back(title + "\n" + text);
  }
  std::optional<std::string> InputBox(const common::InputBoxRequest& request) override {
    inputRequest = request;
    return inputAnswer;
  }
  void WatchFile(const std::string& path) override { watched = path; }
  ClientArea WindowClientArea() override { return client; }
  void ApplyLayout(const ViewerLayout& l) override { layout = l; }
  void SetMenus(const ViewerSettings&) override { ++menuUpdates; }
  // Keeps the address of the frame, not a copy. What presented shows is therefore the image as it
  // stands when the test reads it, and the pointer is good only while the image the dispatcher
  // passed still exists.
  void Present(const common::PixelImage& frame) override {
    ++frames;
    presented = &frame;
  }
  void SetSceneText(const std::string& text) override { sceneText = text; }
  std::string SceneText() override { return sceneText; }
  // Counts up for busy and down for ready, so calls may nest. Zero after a command shows that the
  // busy state was given back as often as it was taken.
  void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
  void FocusSceneText() override { focus = "text"; }
  void FocusDrawingArea() override { focus = "drawing"; }
  void ShowSection(bool shown, int32_t position, const std::string& text) override {
    sectionShown = shown;
    sectionPosition = position;
    sectionText = text;
  }
  std::vector<std::string> tools;  // the texts of status part 2, in order
  // The last text of the tool part, or an empty string when none has come. A part that was cleared
  // and one that was left alone look the same here; tests that care about the difference look at
  // the tools list.
  std::string Tool() const { return tools.empty() ? std::string() : tools.back(); }
  std::optional<std::string> inputAnswer;
  common::InputBoxRequest inputRequest;
  // A start value that differs from the empty path, because the dispatcher ends a watch by passing
  // an empty one. This way a test can tell that WatchFile was not called from a call that switched
  // the watch off.
  std::string watched = "(never set)";
  bool sectionShown = false;
  // Outside the slider's range, which starts at 0, so a position that was not set cannot pass for
  // the model's bottom.
  int32_t sectionPosition = -1;
  std::string sectionText;

  // The window size behind many expected numbers. Of 550 pixels in height the layout takes 60
  // above and 25 below the drawing area, which leaves 700 x 465 while the text box is hidden. Half
  // the shorter side is then 232.5, the base of the fitted model sizes below.
  ClientArea client{700, 550, false};
  int beeps = 0;
  std::string status, note, caption, sceneText, focus;
  std::vector<std::string> messages, sounds, opened, textWindows;
  bool desktopOpens = true;
  std::optional<int32_t> colorAnswer;
  // Differs from 0, the colour offered at first in the background colour test, so that a dialog
  // that was not opened would be noticed.
  int32_t offeredColor = -1;
  std::array<int32_t, 16> offeredCustom{};
  std::optional<std::string> openAnswer, saveAnswer;
  common::FileDialogRequest openRequest, saveRequest;
  common::PixelImage clipboard;
  ViewerLayout layout;
  int menuUpdates = 0, frames = 0, busyDepth = 0, statusTexts = 0;
  const common::PixelImage* presented = nullptr;
};

// Largest distance of a point's Pos from the origin.
float Reach(const Mesh& mesh) {
  float r = 0;
  // Begins at 1, as the other loops over Points here do: entry 0 is passed over and the mesh's
  // points follow it. A mesh without points gives 0. For a fitted model the result is 0.95 times
  // half the shorter side of the drawing area, for example 0.95 * 232.5 = 220.875.
  for (std::size_t i = 1; i < mesh.Points.size(); ++i) {
    const Vec3f& p = mesh.Points[i].Pos;
    r = std::max(r, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
  }
  return r;
}

// googletest builds a new fixture for each test, so folder, app and port do not carry over from
// one test to the next. Within one test they do: calling Start again keeps the same app and port
// with their earlier contents, and a test that needs an untouched app assigns ViewerApp{} first.
class ViewerAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = common::testing::MakeTempFolder("rv-viewer-");
    // A fatal failure in SetUp keeps the test body from running. Without it an empty folder would
    // turn the paths built from it into ones relative to the current directory.
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Creates the parent folders, replaces a file that is already there and returns the full path,
  // which tests compare with CurrentFileName. Binary mode keeps "\r\n" and zero bytes as given on
  // every platform. The stream is a temporary, so the file is closed and complete before the path
  // is returned.
  std::string Write(const std::filesystem::path& relative, const std::string& text) {
    const std::filesystem::path path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // Two blocks, the second standing on the first. The third number is the height a block starts at
  // and the sixth its own height: the first goes from 0 to 20, the second from 20 to 20 + 50 = 70.
  // The lines have seven numbers; the text box shows an eighth, which comes back as 0.
  std::string TwoBoxScene(const std::filesystem::path& relative) {
    return Write(relative, "Cubestead\r\n0, 0, 0, 100, 100, 20, 255\r\n10, 10, 20, 30, 30, 50, 65280\r\n");
  }
  // The order is the one the application needs: the settings are read first, the window is laid
  // out from them, and the model is then loaded and fitted to the drawing area. Since the ini file
  // is read in the first step, a test that wants other settings writes it before calling this.
  void Start(const std::vector<std::string>& arguments) {
    LoadViewerApp(app, folder);
    OpenViewerWindow(app, port);
    StartViewer(app, port, arguments);
  }

  std::filesystem::path folder;
  ViewerApp app;
  FakeViewerPort port;
};

TEST(CommandLinePath, ArgumentsJoinedBySingleBlanks) {
  EXPECT_EQ(CommandLinePath({}), "");
  EXPECT_EQ(CommandLinePath({"/tmp/My", "Scenes/a", "b.3db"}), "/tmp/My Scenes/a b.3db");
  // The two empty arguments each still bring their joining blank, so the joined text would begin
  // with two blanks; those are what is skipped.
  EXPECT_EQ(CommandLinePath({"", "", "/x"}), "/x") << "leading blanks are skipped";
  // One blank belongs to the first argument and one is the joint, which makes two. Collapsing them
  // would name another file.
  EXPECT_EQ(CommandLinePath({"/x ", "y"}), "/x  y") << "blanks inside are kept";
}

// The options the editor puts before an exported layout's name are taken only while a file name
// follows them; whatever else is on the command line is the file name, as the arguments join it.
TEST(ViewerCommandLine, LeadingOptionsThenTheFileName) {
  // The expected result for one command line: the path, the number of arguments taken as options,
  // and which of the options took effect. The rows turn on where option reading stops. An option
  // after the first part of the name belongs to the name, an unknown option or view ends the
  // options, and the last argument is not taken as an option since no name would follow it. So
  // "--shading --depth-buffer" gives one option and a file called "--depth-buffer".
  struct Case {
    std::vector<std::string> arguments;
    std::string path;
    std::size_t options;
    bool shading, depthBuffer, threeQuarter;
  } cases[] = {
      {{"--view=three-quarter", "--shading", "--depth-buffer", "/a b/scene.3db"},
       "/a b/scene.3db",
       3,
       true,
       true,
       true},
      {{"--depth-buffer", "/My", "Scenes/x.3db"}, "/My Scenes/x.3db", 1, false, true, false},
      {{"/My", "--shading"}, "/My --shading", 0, false, false, false},
      {{"--shading"}, "--shading", 0, false, false, false},
      {{"--shading", "--depth-buffer"}, "--depth-buffer", 1, true, false, false},
      {{"--shade", "x.3db"}, "--shade x.3db", 0, false, false, false},
      {{"--view=above", "x.3db"}, "--view=above x.3db", 0, false, false, false},
      {{}, "", 0, false, false, false},
  };
  for (const Case& c : cases) {
    const ViewerCommandLine line = ParseViewerCommandLine(c.arguments);
    // Only the label of a failure: the arguments joined, options included, so that the row that
    // failed can be recognised.
    const std::string name = CommandLinePath(c.arguments);
    EXPECT_EQ(line.Path, c.path) << name;
    EXPECT_EQ(line.Options.size(), c.options) << name;
    EXPECT_EQ(line.Shading, c.shading) << name;
    EXPECT_EQ(line.DepthBuffer, c.depthBuffer) << name;
    // View is an optional, and comparing an empty one with a value gives false. The rows with
    // threeQuarter false are thus met when no view was given.
    EXPECT_EQ(line.View == PresetView::ThreeQuarter, c.threeQuarter) << name;
  }
  // The trailing "f" is needed: with the option alone, it would itself be read as the file name
  // and View would stay empty.
  EXPECT_EQ(ParseViewerCommandLine({"--view=front", "f"}).View, PresetView::Front);
  EXPECT_EQ(ParseViewerCommandLine({"--view=side", "f"}).View, PresetView::Side);
  EXPECT_EQ(ParseViewerCommandLine({"--view=top", "f"}).View, PresetView::Top);
}

// Started on an exported layout, the viewer shows it from the front right above, shaded and by the
// depth test, for that run: the settings file keeps the user's own values, unless the user switches
// one during the run.
TEST_F(ViewerAppTest, TheEditorsOptionsHoldForTheRunOnly) {
  const std::string scene = TwoBoxScene("3d/roomvale.3db");
  // The first pass closes the viewer with the options untouched, the second after the user has
  // switched shading. The second starts from the ini file the first one wrote, which is why that
  // file must not have picked up the command line's values.
  for (const bool switchShading : {false, true}) {
    // Drops the kept values and the settings of the pass before; Start alone would load into the
    // old object.
    app = ViewerApp{};
    Start({"--view=three-quarter", "--shading", "--depth-buffer", scene});
    EXPECT_EQ(app.Settings.CurrentFileName, scene);
    EXPECT_EQ(port.caption, "Cubestead  v1.1     " + scene);
    EXPECT_EQ(app.Settings.Shading, 1);
    EXPECT_EQ(app.Settings.DepthBuffer, 1);
    Mesh expected = app.Model;
    // Applies the preset to a copy of the model on screen. If the model already stands in that
    // view, doing it again moves nothing, so equal points show that the start put it there.
    ShowPresetView(expected, app.View, PresetView::ThreeQuarter);
    for (std::size_t i = 1; i < expected.Points.size(); ++i) ASSERT_EQ(app.Model.Points[i].Pos, expected.Points[i].Pos);
    if (switchShading) {
      // Two switches take shading from 1 to 0 and back to 1. The value ends where it began, but it
      // is now the user's choice, so the kept value is dropped and closing writes 1.
      RunViewerCommand(app, port, cmd::kShading);
      RunViewerCommand(app, port, cmd::kShading);
    }
    std::string error;
    // With hasPlacement false the four zeros are not taken as a window position.
    ASSERT_TRUE(CloseViewer(app, false, 0, 0, 0, 0, error)) << error;
    const common::IniProfile written = common::ReadIniProfile(folder / "cubestead.ini");
    // "absent" is the fallback handed to the reader, so getting it back means the file has no such
    // key at all, not that it holds a 0.
    EXPECT_EQ(common::GetProfileString(written, "All", "Shading", "absent"), switchShading ? "1" : "absent");
    EXPECT_EQ(common::GetProfileString(written, "All", "DepthBuffer", "absent"), "absent");
  }
  // Without the options the viewer starts as it always did.
  app = ViewerApp{};
  // The second pass left Shading at 1 in this file. Without removing it the plain start below
  // would be shaded because of the settings and not because of the options.
  std::filesystem::remove(folder / "cubestead.ini");
  Start({scene});
  EXPECT_EQ(app.Settings.Shading, 0);
  EXPECT_EQ(app.Settings.DepthBuffer, 0);
  Mesh fitted = app.Model;
  // Fitting a copy that is already fitted leaves its points in place, so the comparison shows that
  // a start without options ends with the plain fitted view.
  FitModel(fitted, app.View);
  for (std::size_t i = 1; i < fitted.Points.size(); ++i) ASSERT_EQ(app.Model.Points[i].Pos, fitted.Points[i].Pos);
}

// The view keys (the digits, also on the keypad) show the model from a side, refitted, and 5 switches
// the perspective; they type as usual in the text box.
TEST_F(ViewerAppTest, ViewKeysShowThePresetViewsAndFiveSwitchesThePerspective) {
  Start({TwoBoxScene("two.3db")});
  struct Case {
    AcceleratorKey key;
    int32_t command;
    PresetView view;
  } cases[] = {
      {AcceleratorKey::Digit7, cmd::kViewTop, PresetView::Top},
      {AcceleratorKey::Digit1, cmd::kViewFront, PresetView::Front},
      {AcceleratorKey::Digit3, cmd::kViewSide, PresetView::Side},
      {AcceleratorKey::Digit9, cmd::kViewThreeQuarter, PresetView::ThreeQuarter},
  };
  for (const Case& c : cases) {
    // The arguments after the key are Ctrl, Shift and whether the text box has the focus. The same
    // key gives the command with all three false and 0 with the last one true, and then the digit
    // is typed.
    ASSERT_EQ(KeyCommand(c.key, false, false, false), c.command);
    EXPECT_EQ(KeyCommand(c.key, false, false, true), 0) << "types in the text box";
    // Tilts the model so that it is in none of the preset views. A command that did nothing would
    // then leave points that differ from the expected ones.
    RotateAboutX(app.Model, 0.3f);
    const int frames = port.frames;
    RunViewerCommand(app, port, c.command);
    EXPECT_EQ(port.frames, frames + 1);
    Mesh expected = app.Model;
    ShowPresetView(expected, app.View, c.view);
    for (std::size_t i = 1; i < expected.Points.size(); ++i) ASSERT_EQ(app.Model.Points[i].Pos, expected.Points[i].Pos);
  }
  ASSERT_EQ(KeyCommand(AcceleratorKey::Digit5, false, false, false), cmd::kPerspective);
  // The perspective switch has to redraw once and refresh the menus once, so both counters are
  // taken before it.
  const int frames = port.frames, menus = port.menuUpdates;
  RunViewerCommand(app, port, cmd::kPerspective);
  EXPECT_EQ(app.Settings.Perspective, 1);
  EXPECT_EQ(port.frames, frames + 1);
  EXPECT_EQ(port.menuUpdates, menus + 1);
  EXPECT_EQ(KeyCommand(AcceleratorKey::Digit1, true, false, false), 0);
}

// Tools > Section cuts the model half way up; the slider and Shift with the wheel move the cut within
// the model's height, and the wheel alone still sizes the model. Off, nothing is cut.
TEST_F(ViewerAppTest, SectionCutsAtTheHeightTheSliderAndShiftWheelChoose) {
  // The upper block reaches from 20 to 20 + 80 = 100, so the model is 100 high. The slider's
  // positions are then ten to a unit: a cut at 50 is position 500, and position 250 is a cut at
  // 25.
  Start({Write("tall.3db", "Cubestead\r\n0, 0, 0, 100, 100, 20, 255\r\n10, 10, 20, 30, 30, 80, 65280\r\n")});
  RunViewerCommand(app, port, cmd::kViewThreeQuarter);
  // A copy of the pixels, since the frame is drawn over by the commands that follow. It is
  // compared twice: the cut must change the picture, and the last view without a cut must give it
  // back exactly.
  const std::vector<uint32_t> whole = app.View.Frame.Pixels;
  RunViewerCommand(app, port, cmd::kSection);
  EXPECT_TRUE(app.View.Section.On);
  EXPECT_FLOAT_EQ(app.View.Section.Height, 50);  // the model from 0 to 100
  EXPECT_TRUE(port.sectionShown);
  EXPECT_EQ(port.sectionPosition, 500);
  EXPECT_EQ(port.sectionText, "Cut at 50.0");
  EXPECT_NE(app.View.Frame.Pixels, whole);
  const int frames = port.frames;
  // A notch is a fiftieth of the height, here 100 / 50 = 2, so the cut goes from 50 to 52 and the
  // slider from 500 to 520 with a single new frame.
  WheelTurned(app, port, 120, true);
  EXPECT_FLOAT_EQ(app.View.Section.Height, 52);
  EXPECT_EQ(port.sectionPosition, 520);
  EXPECT_EQ(port.frames, frames + 1);
  // Forty notches of 2 would lead from 52 to -28, so the cut has to stop at the bottom. The delta
  // of -1 moves it as far as a whole notch would: its sign counts, not its size.
  for (int i = 0; i < 40; ++i) WheelTurned(app, port, -1, true);
  EXPECT_FLOAT_EQ(app.View.Section.Height, 0);  // never below the model
  // A position beyond the slider's end is held at the top of the model, a cut at 100.
  SectionMoved(app, port, 1500);
  EXPECT_FLOAT_EQ(app.View.Section.Height, 100);
  EXPECT_EQ(port.sectionText, "Cut at 100.0");
  SectionMoved(app, port, 250);
  EXPECT_FLOAT_EQ(app.View.Section.Height, 25);
  // Taken by value, before the wheel changes the point. One notch without Shift multiplies the
  // screen position by 1.2 while the cut stays at 25, because its height is in the model's units
  // and not in pixels.
  const Vec3f before = app.Model.Points[1].Pos;
  WheelTurned(app, port, 120, false);
  EXPECT_FLOAT_EQ(app.Model.Points[1].Pos.x, before.x * 1.2f);
  EXPECT_FLOAT_EQ(app.View.Section.Height, 25);
  RunViewerCommand(app, port, cmd::kSection);
  EXPECT_FALSE(port.sectionShown);
  WheelTurned(app, port, 120, true);  // off: Shift with the wheel sizes the model, as the wheel does
  EXPECT_FLOAT_EQ(app.Model.Points[1].Pos.x, before.x * 1.2f * 1.2f);
  // Showing the preset view refits the model, which undoes the two size steps of 1.2. Without that
  // the frame could not match the first one pixel for pixel.
  RunViewerCommand(app, port, cmd::kViewThreeQuarter);
  EXPECT_EQ(app.View.Frame.Pixels, whole);
}

// The shell would split a path with blanks into several arguments, and this start gets it in three
// pieces. The checks after it cover the rest of a successful start: text box, statistics, keyboard
// focus, busy state and the folder for scenes.
TEST_F(ViewerAppTest, PathWithBlanksOnTheCommandLineIsLoaded) {
  const std::string scene = TwoBoxScene("My Scenes/two boxes.3db");
  Start({(folder / "My").string(), "Scenes/two", "boxes.3db"});
  EXPECT_EQ(app.Settings.CurrentFileName, scene);
  EXPECT_EQ(port.caption, "Cubestead  v1.1     " + scene);
  EXPECT_EQ(BlockCount(app.Blocks), 2);
  EXPECT_GT(PointCount(app.Model), 0);
  EXPECT_EQ(port.sceneText, "0,  0,  0,  100,  100,  20,  255,  0\r\n10,  10,  20,  30,  30,  50,  65280,  0");
  // rfind with position 0 can match only at the very beginning, so a result of 0 means that the
  // text starts this way. The same test is used for other messages whose end varies.
  EXPECT_EQ(port.status.rfind("Unique Points: ", 0), 0u) << port.status;
  EXPECT_NE(port.status.find("      Blocks:  2"), std::string::npos) << port.status;
  EXPECT_EQ(port.focus, "drawing");
  EXPECT_EQ(port.busyDepth, 0);
  EXPECT_GT(port.frames, 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "scenes"));
}

// The file given does not exist, so the start moves on to the name in the ini file. That file must
// be written before Start, as the settings are read only there.
TEST_F(ViewerAppTest, CommandLinePathThatDoesNotExistFallsBackToTheRememberedFile) {
  const std::string remembered = TwoBoxScene("scenes/Remembered.3db");
  Write("cubestead.ini", "[All]\r\nCurrentFileName=" + remembered + "\r\n");
  Start({(folder / "no such.3db").string()});
  EXPECT_EQ(app.Settings.CurrentFileName, remembered);
}

// The last step of the choice of file: neither a command line nor an existing remembered file. The
// sphere then takes over the name as well, so the caption and the settings no longer point to the
// file that is gone.
TEST_F(ViewerAppTest, DeletedRememberedFileShowsTheSphere) {
  Write("cubestead.ini", "[All]\r\nCurrentFileName=" + (folder / "gone.3db").string() + "\r\n");
  Start({});
  EXPECT_EQ(app.Settings.CurrentFileName, "<sphere>");
  EXPECT_EQ(port.sceneText, "<Internally Generated Sphere>");
  EXPECT_GT(PointCount(app.Model), 0);
  EXPECT_EQ(port.status.find("BlocksExt"), std::string::npos) << "the short statistics text: " << port.status;
  EXPECT_EQ(port.caption, "Cubestead  v1.1     <sphere>");
}

// The extension is compared without regard to case, yet the path is kept as typed in the settings,
// the text box and the caption. Closing and reading the ini file again checks that the case also
// survives being stored, which matters on file systems that tell the two apart.
TEST_F(ViewerAppTest, StlNameInCapitalsLoadsAsAsciiStlAndKeepsItsCase) {
  const std::string stl = Write("Shapes/Model.STLA",
                                "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 0 0\n"
                                "vertex 0 10 0\nendloop\nendfacet\nendsolid t\n");
  Start({stl});
  EXPECT_EQ(app.Settings.CurrentFileName, stl) << "the path keeps its letter case";
  EXPECT_EQ(port.sceneText, "<STLA File>\r\n" + stl);
  EXPECT_EQ(port.caption, "Cubestead  v1.1     " + stl);
  EXPECT_EQ(TriangleCount(app.Model), 1);
  EXPECT_FALSE(SceneTextMenuAllowed(app)) << "right-click in the text box only beeps for STL files";

  std::string error;
  ASSERT_TRUE(CloseViewer(app, true, 1, 2, 700, 550, error)) << error;
  EXPECT_EQ(common::GetProfileString(common::ReadIniProfile(folder / "cubestead.ini"), "All", "CurrentFileName", ""),
            stl);
}

// ".stl" files, as the desktop hands them over, are read as ASCII or binary by their content, and
// the viewer never saves a scene over one.
TEST_F(ViewerAppTest, StlFilesOfEitherKindLoadAndAreNeverSavedOver) {
  const std::string ascii =
      "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 0 0\n"
      "vertex 0 10 0\nendloop\nendfacet\nendsolid t\n";
  // The header begins with "solid", the word an ASCII file starts with, so that word alone cannot
  // decide the kind. The bytes are built by the binary layout: a header padded to 80, a count of
  // four bytes with the lowest first, and 50 bytes for each facet, here 80 + 4 + 100 = 184.
  std::string binary = "solid header of a binary file";
  binary.resize(80, ' ');
  // The length 4 is given because a string made from the literal alone would end at its first zero
  // byte.
  binary += std::string("\x02\0\0\0", 4) + std::string(100, '\0');  // two facets at the origin
  for (const auto& [name, bytes, facets] : {std::tuple{"ascii.stl", ascii, 1}, std::tuple{"binary.STL", binary, 2}}) {
    const std::string path = Write(name, bytes);
    Start({path});
    EXPECT_EQ(TriangleCount(app.Model), facets) << name;
    // Every facet's three corners count as points, also where the mesh holds them as one.
    port.messages.clear();
    // The total is three for each facet, while the unique points depend on the shape. The ASCII
    // triangle has 3 of 3; the two binary facets lie with all six corners on the origin, which
    // gives 6 in total and 1 unique.
    RunViewerCommand(app, port, cmd::kPointStats);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0], "Total Points:  " + std::to_string(3 * facets) +
                                    "    Unique Points:  " + std::to_string(facets == 1 ? 3 : 1))
        << name;
    port.beeps = 0;
    RunViewerCommand(app, port, cmd::kSave);
    EXPECT_EQ(port.beeps, 1) << name;
    EXPECT_EQ(port.status, "Cannot save <sphere> or STL files!");
    // Reads the file back after the refused Save and compares all its bytes, so a Save that beeped
    // but had already emptied the file would fail here.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << name << " is untouched";
  }
}

// A file that gives an empty or partial picture says why in status part 1; the statistics in part 0
// stay as they are, and a file read as it promised leaves part 1 empty.
TEST_F(ViewerAppTest, StlFilesThatShowLittleOrNothingSayWhy) {
  const std::string good =
      "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 0 0\n"
      "vertex 0 10 0\nendloop\nendfacet\nendsolid t\n";
  // The count bytes e8 03 00 00, lowest first, are 0x3E8 = 1000. With nothing behind the header
  // the file is 84 bytes long, the two numbers the note has to give.
  std::string promising = std::string(80, ' ') + std::string("\xe8\x03\0\0", 4);  // 1000 facets, none there
  const std::string header = std::string(80, ' ');
  // A row is a file and the texts expected in status parts 0 and 1. The row with blank lines has
  // empty lines and lines of blanks between the statements and ends without "endsolid"; it must
  // still give its one facet and no note.
  struct Case {
    std::string name, bytes, status, note;
  } cases[] = {
      {"good.stla", good, "Unique Points:  3      Triangles:  1", ""},
      {"empty.stlb", promising, "Unique Points:  0      Triangles:  0",
       "No facets: the file holds 84 bytes but its header promises 1000 facets"},
      {"blank-lines.stla",
       "solid t\n\nfacet normal 0 0 1\n\n outer loop\nvertex 0 0 0\n  \nvertex 10 0 0\nvertex 0 10 "
       "0\n\nendloop\nendfacet\n",
       "Unique Points:  3      Triangles:  1", ""},
  };
  for (const Case& c : cases) {
    // Puts a mark in the note, so that the empty text expected for good files shows that the start
    // really cleared it.
    port.note = "?";
    Start({Write(c.name, c.bytes)});
    EXPECT_EQ(port.status, c.status) << c.name;
    EXPECT_EQ(port.note, c.note) << c.name;
  }
  RunViewerCommand(app, port, cmd::kSphere);
  EXPECT_EQ(port.note, "");
}

// An STL file that cannot be read beeps and says why, and keeps the model in view, its file's name,
// the caption and the text box as they were (the old model was left on screen under the new
// file's name, with no beep or message).
TEST_F(ViewerAppTest, UnreadableStlFileKeepsTheShownModelItsNameAndCaption) {
  const std::string good = Write("good.stla",
                                 "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 10 0 0\n"
                                 "vertex 0 10 0\nendloop\nendfacet\nendsolid t\n");
  // One facet by the layout above: 80 + 4 + 50 = 134 bytes. The size agrees with the count, which
  // lets the refusal of this file under an ASCII extension say what it seems to be.
  const std::string binaryBytes = std::string(80, ' ') + std::string("\x01\0\0\0", 4) + std::string(50, '\0');
#if !defined(_WIN32)  // no FIFOs on Windows
  ASSERT_EQ(::mkfifo((folder / "pipe.stlb").c_str(), 0600), 0);
#endif
  // Pairs of a path and the reason expected after it in the note. The files are written while the
  // list is built; "gone.stla" is left unwritten on purpose of the last row. In "negative.stlb"
  // the count fd ff ff ff is 0xFFFFFFFD, which is -3 as a signed 32-bit number.
  const std::vector<std::pair<std::string, std::string>> cases = {
    {Write("binary.stla", binaryBytes),
     "not an ASCII STL file: it does not start with \"solid\"; its size fits a binary STL file of 1 facet"},
    {Write("negative.stlb", std::string(80, ' ') + std::string("\xfd\xff\xff\xff", 4)),
     "not a binary STL file: its header gives a negative facet count (-3)"},
    {Write("short.STL", "abc"), "not a binary STL file: it holds 3 bytes, less than its 84-byte header"},
#if !defined(_WIN32)
    {(folder / "pipe.stlb").string(), "a pipe, not a file"},
#endif
    {(folder / "gone.stla").string(), "no such file"},
  };
  Start({good});
  // Copies from the good file, taken once before the loop. Since no refused file may change them,
  // the same values hold for every row.
  const std::string caption = port.caption, sceneText = port.sceneText, status = port.status;
  for (const auto& [path, reason] : cases) {
    port.beeps = 0;
    port.openAnswer = path;
    RunViewerCommand(app, port, cmd::kOpen);
    EXPECT_EQ(port.beeps, 1) << path;
    EXPECT_EQ(port.note, path + ": " + reason);
    EXPECT_EQ(app.Settings.CurrentFileName, good) << path;
    EXPECT_EQ(port.caption, caption) << path;
    EXPECT_EQ(port.sceneText, sceneText) << path;
    EXPECT_EQ(port.status, status) << path;
    EXPECT_EQ(TriangleCount(app.Model), 1) << path;
  }
  // Named at the start, it leaves nothing to keep: the sphere under its own name, and the reason.
  FakeViewerPort fresh;
  // A separate app and port are used, as the first app still shows a model and would keep it. Here
  // the refused file comes first, and the sphere has to fill the view while the note still tells
  // the reason.
  ViewerApp other;
  LoadViewerApp(other, folder);
  OpenViewerWindow(other, fresh);
  StartViewer(other, fresh, {cases[0].first});
  EXPECT_EQ(fresh.beeps, 1);
  EXPECT_EQ(fresh.note, cases[0].first + ": " + cases[0].second);
  EXPECT_EQ(other.Settings.CurrentFileName, "<sphere>");
  EXPECT_EQ(fresh.caption, "Cubestead  v1.1     <sphere>");
  EXPECT_EQ(fresh.sceneText, "<Internally Generated Sphere>");
  EXPECT_EQ(TriangleCount(other.Model), 800);
}

// A scene whose mesh would not fit is refused by the build; the dispatcher shows why.
TEST_F(ViewerAppTest, SceneTooBigToBuildIsRefusedWithAMessage) {
  std::string text = "Cubestead\r\n";
  // A thousand blocks, each shifted by one along all three axes. They start at 0 to 999 and end at
  // 1000 to 1999, so there are 2000 different coordinates on each axis, and a grid through them
  // has 1999 cells a side, close to eight thousand million in all.
  for (int n = 0; n < 1000; ++n)
    text += std::to_string(n) + "," + std::to_string(n) + "," + std::to_string(n) + ",1000,1000,1000,255\r\n";
  Start({TwoBoxScene("scenes/two.3db")});
  const int64_t triangles = TriangleCount(app.Model);
  port.openAnswer = Write("scenes/huge.3db", text);
  RunViewerCommand(app, port, cmd::kOpen);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].find("grid cells"), std::string::npos) << port.messages[0];
  // The triangle count of the scene opened before shows that the refused build left the model in
  // place.
  EXPECT_EQ(TriangleCount(app.Model), triangles);
}

// Files that are no regular file are refused with a beep and the reason in part 1, never read: a
// FIFO would block the viewer and /dev/zero never ends.
TEST_F(ViewerAppTest, SpecialFilesAreRefusedWithTheirReason) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; the Windows refusals are tested with the regular-file reader";
#else
  const std::string scene = TwoBoxScene("scenes/two.3db");
  Start({scene});
  const std::string caption = port.caption;
  ASSERT_EQ(::mkfifo((folder / "pipe.3db").c_str(), 0600), 0);
  // A link with a scene file's name. The refusal must go by what the link leads to, hence the
  // reason "a device" and not one about links or the extension.
  std::filesystem::create_symlink("/dev/zero", folder / "zero.3db");
  for (const auto& [name, reason] :
       {std::pair{"pipe.3db", "a pipe, not a file"}, std::pair{"zero.3db", "a device, not a file"}}) {
    port.beeps = 0;
    port.openAnswer = (folder / name).string();
    RunViewerCommand(app, port, cmd::kOpen);
    EXPECT_EQ(port.beeps, 1) << name;
    EXPECT_EQ(port.note, *port.openAnswer + ": " + reason);
    EXPECT_EQ(app.Settings.CurrentFileName, scene) << name;
    EXPECT_EQ(port.caption, caption) << name;
    EXPECT_EQ(BlockCount(app.Blocks), 2) << name;
  }
  // Reload of a file that became unreadable keeps the blocks and says why.
  std::filesystem::remove(scene);
  port.beeps = 0;
  RunViewerCommand(app, port, cmd::kReload);
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.note, scene + ": no such file");
  EXPECT_EQ(BlockCount(app.Blocks), 2);
#endif
}

// A scene of more blocks than the text box can hold shows a line that says so; Apply of that line
// is refused, as it would replace every block by zeros for the next Save to write over the file.
TEST_F(ViewerAppTest, SceneTooBigForTheTextBoxIsNotEditedThere) {
  std::string text = "Cubestead\r\n0, 0, 0, 10, 10, 10, 255\r\n";
  // Adds as many blank lines as the limit allows blocks. In a scene file a blank line counts as a
  // block of zeros, so with the one real block there are 100001, one over the limit. The blank
  // ones build nothing: the status shows a single cell with 8 points and 12 triangles.
  for (int64_t i = 1; i < kSceneTextBlockLimit + 1; ++i) text += "\r\n";
  const std::string scene = Write("scenes/big.3db", text);
  Start({scene});
  ASSERT_EQ(BlockCount(app.Blocks), kSceneTextBlockLimit + 1);
  EXPECT_EQ(port.sceneText, "<Scene of 100001 Blocks: too many to show here>\r\n" + scene);
  EXPECT_EQ(port.status, "Unique Points:  8      Triangles:  12      BlocksExt:  1      Blocks:  100001");
  port.beeps = 0;
  RunViewerCommand(app, port, cmd::kApply);
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.note, "The scene's 100001 blocks are too many for the text box: edit its file and reload it");
  EXPECT_EQ(BlockCount(app.Blocks), kSceneTextBlockLimit + 1);
  // Text of the user's own is applied as typed.
  port.sceneText = "1, 2, 3, 4, 5, 6";
  RunViewerCommand(app, port, cmd::kApply);
  EXPECT_EQ(BlockCount(app.Blocks), 1);
  EXPECT_EQ(port.sceneText, "1,  2,  3,  4,  5,  6,  0,  0");
}

// ---- files, model information and measuring

// An ASCII STL file of the triangles.
std::string AsciiStl(const std::vector<testing::Corners>& triangles) {
  // Builds the file from the corners only. The normals are written as zeros, and std::to_string
  // gives six decimals, so coordinates that need more would be rounded.
  std::string text = "solid t\n";
  for (const testing::Corners& t : triangles) {
    text += "facet normal 0 0 0\nouter loop\n";
    for (const Vec3f& c : t)
      text += "vertex " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z) + "\n";
    text += "endloop\nendfacet\n";
  }
  return text + "endsolid t\n";
}

// A closed cube with one corner at the origin, made of 12 triangles. Different sides give files
// with different contents.
std::string CubeStl(float side) { return AsciiStl(testing::BoxTriangles({0, 0, 0}, {side, side, side})); }

// Reads a whole file without translating line ends. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ViewerAppTest, RecentFilesFollowTheFilesOpenedAndAreKeptInTheSettings) {
  Start({});
  std::string error;
  ASSERT_TRUE(CloseViewer(app, false, 0, 0, 0, 0, error)) << error;
  EXPECT_EQ(ReadBytes((folder / "cubestead.ini").string()).find("Recent"), std::string::npos)
      << "a viewer that opened nothing writes its settings file as before";

  std::vector<std::string> files;
  // Twelve files for a list of ten. The newest goes first, so after opening all of them the front
  // is files[11], the back is files[2], and the first two have dropped out.
  for (int i = 0; i < 12; ++i)
    files.push_back(Write("m" + std::to_string(i) + ".stla", CubeStl(static_cast<float>(i + 1))));
  for (const std::string& f : files) {
    port.openAnswer = f;
    RunViewerCommand(app, port, cmd::kOpen);
  }
  ASSERT_EQ(app.Settings.RecentFiles.size(), 10u) << "the last ten";
  EXPECT_EQ(app.Settings.RecentFiles.front(), files[11]);
  EXPECT_EQ(app.Settings.RecentFiles.back(), files[2]);
  // Opening a listed file again moves it to the top; the list holds each file once.
  RunViewerCommand(app, port, cmd::kRecentFile + 4);  // files[7]
  EXPECT_EQ(app.Settings.CurrentFileName, files[7]);
  EXPECT_EQ(port.caption, "Cubestead  v1.1     " + files[7]);
  EXPECT_EQ(app.Settings.RecentFiles.front(), files[7]);
  EXPECT_EQ(std::set<std::string>(app.Settings.RecentFiles.begin(), app.Settings.RecentFiles.end()).size(), 10u);
  // A listed file that is gone leaves the list with a beep and a note; the model stays.
  std::filesystem::remove(files[11]);
  const int64_t triangles = TriangleCount(app.Model);
  port.beeps = 0;
  RunViewerCommand(app, port, cmd::kRecentFile + 1);
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.note, files[11] + ": the file is no longer there; it was taken off the recent files");
  EXPECT_EQ(app.Settings.CurrentFileName, files[7]);
  EXPECT_EQ(TriangleCount(app.Model), triangles);
  ASSERT_EQ(app.Settings.RecentFiles.size(), 9u);
  // Offset 9 was the tenth entry, and there are only nine now, so the command must do nothing
  // instead of reading past the list.
  RunViewerCommand(app, port, cmd::kRecentFile + 9);  // no such entry now: nothing
  EXPECT_EQ(app.Settings.CurrentFileName, files[7]);

  // Kept in a section after the others, read back as they were; a shorter list leaves no old name.
  ASSERT_TRUE(CloseViewer(app, false, 0, 0, 0, 0, error)) << error;
  const std::string ini = ReadBytes((folder / "cubestead.ini").string());
  EXPECT_GT(ini.find("[Recent Files]"), ini.find("CustomColor15"));
  ViewerApp again;
  LoadViewerApp(again, folder);
  EXPECT_EQ(again.Settings.RecentFiles, app.Settings.RecentFiles);
  // Nine names are left, yet the tenth key is written with an empty value. That overwrites a name
  // that an earlier, longer list might have left in the file.
  EXPECT_NE(ini.find("File10=\r\n"), std::string::npos) << ini;
}

// Reload (F5) and Watch File read the file shown again; one that cannot be read keeps the model, the
// watch and the name, and the note says why.
TEST_F(ViewerAppTest, ReloadAndWatchReadTheFileAgainAndKeepTheModelWhenTheyCannot) {
  const std::string cube = Write("part.stla", CubeStl(10));
  Start({cube});
  ASSERT_EQ(TriangleCount(app.Model), 12);
  EXPECT_EQ(port.watched, "(never set)") << "no watch until asked for";
  ASSERT_EQ(KeyCommand(AcceleratorKey::F5, false, false, false), cmd::kReloadFile);
  RunViewerCommand(app, port, cmd::kWatchFile);
  EXPECT_TRUE(app.Watching);
  EXPECT_EQ(port.watched, cube);
  EXPECT_TRUE(MenuBarEntryChecked(app.Settings, ToolMarks{false, false, true}, cmd::kWatchFile));

  // The cube has 12 triangles and the tetrahedron 4, so the count tells which content was read
  // last. The fake port does not watch the disk itself; the test calls WatchedFileChanged as the
  // window would.
  Write("part.stla", AsciiStl(testing::TetrahedronTriangles()));
  WatchedFileChanged(app, port);
  EXPECT_EQ(TriangleCount(app.Model), 4);
  EXPECT_EQ(port.note, "");

  port.beeps = 0;
  // A file cut off after the first corner of a facet, as it might be found while another program
  // is still writing it.
  Write("part.stla", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n");
  WatchedFileChanged(app, port);
  EXPECT_EQ(TriangleCount(app.Model), 4) << "the previous mesh stays";
  EXPECT_NE(port.note.find(cube), std::string::npos) << port.note;
  EXPECT_EQ(port.beeps, 1);
  EXPECT_TRUE(app.Watching);
  EXPECT_EQ(port.watched, cube);
  EXPECT_EQ(app.Settings.CurrentFileName, cube);

  // The same bytes as at the beginning of the test, but the file is read, since the comparison is
  // with what was read last and not with any earlier state.
  Write("part.stla", CubeStl(10));
  WatchedFileChanged(app, port);
  EXPECT_EQ(TriangleCount(app.Model), 12) << "still watched after the failed read";

  // F5 reads it without a watch; with the watch off a change reads nothing.
  RunViewerCommand(app, port, cmd::kWatchFile);
  EXPECT_EQ(port.watched, "");
  Write("part.stla", AsciiStl(testing::TetrahedronTriangles()));
  WatchedFileChanged(app, port);
  EXPECT_EQ(TriangleCount(app.Model), 12);
  RunViewerCommand(app, port, cmd::kReloadFile);
  EXPECT_EQ(TriangleCount(app.Model), 4);

  // The watch follows the file shown; the sphere has none.
  RunViewerCommand(app, port, cmd::kWatchFile);
  const std::string scene = TwoBoxScene("scenes/two.3db");
  OpenFile(app, port, scene);
  EXPECT_EQ(port.watched, scene);
  // The viewer's own Save changes the file's time but not what it holds: nothing is read, and the
  // model keeps its turn.
  RunViewerCommand(app, port, cmd::kRotateUp);
  const Vec3f turned = app.Model.Points[1].Pos;
  RunViewerCommand(app, port, cmd::kSave);
  WatchedFileChanged(app, port);
  EXPECT_EQ(app.Model.Points[1].Pos, turned);
  Write("scenes/two.3db", "Cubestead\r\n0, 0, 0, 100, 100, 20, 255\r\n");
  WatchedFileChanged(app, port);
  EXPECT_EQ(BlockCount(app.Blocks), 1);
  Write("scenes/two.3db", "not a scene");
  WatchedFileChanged(app, port);
  EXPECT_EQ(BlockCount(app.Blocks), 1);
  EXPECT_FALSE(port.note.empty());
  RunViewerCommand(app, port, cmd::kSphere);
  EXPECT_EQ(port.watched, "");
  port.beeps = 0;
  // The sphere has no file, so the command can only beep, and the watch was already ended when the
  // sphere was shown.
  RunViewerCommand(app, port, cmd::kReloadFile);
  EXPECT_EQ(port.beeps, 1) << "the sphere has no file to read";
}

// A file dropped on the window opens as Open opens it; a dropped file that is no model is refused
// and the model and its name stay.
TEST_F(ViewerAppTest, ADroppedFileOpensAsOpenOpensIt) {
  Start({});
  const std::string cube = Write("drop me.stla", CubeStl(10));
  OpenFile(app, port, cube);
  EXPECT_EQ(app.Settings.CurrentFileName, cube);
  EXPECT_EQ(port.caption, "Cubestead  v1.1     " + cube);
  EXPECT_EQ(port.sceneText, "<STLA File>\r\n" + cube);
  EXPECT_EQ(TriangleCount(app.Model), 12);
  // The start with the sphere adds nothing to the recent files, so the dropped file is the only
  // entry.
  EXPECT_EQ(app.Settings.RecentFiles, std::vector<std::string>{cube});
  const std::string text = Write("notes.txt", "shopping list\r\n");
  port.beeps = 0;
  OpenFile(app, port, text);
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.status, "Not a scene file:  " + text);
  EXPECT_EQ(app.Settings.CurrentFileName, cube);
  EXPECT_EQ(TriangleCount(app.Model), 12);
}

TEST(ImageSize, WidthTimesHeightInWholePixels) {
  using Size = std::optional<std::pair<int32_t, int32_t>>;
  // A row gives the typed text and the size expected, with an empty optional for a refusal. The
  // rows cover both limits (1 and 8192, against 0 and 8193), the three signs between the numbers,
  // blanks around them, a missing or an extra number, signs and exponents, trailing words, and a
  // number too large for 32 bits that must not wrap into the range.
  const struct {
    const char* Text;
    Size Expected;
  } cases[] = {
      {"1920 x 1080", std::pair{1920, 1080}},
      {"640x480", std::pair{640, 480}},
      {" 64 X 48 ", std::pair{64, 48}},
      {"8192*8192", std::pair{8192, 8192}},
      {"1 x 1", std::pair{1, 1}},
      {"0 x 10", std::nullopt},
      {"8193 x 10", std::nullopt},
      {"10", std::nullopt},
      {"10 x", std::nullopt},
      {"x 10", std::nullopt},
      {"10 x 10 x 10", std::nullopt},
      {"-5 x 5", std::nullopt},
      {"1e3 x 5", std::nullopt},
      {"99999999999 x 1", std::nullopt},
      {"10 x 10 mm", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseImageSize(c.Text), c.Expected) << c.Text;
}

// Save Image writes the view as the drawing area shows it, or drawn again at another size with the
// model grown alike, as PNG; a size it cannot take or a file it cannot write says why.
TEST_F(ViewerAppTest, SaveImageWritesTheViewAtTheChosenSize) {
  const std::string cube = Write("part.stla", CubeStl(10));
  Start({cube});
  RunViewerCommand(app, port, cmd::kViewThreeQuarter);
  // The drawing area's own size, for which the image must be the frame already shown and not a
  // slightly different drawing of it.
  const int32_t w = app.View.Width, h = app.View.Height;
  ASSERT_GT(w, 0);
  const std::string png = (folder / "shot.png").string();
  port.inputAnswer = std::to_string(w) + " x " + std::to_string(h);
  port.saveAnswer = png;
  RunViewerCommand(app, port, cmd::kSaveImage);
  // The text offered is compared with the answer typed, so both must have the same form: the
  // width, " x " and the height.
  EXPECT_EQ(port.inputRequest.DefaultText, *port.inputAnswer) << "the drawing area's size is offered";
  EXPECT_EQ(port.saveRequest.FileName, "part.png");
  EXPECT_EQ(ReadBytes(png), EncodePng(app.View.Frame)) << "at the window's size: the frame shown";
  EXPECT_EQ(port.Tool(), "Image saved: " + png + " (" + *port.inputAnswer + ")");

  // Twice the size: the model covers twice the width and height.
  auto covered = [&](const common::PixelImage& image) {
    // Measures how many columns the model covers: the first and last column with a pixel unlike
    // the one at the top left corner, which must therefore be background. If no pixel differs the
    // result is negative, so an empty picture cannot pass for a match.
    int32_t lo = image.Width, hi = -1;
    for (int32_t y = 0; y < image.Height; ++y)
      for (int32_t x = 0; x < image.Width; ++x)
        if (image.At(x, y) != image.At(0, 0)) lo = std::min(lo, x), hi = std::max(hi, x);
    return hi - lo + 1;
  };
  const common::PixelImage big = RenderImage(app, 2 * w, 2 * h);
  ASSERT_EQ(big.Width, 2 * w);
  ASSERT_EQ(big.Height, 2 * h);
  // The edges fall on whole pixels in both images, so doubling the size does not double the width
  // exactly; three pixels are allowed for that.
  EXPECT_NEAR(covered(big), 2 * covered(app.View.Frame), 3);
  port.inputAnswer = std::to_string(2 * w) + "x" + std::to_string(2 * h);
  RunViewerCommand(app, port, cmd::kSaveImage);
  EXPECT_EQ(ReadBytes(png), EncodePng(big));

  // Clears the recorded request. An empty title after the bad size then shows that the file dialog
  // was not opened, because the size is checked first.
  port.saveRequest = {};
  port.inputAnswer = "huge";
  RunViewerCommand(app, port, cmd::kSaveImage);
  ASSERT_FALSE(port.messages.empty());
  EXPECT_EQ(
      port.messages.back(),
      "\"huge\" is no image size: give the width and height in whole pixels, each from 1 to 8192, as in 1920 x 1080.");
  EXPECT_EQ(port.saveRequest.Title, "") << "no file is asked for";

  port.inputAnswer = "10 x 10";
  // The size is valid here and the folder does not exist, so the failure comes from the writing
  // step and gets the other message.
  port.saveAnswer = (folder / "no such folder" / "a.png").string();
  RunViewerCommand(app, port, cmd::kSaveImage);
  EXPECT_EQ(port.messages.back().rfind("The image was not saved: ", 0), 0u) << port.messages.back();
}

// The screen pixel of the point of the model nearest to the place in model coordinates.
std::pair<int32_t, int32_t> PixelOf(const ViewerApp& app, Vec3f place) {
  // Looks for the point by its place in the model (Orig) but takes the pixel from its turned and
  // sized place (Pos) plus the origin of the drawing. No perspective is worked in, so the result
  // fits only a view drawn without it. The mesh must have at least one point, since the search
  // begins with entry 1; of two equally near points the first is kept.
  std::size_t best = 1;
  auto far = [&](std::size_t i) {
    const Vec3f& o = app.Model.Points[i].Orig;
    return std::hypot(o.x - place.x, o.y - place.y, o.z - place.z);
  };
  for (std::size_t i = 1; i < app.Model.Points.size(); ++i)
    if (far(i) < far(best)) best = i;
  const Vec3f& p = app.Model.Points[best].Pos;
  return {static_cast<int32_t>(std::lround(app.View.DrawOrigin.x + p.x)),
          static_cast<int32_t>(std::lround(app.View.DrawOrigin.y + p.y))};
}

// Press and release at the same pixel: a movement of 0, within the slack of 3, so it counts as a
// click and not as a drag.
void Click(ViewerApp& app, ViewerPort& port, int32_t x, int32_t y) {
  DrawingAreaPressed(app, x, y);
  PointerReleased(app, port, x, y);
}

// Tools > Measure: two clicks on the model read the distance between the places hit, in the units;
// the places are marked in the frame; Escape clears them.
TEST_F(ViewerAppTest, MeasureReadsTheDistanceBetweenTwoClickedPlaces) {
  const std::string cube = Write("cube.stla", CubeStl(100));
  Start({cube});
  RunViewerCommand(app, port, cmd::kUnitsMillimetres);
  RunViewerCommand(app, port, cmd::kMeasure);
  EXPECT_EQ(port.Tool(), "Measure: click two points on the model");
  // Seen from the top: two corners of the top face, 3 pixels inside it.
  const auto [x0, y0] = PixelOf(app, {0, 0, 100});
  const auto [x1, y1] = PixelOf(app, {100, 100, 100});
  // The steps that lead from the first corner into the face, whichever way the model's axes run on
  // the screen. Clicking on the corner itself could miss the surface through rounding; the second
  // corner uses the same steps with the sign turned.
  const int32_t in = x1 > x0 ? 3 : -3, down = y1 > y0 ? 3 : -3;
  Click(app, port, x0 + in, y0 + down);
  EXPECT_EQ(port.Tool(), "Measure: click a second point");
  EXPECT_EQ(port.presented->At(x0 + in, y0 + down), 0xFF00FFFFu) << "the place is marked";
  Click(app, port, x1 - in, y1 - down);
  ASSERT_EQ(app.Measure.Places.size(), 2u);
  const Vec3f a = ModelPlace(app.Model, app.Measure.Places[0]), b = ModelPlace(app.Model, app.Measure.Places[1]);
  EXPECT_EQ(a.z, 100);
  EXPECT_EQ(b.z, 100);
  EXPECT_NEAR(a.x, 0, 3);
  EXPECT_NEAR(b.y, 100, 3);
  EXPECT_EQ(port.Tool(), MeasureText(a, b, cube, kUnitsMillimetres));
  // From corner to corner the diagonal of the face is 100 * 1.414 = 141.4. The fitted cube has
  // about 2.55 pixels to a unit (220.9 pixels for half its space diagonal of 86.6), so 3 pixels
  // are about 1.2 units at either end, and the distance is near 138.
  EXPECT_EQ(port.Tool().rfind("Distance: 13", 0), 0u) << port.Tool();

  // The units change the text; a drag places nothing; a click beside the model says so.
  RunViewerCommand(app, port, cmd::kUnitsMetres);
  EXPECT_EQ(port.Tool(), MeasureText(a, b, cube, kUnitsMetres));
  // Moves 20 pixels between press and release, well over the slack of 3. The two places stay,
  // where a third click would have started a new measurement.
  DrawingAreaPressed(app, x0, y0);
  PointerMoved(app, port, x0 + 20, y0);
  PointerReleased(app, port, x0 + 20, y0);
  EXPECT_EQ(app.Measure.Places.size(), 2u);
  Click(app, port, 1, 1);
  EXPECT_EQ(port.Tool(), "Measure: no surface of the model under the pointer");

  // Escape clears the places and their marks; so does another model.
  ASSERT_EQ(KeyCommand(AcceleratorKey::Escape, false, false, false), cmd::kClearMeasure);
  EXPECT_EQ(KeyCommand(AcceleratorKey::Escape, false, false, true), 0) << "the text box keeps its Escape";
  RunViewerCommand(app, port, cmd::kClearMeasure);
  EXPECT_TRUE(app.Measure.Places.empty());
  EXPECT_EQ(port.Tool(), "Measure: click two points on the model");
  // The last frame presented is searched for the marks' colour, because an empty list of places
  // does not prove that the picture was drawn again without them.
  const auto& pixels = port.presented->Pixels;
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF00FFFFu), 0);
  Click(app, port, x0 + in, y0 + down);
  RunViewerCommand(app, port, cmd::kSphere);
  EXPECT_TRUE(app.Measure.Places.empty());
  // The second call switches measuring off, and the status part is emptied so that it is hidden.
  RunViewerCommand(app, port, cmd::kMeasure);
  EXPECT_EQ(port.Tool(), "");
  Click(app, port, x0 + in, y0 + down);
  EXPECT_TRUE(app.Measure.Places.empty()) << "off, a click only turns the model";
}

// View > Model Info shows the model's facts in a text window; a big mesh is measured on a thread of
// its own while status part 2 counts the progress, and the part is given back when done.
TEST_F(ViewerAppTest, ModelInfoShowsTheFactsOfTheModel) {
  Start({Write("unit.stla", CubeStl(1))});
  RunViewerCommand(app, port, cmd::kModelInfo);
  ASSERT_EQ(port.textWindows.size(), 1u);
  EXPECT_EQ(port.textWindows[0].rfind("Model Info\n", 0), 0u);
  EXPECT_NE(port.textWindows[0].find("Enclosed volume: 1 cubic units"), std::string::npos) << port.textWindows[0];
  EXPECT_NE(port.textWindows[0].find("Open edges: 0\r\n"), std::string::npos);
  EXPECT_TRUE(port.tools.empty()) << "a small mesh is done at once";

  std::vector<testing::Corners> boxes;
  // Boxes one unit wide at every second unit, so no two touch. That makes the totals easy to
  // foresee: 17000 * 12 = 204000 triangles and a volume of 17000 * 1.
  for (int i = 0; i < 17000; ++i)
    for (const testing::Corners& c : testing::BoxTriangles({i * 2.0f, 0, 0}, {i * 2.0f + 1, 1, 1})) boxes.push_back(c);
  // Puts the mesh straight into the app, with no file read for it. Only the facts of the mesh are
  // asked for, so the view is not fitted again.
  app.Model = testing::TriangleSoup(boxes);
  port.tools.clear();
  RunViewerCommand(app, port, cmd::kModelInfo);
  ASSERT_EQ(port.textWindows.size(), 2u);
  EXPECT_NE(port.textWindows[1].find("Triangles: 204000\r\n"), std::string::npos);
  EXPECT_NE(port.textWindows[1].find("Enclosed volume: 17000 cubic units"), std::string::npos) << port.textWindows[1];
  // How many progress texts come depends on the speed of the machine. The test therefore fixes
  // only the first, the last and that there are at least two.
  ASSERT_GE(port.tools.size(), 2u);
  EXPECT_EQ(port.tools.front(), "Model Info: 0 %");
  EXPECT_EQ(port.tools.back(), "");
  EXPECT_EQ(port.busyDepth, 0);
}

TEST_F(ViewerAppTest, CtrlRResetsTheViewWithoutReloading) {
  const std::string scene = TwoBoxScene("scenes/a.3db");
  Start({scene});
  const Mesh fitted = app.Model;
  RunViewerCommand(app, port, cmd::kRotateUp);
  RunViewerCommand(app, port, cmd::kMoveLeft);
  ASSERT_NE(app.Model.Points[1].Pos, fitted.Points[1].Pos);
  // Changes the file behind the viewer's back from two blocks to one. The block count then tells
  // whether a command read it: Reset must leave 2, and Reload must give 1.
  Write("scenes/a.3db", "Cubestead\r\n0, 0, 0, 5, 5, 5, 1\r\n");

  const int32_t ctrlR = AcceleratorCommand(AcceleratorKey::R, true, false);
  EXPECT_EQ(ctrlR, cmd::kReset);
  RunViewerCommand(app, port, ctrlR);
  EXPECT_EQ(BlockCount(app.Blocks), 2) << "the file is not read again";
  ASSERT_EQ(app.Model.Points.size(), fitted.Points.size());
  for (std::size_t i = 1; i < fitted.Points.size(); ++i) EXPECT_EQ(app.Model.Points[i].Pos, fitted.Points[i].Pos);

  RunViewerCommand(app, port, cmd::kReload);
  EXPECT_EQ(BlockCount(app.Blocks), 1) << "the menu's Reload does read it";
  EXPECT_EQ(port.sceneText, "0,  0,  0,  5,  5,  5,  1,  0");
}

TEST_F(ViewerAppTest, CtrlDWidensTheDrawingAreaBy350AndRefits) {
  Write("cubestead.ini", "[All]\r\nShowData= 1\r\n");
  const std::string scene = TwoBoxScene("scenes/a.3db");
  Start({scene});
  ASSERT_TRUE(port.layout.ShowData);
  EXPECT_EQ(port.layout.DrawingArea, (ControlRect{350, 60, 350, 465}));
  EXPECT_EQ(port.layout.TextBox, (ControlRect{5, 85, 340, 410}));
  // With the text box shown the drawing area is 350 x 465, and the origin lies at half its width.
  // The width is the shorter side here, so the model reaches 0.95 * 175 = 166.25 pixels.
  EXPECT_FLOAT_EQ(app.View.DrawOrigin.x, 175.0f);
  EXPECT_NEAR(Reach(app.Model), 0.95f * 175.0f, 0.01f);

  const int32_t ctrlD = AcceleratorCommand(AcceleratorKey::D, true, false);
  EXPECT_EQ(ctrlD, cmd::kData);
  RunViewerCommand(app, port, ctrlD);
  EXPECT_EQ(app.Settings.ShowData, 0);
  EXPECT_FALSE(port.layout.ShowData);
  EXPECT_EQ(port.layout.DrawingArea, (ControlRect{0, 60, 700, 465}));
  EXPECT_EQ(app.View.Width, 700);
  EXPECT_FLOAT_EQ(app.View.DrawOrigin.x, 350.0f);
  EXPECT_FLOAT_EQ(app.View.DrawOrigin.y, 232.5f);
  // With 700 x 465 the height has become the shorter side, and half of it is 232.5. The model
  // grows from 166.25 to about 220.9 pixels.
  EXPECT_NEAR(Reach(app.Model), 0.95f * 232.5f, 0.01f) << "AutoScale refits to the wider area";
  EXPECT_EQ(app.View.Frame.Width, 700);

  RunViewerCommand(app, port, ctrlD);
  EXPECT_EQ(port.focus, "text") << "showing the text box gives it the focus";
}

TEST_F(ViewerAppTest, WithoutAutoScaleHidingTheTextBoxKeepsTheSize) {
  Write("cubestead.ini", "[All]\r\nShowData= 1\r\nAutoScale= 0\r\n");
  Start({TwoBoxScene("scenes/a.3db")});
  // Taken before the text box is hidden. The area doubles in width as in the test above, but
  // without AutoScale the model must keep its size.
  const float before = Reach(app.Model);
  RunViewerCommand(app, port, cmd::kData);
  EXPECT_FLOAT_EQ(Reach(app.Model), before);
}

TEST_F(ViewerAppTest, ColorsButtonCyclesTheBackground) {
  Start({});
  // Seven colours and then the first one again, which shows that the cycle closes. The pixel at
  // the corner is checked after the last step, so the colour must have reached the frame and not
  // just the settings.
  const int32_t expected[] = {128, 25600, 9109504, 6908265, 0, 16777215, 15128749, 128};
  for (int32_t color : expected) {
    RunViewerCommand(app, port, cmd::kColors);
    EXPECT_EQ(app.Settings.BColor, color);
  }
  EXPECT_EQ(port.presented->At(0, 0), common::PixelFromColorRef(128));
}

TEST_F(ViewerAppTest, SphereCommandShowsTheSphereWithItsCaption) {
  Start({TwoBoxScene("scenes/a.3db")});
  RunViewerCommand(app, port, AcceleratorCommand(AcceleratorKey::T, true, false));
  EXPECT_EQ(app.Settings.CurrentFileName, "<sphere>");
  // The command sets a caption of another form than the one a start with the sphere gives, so the
  // two are compared with different texts.
  EXPECT_EQ(port.caption, "Cubestead:  1.1<sphere>");
  EXPECT_EQ(port.sceneText, "<Internally Generated Sphere>");
  EXPECT_EQ(port.status.rfind("Unique Points: ", 0), 0u);
  EXPECT_EQ(port.status.find("Blocks"), std::string::npos);
  EXPECT_NEAR(Reach(app.Model), 0.95f * 232.5f, 0.01f);
  EXPECT_FALSE(SceneTextMenuAllowed(app));
}

TEST_F(ViewerAppTest, PointStatisticsMessage) {
  Start({TwoBoxScene("scenes/a.3db")});
  RunViewerCommand(app, port, cmd::kPointStats);
  ASSERT_EQ(port.messages.size(), 1u);
  // Eight points for every cell, however many of them the mesh holds once.
  EXPECT_EQ(port.messages[0], "Total Points:  " + std::to_string(8 * app.Model.BlocksExt) +
                                  "    Unique Points:  " + std::to_string(UniquePoints(app.Model)));
  EXPECT_TRUE(SceneTextMenuAllowed(app));
}

TEST_F(ViewerAppTest, BackgroundColorDialogSetsBothColoursAndCancelKeepsThem) {
  Write("cubestead.ini", "[Colors]\r\nCustomColor3= 4242\r\n");
  Start({});
  RunViewerCommand(app, port, cmd::kBackgroundColor);
  EXPECT_EQ(port.offeredColor, 0);
  EXPECT_EQ(port.offeredCustom[3], 4242) << "the viewer's own custom colours";
  // The dialog was cancelled, and both colours hold the 0 that was offered. After the next call
  // both hold the answer: the two settings change together.
  EXPECT_EQ(app.Settings.BColor, 0);
  EXPECT_EQ(app.Settings.BackColor, 0) << "cancel: the colour passed in";
  port.colorAnswer = 0x123456;
  RunViewerCommand(app, port, cmd::kBackgroundColor);
  EXPECT_EQ(app.Settings.BColor, 0x123456);
  EXPECT_EQ(app.Settings.BackColor, 0x123456);
}

TEST_F(ViewerAppTest, PointSizeStepsThroughItsCycleOnly) {
  Start({});
  // The size starts at 2 and goes through 5, 10 and 1 back to 2. A size that is not one of these,
  // such as 3, has no successor and stays.
  const int32_t cycle[] = {5, 10, 1, 2};
  for (int32_t size : cycle) {
    RunViewerCommand(app, port, cmd::kPointSize);
    EXPECT_EQ(app.Settings.PointSize, size);
  }
  app.Settings.PointSize = 3;
  RunViewerCommand(app, port, cmd::kPointSize);
  EXPECT_EQ(app.Settings.PointSize, 3);
}

TEST_F(ViewerAppTest, SwitchesAndDisplayTypes) {
  Start({});
  // A command, the setting it acts on as a pointer to member, and the value afterwards. The rows
  // run on one app, so their order matters: the gradient is switched to 1 by one row and back to 0
  // by the next, and the display types and colour schemes follow each other.
  struct Case {
    int32_t command;
    int32_t ViewerSettings::*setting;
    int32_t after;
  } cases[] = {
      {cmd::kPoints, &ViewerSettings::DisplayType, 1},
      {cmd::kLines, &ViewerSettings::DisplayType, 2},
      {cmd::kSurfaces, &ViewerSettings::DisplayType, 3},
      {cmd::kSettings, &ViewerSettings::Gradient, 1},
      {cmd::kGradientPoints, &ViewerSettings::Gradient, 0},
      {cmd::kShowLines, &ViewerSettings::ShowLines, 0},
      {cmd::kAutoScale, &ViewerSettings::AutoScale, 0},
      {cmd::kBackFace, &ViewerSettings::BackFace, 0},
      {cmd::kDepthSort, &ViewerSettings::DepthSort, 0},
      {cmd::kRotateX, &ViewerSettings::RotateX, 0},
      {cmd::kRotateY, &ViewerSettings::RotateY, 0},
      {cmd::kGradientSurfaces, &ViewerSettings::TColorScheme, 0},
      {cmd::kBlockSurfaces, &ViewerSettings::TColorScheme, 1},
      {cmd::kShading, &ViewerSettings::Shading, 1},
      {cmd::kExactVisibility, &ViewerSettings::DepthBuffer, 1},
  };
  for (const Case& c : cases) {
    const int before = port.menuUpdates;
    RunViewerCommand(app, port, c.command);
    EXPECT_EQ(app.Settings.*c.setting, c.after) << c.command;
    EXPECT_GT(port.menuUpdates, before) << c.command;
  }
}

TEST_F(ViewerAppTest, CaptureCopiesTheFrameAndPlaysTheShutter) {
  Start({});
  RunViewerCommand(app, port, cmd::kCapture);
  EXPECT_EQ(port.clipboard.Width, 700);
  EXPECT_EQ(port.clipboard.Height, 465);
  EXPECT_EQ(port.clipboard.Pixels, app.View.Frame.Pixels);
  EXPECT_EQ(port.sounds, std::vector<std::string>{"camera"});
}

TEST_F(ViewerAppTest, HelpOpensThePageOnTheConfiguredHost) {
  Start({});
  RunViewerCommand(app, port, cmd::kHelp);
  Write("cubestead.ini", "[All]\r\nHelpHost=help.example.org\r\n");
  ViewerApp other;
  LoadViewerApp(other, folder);
  // Help needs the settings only, so this app has been loaded but not started. The first address
  // recorded is the default host's, the second the configured one's.
  RunViewerCommand(other, port, cmd::kHelp);
  EXPECT_EQ(port.opened, (std::vector<std::string>{"http://www.cubestead.example/sw/cubestead.htm",
                                                   "http://help.example.org/sw/cubestead.htm"}));
  EXPECT_TRUE(port.textWindows.empty());

  // No web browser: the viewer's own help in a text window, naming the page and every key.
  port.desktopOpens = false;
  RunViewerCommand(other, port, cmd::kHelp);
  ASSERT_EQ(port.textWindows.size(), 1u);
  const std::string& shown = port.textWindows[0];
  EXPECT_EQ(shown.find("Online Help\nThe help page http://help.example.org/sw/cubestead.htm could not be opened"), 0u);
  for (const char* line :
       {" - Colors - Cycle Through/Select Colors\r\n", " - Ctrl+A - Apply Edited Scene Data\r\n",
        " - Shift+Left - Move Left\r\n", " - Keypad - - Smaller\r\n", " - F1 - Open Online Help Page\r\n"})
    EXPECT_NE(shown.find(line), std::string::npos) << line;
  EXPECT_EQ(shown.find(" - \r\n"), std::string::npos) << "no key without its action";
  EXPECT_EQ(shown.find(" -  - "), std::string::npos) << "no key without its action";
}

TEST_F(ViewerAppTest, ApplyParsesTheEditedText) {
  Start({TwoBoxScene("scenes/a.3db")});
  // The blank lines around the text and the blanks around the line are dropped. Had they counted
  // as blocks, as blank lines in a scene file do, the count would be 3 and not 1.
  port.sceneText = "\r\n 0, 0, 0, 10, 10, 10, 255 \r\n";
  RunViewerCommand(app, port, cmd::kApply);
  EXPECT_EQ(BlockCount(app.Blocks), 1);
  EXPECT_EQ(port.sceneText, "0,  0,  0,  10,  10,  10,  255,  0") << "shown again in the written form";
  EXPECT_EQ(PointCount(app.Model), 8);
  EXPECT_EQ(port.busyDepth, 0);
}

// After Apply and Reload the status bar keeps the build's last progress text, which counts the cells
// before the last one; a text that builds no cell shows the empty scene's statistics, not the previous
// scene's.
TEST_F(ViewerAppTest, ApplyAndReloadShowTheStatisticsOfTheNewScene) {
  const std::string scene = TwoBoxScene("scenes/a.3db");
  for (const std::string text : {"", "0, 0, 0, 10, 10, 10, 255\r\n5, 5, 5, 10, 10, 10, 255"}) {
    Start({scene});
    port.sceneText = text;
    RunViewerCommand(app, port, cmd::kApply);
    // The number of cells before the last one, held at 0 for the empty text, where there are no
    // cells and the subtraction would give -1.
    const int64_t cellsBefore = std::max<int64_t>(app.Model.BlocksExt - 1, 0);
    EXPECT_EQ(port.status, SceneStatisticsText(UniquePoints(app.Model), TriangleCount(app.Model), cellsBefore,
                                               BlockCount(app.Blocks)))
        << text;
  }
  RunViewerCommand(app, port, cmd::kReload);
  EXPECT_EQ(port.status,
            SceneStatisticsText(UniquePoints(app.Model), TriangleCount(app.Model), app.Model.BlocksExt - 1, 2));
}

TEST_F(ViewerAppTest, OpenLoadsByTheChosenFilesExtension) {
  Start({});
  EXPECT_EQ(port.openRequest.Title, "");
  port.openAnswer = TwoBoxScene("scenes/Chosen.TXT");
  RunViewerCommand(app, port, cmd::kOpen);
  EXPECT_EQ(port.openRequest.Title, "Open");
  // The sphere is shown, so there is no current file whose folder could be offered, and the dialog
  // opens on the scenes folder.
  EXPECT_EQ(port.openRequest.Folder, (folder / "scenes").string()) << "the sphere is no file to open on";
  EXPECT_EQ(app.Settings.CurrentFileName, *port.openAnswer);
  EXPECT_EQ(BlockCount(app.Blocks), 2);
  EXPECT_EQ(port.caption, "Cubestead  v1.1     " + *port.openAnswer);

  // An empty answer is a cancel. The request is recorded all the same and now names the file
  // opened before.
  port.openAnswer.reset();
  RunViewerCommand(app, port, cmd::kOpen);
  EXPECT_EQ(port.openRequest.FileName, "Chosen.TXT");
  EXPECT_EQ(app.Settings.CurrentFileName, (folder / "scenes/Chosen.TXT").string()) << "cancel changes nothing";
}

// Mesh files of other formats open as STL files do; one that cannot be read keeps the model shown.
TEST_F(ViewerAppTest, OtherMeshFormatsOpenAndADamagedOneKeepsTheModel) {
#if defined(RV_NO_MESH_IMPORT)
  GTEST_SKIP() << "this build has no assimp (the Windows cross build): it reads STL files only";
#endif
  Start({});
  port.openAnswer = Write("models/tri.obj", "v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n");
  RunViewerCommand(app, port, cmd::kOpen);
  EXPECT_EQ(app.Settings.CurrentFileName, *port.openAnswer);
  EXPECT_EQ(port.sceneText, "<OBJ File>\r\n" + *port.openAnswer);
  EXPECT_EQ(TriangleCount(app.Model), 1);
  EXPECT_TRUE(app.Model.YUp);
  EXPECT_EQ(port.status, ShapeStatisticsText(app.Model));
  EXPECT_EQ(port.note, "");
  const std::string shown = *port.openAnswer;

  // The header promises three vertices and the data has words instead of numbers, so the file is
  // recognised as PLY and fails only while its contents are read.
  port.openAnswer = Write("models/broken.ply", "ply\nformat ascii 1.0\nelement vertex 3\nend_header\nno numbers\n");
  const int beeps = port.beeps;
  RunViewerCommand(app, port, cmd::kOpen);
  EXPECT_EQ(port.beeps, beeps + 1);
  EXPECT_EQ(port.note.rfind("Not a readable model file: " + *port.openAnswer + ": PLY: ", 0), 0u) << port.note;
  EXPECT_EQ(app.Settings.CurrentFileName, shown);
  EXPECT_EQ(TriangleCount(app.Model), 1);
  // A scene is never saved over a mesh file.
  RunViewerCommand(app, port, cmd::kSave);
  EXPECT_EQ(port.status, std::string(kCannotSaveText));
}

TEST_F(ViewerAppTest, SaveAsOffersSceneFilesAndKeepsTheNameWhenTheSaveFails) {
  const std::string scene = TwoBoxScene("scenes/two.3db");
  Start({scene});
  port.saveAnswer = (folder / "scenes" / "copy.3db").string();
  RunViewerCommand(app, port, cmd::kSaveAs);
  // Scenes, not the editor's binary layouts, which a scene written over would destroy.
  EXPECT_EQ(port.saveRequest.Filter.find("Roomvale"), std::string::npos) << port.saveRequest.Filter;
  EXPECT_NE(port.saveRequest.Filter.find("*.3db"), std::string::npos) << port.saveRequest.Filter;
  EXPECT_EQ(port.saveRequest.DefaultSuffix, "3db");
  EXPECT_EQ(app.Settings.CurrentFileName, *port.saveAnswer);
  EXPECT_TRUE(std::filesystem::exists(*port.saveAnswer));

  // A path below a regular file cannot be written, even by root.
  port.saveAnswer = (folder / "scenes" / "copy.3db" / "x.3db").string();
  RunViewerCommand(app, port, cmd::kSaveAs);
  EXPECT_NE(port.status.find("Cannot save the scene"), std::string::npos) << port.status;
  EXPECT_EQ(app.Settings.CurrentFileName, (folder / "scenes" / "copy.3db").string());
  EXPECT_EQ(port.caption, "Cubestead   v1.1     " + app.Settings.CurrentFileName);
}

TEST_F(ViewerAppTest, OpeningAFileThatIsNoSceneKeepsTheSceneAndItsName) {
  const std::string scene = TwoBoxScene("scenes/two.3db");
  Start({scene});
  const std::string caption = port.caption;
  // A file of 640 zero bytes with an extension that does not mark it as a mesh, so it is tried as
  // a scene and refused by its contents.
  const std::string layout = Write("layouts/kitchen.dat", std::string(640, '\0'));
  port.openAnswer = layout;
  RunViewerCommand(app, port, cmd::kOpen);
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.status, "Not a scene file:  " + layout);
  EXPECT_EQ(app.Settings.CurrentFileName, scene);
  EXPECT_EQ(port.caption, caption);
  EXPECT_EQ(BlockCount(app.Blocks), 2);
  // Save writes the scene shown to its own file; the refused file is left alone.
  RunViewerCommand(app, port, cmd::kSave);
  EXPECT_EQ(common::ReadWholeFile(layout), std::string(640, '\0'));

  // The same file named on the command line: the sphere instead, which Save refuses to write.
  FakeViewerPort fresh;
  ViewerApp other;
  LoadViewerApp(other, folder);
  OpenViewerWindow(other, fresh);
  StartViewer(other, fresh, {layout});
  EXPECT_EQ(fresh.beeps, 1);
  EXPECT_EQ(fresh.status, "Not a scene file:  " + layout);
  EXPECT_EQ(other.Settings.CurrentFileName, "<sphere>");
  EXPECT_EQ(fresh.caption, "Cubestead  v1.1     <sphere>");
  EXPECT_GT(PointCount(other.Model), 0);
  RunViewerCommand(other, fresh, cmd::kSave);
  EXPECT_EQ(common::ReadWholeFile(layout), std::string(640, '\0'));
}

// Scene files without an extension are common here: one shown last (or named on the command line)
// shows again at the next start, instead of the sphere under the file's name, which Save then wrote
// over the scene as an empty one.
TEST_F(ViewerAppTest, SceneWithoutExtensionLoadsAsAScene) {
  const std::string scene = TwoBoxScene("scenes/kitchen");
  Write("cubestead.ini", "[All]\r\nCurrentFileName=" + scene + "\r\n");
  Start({});
  EXPECT_EQ(app.Settings.CurrentFileName, scene);
  EXPECT_EQ(BlockCount(app.Blocks), 2);
  EXPECT_EQ(port.sceneText, "0,  0,  0,  100,  100,  20,  255,  0\r\n10,  10,  20,  30,  30,  50,  65280,  0");
  EXPECT_TRUE(SceneTextMenuAllowed(app));
  RunViewerCommand(app, port, cmd::kSave);
  // Reads the saved file into a list of its own, which checks what is on disk and not the blocks
  // the app still holds.
  BlockList reloaded;
  ASSERT_TRUE(LoadSceneFile(scene, reloaded));
  EXPECT_EQ(BlockCount(reloaded), 2);
}

TEST_F(ViewerAppTest, SavingTheSphereIsRefused) {
  Start({});
  RunViewerCommand(app, port, cmd::kSave);
  // Save As is refused like Save, so two beeps are expected from the two commands.
  RunViewerCommand(app, port, cmd::kSaveAs);
  EXPECT_EQ(port.beeps, 2);
  EXPECT_EQ(port.status, "Cannot save <sphere> or STL files!");
}

TEST_F(ViewerAppTest, ProgressTextIsNotShownOncePerCell) {
  // A base plate with 30 x 30 columns on it, 40 apart and 30 wide; the last ends at 29 * 40 + 5 +
  // 30 = 1195, inside the 1200 of the plate. The heights run from 20 to 80. The 901 blocks are
  // split into more than 5000 cells, enough for a text per cell to show in the count.
  std::string text = "Cubestead\r\n0, 0, 0, 1200, 1200, 20, 255\r\n";
  for (int i = 0; i < 900; ++i)
    text += std::to_string(i % 30 * 40 + 5) + ", " + std::to_string(i / 30 * 40 + 5) + ", 20, 30, 30, " +
            std::to_string(20 + i % 7 * 10) + ", 16777215\r\n";
  const std::string scene = Write("scenes/many.3db", text);
  Start({scene});
  ASSERT_GT(app.Model.BlocksExt, 5000);
  EXPECT_LT(port.statusTexts, 50) << "a few progress texts and the statistics, not one per cell";
  EXPECT_NE(port.status.find("      Blocks:  901"), std::string::npos) << port.status;
}

TEST_F(ViewerAppTest, MinimisedWindowKeepsItsLayout) {
  Start({});
  const ViewerLayout before = port.layout;
  // A minimised window reports an empty client area. Laying out for it would shrink the frame to
  // nothing, so the layout and the width of 700 must stay.
  port.client = {0, 0, true};
  WindowResized(app, port);
  EXPECT_EQ(port.layout, before);
  EXPECT_EQ(app.View.Width, 700);
}

TEST(ViewerLayout, ResizeDialogTable) {
  // The drawing area is the client area less 60 above and 25 below, and less 350 at the left while
  // the data is shown. Differences below zero become 0: a width of 300 gives 0 and a height of 100
  // gives 15. The text box is 140 lower than the window with the data shown (550 gives 410) and
  // has a fixed size otherwise.
  struct Case {
    bool showData;
    int32_t w, h;
    ControlRect drawing, text;
  } cases[] = {
      {false, 700, 550, {0, 60, 700, 465}, {5, 85, 195, 200}},
      {true, 700, 550, {350, 60, 350, 465}, {5, 85, 340, 410}},
      {true, 300, 100, {350, 60, 0, 15}, {5, 85, 340, 0}},
      {false, 0, 0, {0, 60, 0, 0}, {5, 85, 195, 200}},
  };
  for (const Case& c : cases) {
    const ViewerLayout layout = ComputeViewerLayout(c.showData, c.w, c.h);
    EXPECT_EQ(layout.DrawingArea, c.drawing) << c.w << "x" << c.h;
    EXPECT_EQ(layout.TextBox, c.text) << c.w << "x" << c.h;
    EXPECT_EQ(layout.Label, (ControlRect{15, 65, 150, 20}));
    EXPECT_EQ(layout.ShowData, c.showData);
  }
}

TEST(ViewerTables, TooltipsAsWritten) {
  EXPECT_EQ(ToolTipText(cmd::kSave), "Save Currently Dislayed Scene");
  EXPECT_EQ(ToolTipText(cmd::kSaveAs), "Save Currently Displayed Scene to a Specified File");
  EXPECT_EQ(ToolTipText(cmd::kSettings), "Use Gradient Colors");
  EXPECT_EQ(ToolTipText(cmd::kHelp), "Open Online Help Page");
  // Numbers without a tooltip give an empty text, so a caller needs no check of its own.
  for (int32_t none : {504, 505, 506, 507, 520, 540}) EXPECT_EQ(ToolTipText(none), "") << none;
}

TEST(ViewerTables, TwentyTwoDistinctAccelerators) {
  ASSERT_EQ(Accelerators().size(), 22u);
  for (std::size_t i = 0; i < Accelerators().size(); ++i)
    for (std::size_t j = i + 1; j < Accelerators().size(); ++j) {
      const Accelerator& a = Accelerators()[i];
      const Accelerator& b = Accelerators()[j];
      // Two entries clash only when the key and both modifiers agree, so the same key may appear
      // with different modifiers.
      EXPECT_FALSE(a.Key == b.Key && a.Ctrl == b.Ctrl && a.Shift == b.Shift) << i << " " << j;
    }
  EXPECT_EQ(AcceleratorCommand(AcceleratorKey::A, true, false), cmd::kApply);
  // The modifiers must match exactly: Ctrl+Shift+A is not taken for Ctrl+A.
  EXPECT_EQ(AcceleratorCommand(AcceleratorKey::A, true, true), 0);
  EXPECT_EQ(AcceleratorCommand(AcceleratorKey::Up, false, true), cmd::kMoveUp);
  EXPECT_EQ(AcceleratorCommand(AcceleratorKey::KeypadMinus, false, false), cmd::kSizeDown);
}

// The menu bar holds every command of the toolbar and its two drop-down menus, each entry in one of
// the five menus and shown with the keys that run it; no key runs two commands.
TEST(ViewerTables, MenuBarHoldsEveryToolbarAndDropDownCommand) {
  std::set<int32_t> listed;
  const std::set<std::string> menus(MenuBarMenus().begin(), MenuBarMenus().end());
  EXPECT_EQ(std::vector<std::string>(MenuBarMenus().begin(), MenuBarMenus().end()),
            (std::vector<std::string>{"File", "View", "Settings", "Tools", "Help"}));
  for (const MenuBarEntry& e : MenuBarEntries()) {
    const std::string menu = e.Menu;
    // An entry's menu may carry a submenu after a '>', and only the part before it must be one of
    // the five. Without that sign find gives npos, and substr takes the whole name.
    EXPECT_TRUE(menus.count(menu.substr(0, menu.find('>')))) << menu;
    if (e.Command == 0) continue;
    EXPECT_TRUE(listed.insert(e.Command).second) << e.Text << " listed twice";
    EXPECT_EQ(std::string(e.Text).find('\t'), std::string::npos) << e.Text;
  }
  // Collects the commands that must be listed: those of the toolbar, the two drop-down menus and
  // both key tables. Entries with command 0 run nothing and are left out. A toolbar button goes
  // through MenuBarCommandOf first, as the menu bar may list it under another number.
  std::vector<int32_t> wanted;
  for (const ToolbarButton& b : ToolbarButtons())
    if (b.Command != 0) wanted.push_back(MenuBarCommandOf(b.Command));
  for (std::span<const MenuEntry> menu : {SettingsMenu(), ColorsMenu()})
    for (const MenuEntry& e : menu)
      if (e.Command != 0) wanted.push_back(e.Command);
  for (std::span<const Accelerator> keys : {Accelerators(), MenuBarKeys()})
    for (const Accelerator& a : keys) wanted.push_back(a.Command);
  for (int32_t command : wanted) EXPECT_TRUE(listed.count(command)) << command << " is not in the menu bar";

  // Both key tables go into one set, so a combination that appears in each of them is caught even
  // when the tables are free of repeats by themselves.
  std::set<std::tuple<AcceleratorKey, bool, bool>> keys;
  for (std::span<const Accelerator> table : {Accelerators(), MenuBarKeys()})
    for (const Accelerator& a : table)
      EXPECT_TRUE(keys.insert({a.Key, a.Ctrl, a.Shift}).second) << ShortcutText(a.Command);
  EXPECT_EQ(ShortcutText(cmd::kOpen), "Ctrl+O");
  EXPECT_EQ(ShortcutText(cmd::kMoveLeft), "Shift+Left");
  EXPECT_EQ(ShortcutText(cmd::kSizeUp), "Keypad +");
  EXPECT_EQ(ShortcutText(cmd::kExit), "Ctrl+Q");
  EXPECT_EQ(ShortcutText(cmd::kSaveAs), "");
  EXPECT_EQ(KeyCommand(AcceleratorKey::Q, true, false, true), cmd::kExit);
  EXPECT_EQ(KeyCommand(AcceleratorKey::A, true, false, true), cmd::kApply);  // the text's keys work in the text box
}

// The marks of the menu bar follow the toolbar's pressed states and the settings menu's checks.
TEST(ViewerTables, MenuBarMarksFollowTheSettings) {
  // Only four settings are changed, so the other marks expected come from the defaults. The colour
  // scheme 7 is neither of the two the menu offers, which leaves both without a mark, and
  // AutoScale at 0 loses its own.
  ViewerSettings s;
  s.DisplayType = 2;
  s.ShowData = 1;
  s.AutoScale = 0;
  s.TColorScheme = 7;
  std::set<int32_t> checked;
  for (const MenuBarEntry& e : MenuBarEntries())
    if (e.Mark != MenuMark::None && MenuBarEntryChecked(s, e.Command)) checked.insert(e.Command);
  EXPECT_EQ(checked, (std::set<int32_t>{cmd::kLines, cmd::kData, cmd::kShowLines, cmd::kBackFace, cmd::kDepthSort,
                                        cmd::kRotateX, cmd::kRotateY, cmd::kUnitsFeetInches}));
}

}  // namespace
}  // namespace viewer
