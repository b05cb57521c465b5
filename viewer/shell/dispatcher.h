#pragma once
// The viewer's dispatcher: the state of one run, the start-up sequence, the commands 500 to 555 and
// the window events. Everything the window shows goes through the ViewerPort.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_stamp.h"
#include "viewer/render/mesh_pick.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/view_state.h"
#include "viewer/render/view_transform.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/scene/mesh.h"
#include "viewer/scene/scene_block.h"
#include "viewer/shell/viewer_port.h"

namespace viewer {

inline constexpr const char* kViewerVersion = "1.1";
inline constexpr const char* kDefaultHelpHost = "www.cubestead.example";

// Status-bar part 2, after the text's two: what Tools > Measure reads, the progress of View > Model
// Info and what Save Image wrote; hidden while empty.
inline constexpr int kToolStatusPart = 2;

// The largest image File > Save Image writes, on either side.
inline constexpr int32_t kMaxImageSide = 8192;

// Tools > Measure: while On, a click on the model (a press and release without moving more than
// kClickSlack pixels) places a point; the second gives the distance, a third starts again.
struct MeasureState {
  bool On = false;
  std::vector<SurfacePoint> Places;  // at most two
  bool Pressed = false;
  int32_t PressX = 0, PressY = 0;
  std::string Text;  // what status part 2 shows for the measuring
};
inline constexpr int32_t kClickSlack = 3;

struct ViewerApp {
  std::filesystem::path ProgramFolder;
  ViewerSettings Settings;
  std::string HelpHost = kDefaultHelpHost;  // "HelpHost" in section "All" of cubestead.ini; read only
  BlockList Blocks;
  Mesh Model;
  ViewState View;
  ColorCycle Cycle;
  bool SkipFirstBlock = false;
  // What cubestead.ini keeps for a setting that the command line switched on for this run only;
  // cleared once the user switches that setting.
  std::optional<int32_t> KeptShading, KeptDepthBuffer;
  MeasureState Measure;
  // File > Watch File: the file shown is read again whenever it changes on disk; the stamp is what
  // it held when the viewer last read or wrote it, so that a change that leaves its bytes as they
  // were (the viewer's own Save, a touch) reads nothing.
  bool Watching = false;
  common::FileStamp WatchedStamp;
};

// Reads cubestead.ini into app (settings and the help host); a missing file gives the defaults.
void LoadViewerApp(ViewerApp& app, const std::filesystem::path& programFolder);

// The window has been created: makes the "scenes" folder, lays out the controls (ManageView and
// ResizeDialog), sets the menus and the drawing colours.
void OpenViewerWindow(ViewerApp& app, ViewerPort& port);

// The scene path of the command line: the arguments joined by single blanks, leading blanks
// skipped, letter case kept.
std::string CommandLinePath(const std::vector<std::string>& arguments);

// The viewer's command line: the options the editor gives before the file name of an exported
// layout, then the file name. Leading arguments that are options are taken as such only while a
// file name follows them; the rest is the file name, as CommandLinePath joins it. So a command line
// that an option does not lead, or of options alone, is all file name.
struct ViewerCommandLine {
  std::vector<std::string> Options;  // the options taken, as given
  std::string Path;
  std::optional<PresetView> View;  // --view=top, --view=front, --view=side, --view=three-quarter
  bool Shading = false;            // --shading: shaded surfaces for this run
  bool DepthBuffer = false;        // --depth-buffer: exact visibility for this run
};
ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments);

// Start-up: the command-line path when it names an existing file, else the remembered file, else the
// sphere; loads it by its extension, shows the statistics, fits and draws the model, sets the caption
// and gives the drawing area the keyboard focus. The command line's options switch shading and
// exact visibility on for this run (the settings file keeps its values) and show the model from
// their view once it has been drawn fitted.
void StartViewer(ViewerApp& app, ViewerPort& port, const std::vector<std::string>& arguments);

// Runs a command by number; numbers that are not commands do nothing.
void RunViewerCommand(ViewerApp& app, ViewerPort& port, int32_t command);

// ResizeDialog: nothing while minimised; otherwise lays out the controls for the client area, sizes
// the frame and sets DrawOrigin.
void ResizeDialog(ViewerApp& app, ViewerPort& port);

// Window events.
void WindowResized(ViewerApp& app, ViewerPort& port);
void DrawingAreaPressed(ViewerApp& app, int32_t x, int32_t y);
void PointerMoved(ViewerApp& app, ViewerPort& port, int32_t x, int32_t y);
void PointerReleased(ViewerApp& app);
// The left button released at (x, y): ends a drag, and while measuring a click places a point.
void PointerReleased(ViewerApp& app, ViewerPort& port, int32_t x, int32_t y);

// Opens a file as Open does once its dialog has chosen it: a file dropped on the window, a recent
// file. A file that cannot be read keeps the model shown and its name; the note says why.
void OpenFile(ViewerApp& app, ViewerPort& port, const std::string& path);

// The watched file changed on disk: read again while Watch File is on. A file that cannot be read
// (half written, damaged, gone) keeps the model shown and the watch; the note says why.
void WatchedFileChanged(ViewerApp& app, ViewerPort& port);

// The current view drawn at width x height pixels (1 to kMaxImageSide each) by the frame's renderer,
// the model sized as the drawing area shows it (by the smaller of the two size ratios); at the
// drawing area's own size, its frame. Throws bad_alloc when the frame does not fit.
common::PixelImage RenderImage(const ViewerApp& app, int32_t width, int32_t height);

// The size typed for Save Image: "1920 x 1080" (x, X or *, blanks optional); nothing when it is not
// two whole numbers from 1 to kMaxImageSide.
std::optional<std::pair<int32_t, int32_t>> ParseImageSize(const std::string& text);
// With Shift while the section is on, a wheel notch moves the cut up (a positive delta) or down by a
// fiftieth of the model's height; otherwise the wheel sizes the model.
void WheelTurned(ViewerApp& app, ViewerPort& port, int32_t delta, bool shift = false);

// The section's slider moved to position (0 the model's bottom to kSectionSteps its top): the cut at
// that height, and the frame drawn again.
void SectionMoved(ViewerApp& app, ViewerPort& port, int32_t position);

// Whether a right-click in the scene-data text box opens its menu: only while a scene file is shown
// (a name with an extension other than ".stla" and ".stlb"); otherwise the caller beeps.
bool SceneTextMenuAllowed(const ViewerApp& app);

// The window is closing at this outer frame (pass hasPlacement false when it is minimised or
// maximised, so the last normal placement is kept): writes cubestead.ini, with the kept values of
// the settings the command line switched for this run. False with a reason when the file could not
// be written.
bool CloseViewer(ViewerApp& app, bool hasPlacement, int32_t left, int32_t top, int32_t width, int32_t height,
                 std::string& error);

}  // namespace viewer
