#include "viewer/shell/viewer_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "common/ini_profile.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "viewer/import/mesh_import.h"
#include "viewer/render/view_input.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/scene_file.h"
#include "viewer/scene/sphere.h"
#include "viewer/stl/stl_reader.h"
#include "viewer/shell/viewer_commands.h"
#include "viewer/shell/viewer_settings_file.h"

namespace viewer {
namespace {

constexpr const char* kSphereText = "<Internally Generated Sphere>";

// Status-bar part 1 says what a load found wrong: why some or all of a file is not shown. Part 0
// keeps the statistics; part 1 is empty while the file shown was read as it promised.
constexpr int kNotePart = 1;

void ShowNote(ViewerPort& port, const std::string& note) { port.SetStatusText(kNotePart, note); }

enum class FileKind { Sphere, StlAscii, StlBinary, StlEither, Mesh, Scene };

// The kind of file a name stands for, by its extension compared without regard to letter case. The
// name itself is never changed: on a case-sensitive file system a lower-cased path names another file.
// Only "<sphere>" stands for the sphere: a file without an extension is a scene file like any other.
FileKind KindOf(const std::string& fileName) {
  if (fileName == SphereFileName) return FileKind::Sphere;
  const std::string extension = std::filesystem::path(fileName).extension().string();
  if (extension.empty()) return FileKind::Scene;
  if (common::EqualsIgnoringCase(extension, ".stla")) return FileKind::StlAscii;
  if (common::EqualsIgnoringCase(extension, ".stlb")) return FileKind::StlBinary;
  if (common::EqualsIgnoringCase(extension, ".stl")) return FileKind::StlEither;  // its content tells
  if (IsImportedMeshName(fileName)) return FileKind::Mesh;
  return FileKind::Scene;
}

bool FileExists(const std::string& fileName) {
  std::error_code ec;
  return !fileName.empty() && std::filesystem::is_regular_file(std::filesystem::path(fileName), ec);
}

void Toggle(int32_t& flag) { flag = flag == 0 ? 1 : 0; }

void Draw(ViewerApp& app, ViewerPort& port) {
  Pipeline(app.Model, app.Settings, app.View);
  port.Present(app.View.Frame);
}

void Redraw(ViewerApp& app, ViewerPort& port) {
  DrawBlocks(app.Model, app.Settings, app.View);
  port.Present(app.View.Frame);
}

// The section's cut height as the slider's position and as its text.
int32_t SectionPosition(const ViewerApp& app) {
  const ModelBounds& b = app.Model.Bounds;
  const double span = static_cast<double>(b.MaxZ) - b.MinZ;
  if (!(span > 0)) return 0;
  const double at = (static_cast<double>(app.View.Section.Height) - b.MinZ) / span * SectionSteps;
  return static_cast<int32_t>(std::lround(std::clamp(at, 0.0, static_cast<double>(SectionSteps))));
}

std::string SectionText(const ViewerApp& app) {
  char text[64];
  std::snprintf(text, sizeof text, "Cut at %.1f", static_cast<double>(app.View.Section.Height));
  return text;
}

void ShowSection(ViewerApp& app, ViewerPort& port) {
  port.ShowSection(app.View.Section.On, SectionPosition(app), SectionText(app));
}

// The cut at this height, kept within the model's.
void PlaceCut(ViewerApp& app, double height) {
  const ModelBounds& b = app.Model.Bounds;
  app.View.Section.Height = static_cast<float>(std::clamp(height, static_cast<double>(b.MinZ), static_cast<double>(b.MaxZ)));
}

void FitAndDraw(ViewerApp& app, ViewerPort& port) {
  // A model loaded while the section is on is cut within its own height.
  if (app.View.Section.On) {
    PlaceCut(app, app.View.Section.Height);
    ShowSection(app, port);
  }
  CenterModel(app.Model);
  ScaleToFit(app.Model, app.View);
  Draw(app, port);
}

void Caption(ViewerApp& app, ViewerPort& port, const char* prefix) {
  port.SetCaption(std::string(prefix) + ViewerVersion + "     " + app.Settings.CurrentFileName);
}

struct Busy {
  explicit Busy(ViewerPort& p) : port(p) { port.SetBusy(true); }
  ~Busy() { port.SetBusy(false); }
  ViewerPort& port;
};

// The progress text of a long build comes often enough that the status bar never looks stuck (a gap
// stays under 100 ms) and seldom enough that painting it costs nothing next to the cells.
// A scene whose mesh would not fit is refused with a message box saying why; the mesh stays.
void BuildBlocks(ViewerApp& app, ViewerPort& port) {
  BuildOptions options;
  options.ProgressIntervalMs = 50;
  const BuildResult built = BuildScene(app.Blocks, app.SkipFirstBlock, app.Model, port, options);
  if (!built.Built && !built.Message.empty())
    port.ShowMessage("Cubestead", built.Message, common::MessageButtons::Ok, common::MessageIcon::Warning);
}

// SaveScene: a refusal or a failed write shows its reason as the status text and beeps.
bool Save(const std::string& fileName, ViewerApp& app, ViewerPort& port) {
  const common::Status saved = SaveScene(fileName, app.Blocks);
  if (saved) return true;
  port.SetStatusText(0, saved.Reason());
  port.Beep();
  return false;
}

void ShowSceneStatistics(ViewerApp& app, ViewerPort& port) {
  port.SetStatusText(0, SceneStatisticsText(app.Model, app.Blocks));
}

void ShowSphere(ViewerApp& app, ViewerPort& port) {
  CreateSphere(app.Model);
  port.SetSceneText(kSphereText);
  ShowNote(port, "");
}

// Reads the STL file name into the mesh and shows what goes with it: the text box, the short
// statistics, and the note on what was read. A file that cannot be read sounds the beep and the
// note says why; the mesh and everything shown stay as they were (false).
bool LoadStl(ViewerApp& app, ViewerPort& port, const std::string& name, FileKind kind) {
  const StlRead read = kind == FileKind::StlAscii    ? LoadSTLA(name, app.Model)
                       : kind == FileKind::StlBinary ? LoadSTLB(name, app.Model)
                                                     : LoadSTL(name, app.Model);
  if (!read) {
    port.Beep();
    ShowNote(port, read.Reason());
    return false;
  }
  port.SetSceneText((read->Ascii ? "<STLA File>\r\n" : "<STLB File>\r\n") + name);
  port.SetStatusText(0, ShapeStatisticsText(app.Model));
  ShowNote(port, StlNote(*read));
  return true;
}

// Reads a mesh file of another format (OBJ, PLY, OFF, 3MF, glTF) as LoadStl reads an STL file: the
// text box names the format and the file; a file that cannot be read beeps, the note says why, and
// everything shown stays as it was (false).
bool LoadMesh(ViewerApp& app, ViewerPort& port, const std::string& name) {
  const common::Result<ImportSummary> read = LoadImportedMesh(name, app.Model);
  if (!read) {
    port.Beep();
    ShowNote(port, read.Reason());
    return false;
  }
  port.SetSceneText("<" + ImportedFormatName(name) + " File>\r\n" + name);
  port.SetStatusText(0, ShapeStatisticsText(app.Model));
  ShowNote(port, ImportNote(*read));
  return true;
}

bool IsMeshKind(FileKind kind) {
  return kind == FileKind::StlAscii || kind == FileKind::StlBinary || kind == FileKind::StlEither || kind == FileKind::Mesh;
}

// Either mesh reader by the kind of file.
bool LoadMeshFile(ViewerApp& app, ViewerPort& port, const std::string& name, FileKind kind) {
  return kind == FileKind::Mesh ? LoadMesh(app, port, name) : LoadStl(app, port, name, kind);
}

// What the text box shows for the scene: its block lines, or for a scene too big to edit there a
// line that says so.
std::string SceneTextOf(const ViewerApp& app) {
  const int64_t blocks = BlockCount(app.Blocks);
  return blocks > SceneTextBlockLimit ? TooManyBlocksText(blocks, app.Settings.CurrentFileName) : FillText(app.Blocks);
}

// A scene file that cannot be read sounds the beep; the note says why.
bool ReadSceneFile(const std::string& fileName, ViewerApp& app, ViewerPort& port) {
  const common::Status read = LoadSceneFile(fileName, app.Blocks);
  if (read) return true;
  port.Beep();
  ShowNote(port, read.Reason());
  return false;
}

// Loads CurrentFileName by its extension and shows the statistics text that goes with it.
void LoadCurrentFile(ViewerApp& app, ViewerPort& port) {
  const std::string& name = app.Settings.CurrentFileName;
  const FileKind kind = KindOf(name);
  switch (kind) {
    case FileKind::Sphere:
      ShowSphere(app, port);
      port.SetStatusText(0, ShapeStatisticsText(app.Model));
      return;
    case FileKind::StlAscii:
    case FileKind::StlBinary:
    case FileKind::StlEither:
    case FileKind::Mesh:
      if (!LoadMeshFile(app, port, name, kind)) {
        // Nothing was shown before: the sphere under its own name, as for a file that is no scene;
        // the note keeps the reason.
        app.Settings.CurrentFileName = std::string(SphereFileName);
        CreateSphere(app.Model);
        port.SetSceneText(kSphereText);
        port.SetStatusText(0, ShapeStatisticsText(app.Model));
      }
      return;
    case FileKind::Scene:
      if (!FileExists(name)) {
        port.SetStatusText(0, "Bad File Name:  " + name);
        return;
      }
      {
        Busy busy(port);
        const common::Status read = LoadSceneFile(name, app.Blocks);
        if (!read) {
          // No scene (a layout, a text): the sphere is shown under its own name, so that Save does not
          // write an empty scene over the file.
          const std::string refused = name;
          app.Settings.CurrentFileName = std::string(SphereFileName);
          port.Beep();
          ShowSphere(app, port);
          port.SetStatusText(0, "Not a scene file:  " + refused);
          ShowNote(port, read.Reason());
          return;
        }
        port.SetSceneText(SceneTextOf(app));
        ShowNote(port, "");
        BuildBlocks(app, port);
      }
      ShowSceneStatistics(app, port);
      return;
  }
}

// SelectFile: the open dialog on the current file when it exists, else in the "scenes" folder.
std::optional<std::string> SelectFile(ViewerApp& app, ViewerPort& port) {
  common::FileDialogRequest request;
  request.Title = "Open";
  request.Filter = "Cubestead Scenes (including STL files) (*)";
  request.DefaultSuffix = "txt";
  const std::string& current = app.Settings.CurrentFileName;
  if (FileExists(current)) {
    const std::filesystem::path path(current);
    request.Folder = path.parent_path().string();
    request.FileName = path.filename().string();
  } else {
    request.Folder = (app.ProgramFolder / "scenes").string();
  }
  std::optional<std::string> chosen = port.OpenFileDialog(request);
  if (chosen && chosen->empty()) return std::nullopt;
  return chosen;
}

void Open(ViewerApp& app, ViewerPort& port) {
  std::optional<std::string> chosen = SelectFile(app, port);
  if (!chosen) return;
  const FileKind kind = KindOf(*chosen);
  {
    Busy busy(port);
    if (IsMeshKind(kind)) {
      // A file that cannot be read leaves the model, its name and the caption as they were: taking
      // its name would put the old model on screen under the new file's name.
      if (!LoadMeshFile(app, port, *chosen, kind)) return;
      app.Settings.CurrentFileName = *chosen;
    } else {
      // A file that is no scene (a layout, a text) is refused with a beep and the view and its name
      // stay as they were: taking its name would make the next Save write the old scene over it.
      if (!ReadSceneFile(*chosen, app, port)) {
        port.SetStatusText(0, "Not a scene file:  " + *chosen);
        return;
      }
      app.Settings.CurrentFileName = *chosen;
      port.SetSceneText(SceneTextOf(app));
      ShowNote(port, "");
      BuildBlocks(app, port);
      ShowSceneStatistics(app, port);
    }
  }
  ResizeDialog(app, port);
  FitAndDraw(app, port);
  Caption(app, port, "Cubestead  v");
}

void SaveAs(ViewerApp& app, ViewerPort& port) {
  if (IsSphereOrStlName(app.Settings.CurrentFileName)) {
    port.SetStatusText(0, std::string(CannotSaveText));
    port.Beep();
    return;
  }
  common::FileDialogRequest request;
  request.Folder = (app.ProgramFolder / "scenes").string();
  request.FileName = app.Settings.CurrentFileName;
  // Scene files: a "*.dat" filter led to the editor's layouts, which a scene saved over would destroy.
  request.Filter = "Cubestead Scenes (*.3db);;All Files (*)";
  request.DefaultSuffix = "3db";
  std::optional<std::string> chosen = port.SaveFileDialog(request);
  if (!chosen || chosen->empty()) return;
  // The scene takes the new name only once it is stored there; a failed save says so and keeps the old.
  if (!Save(*chosen, app, port)) return;
  app.Settings.CurrentFileName = *chosen;
  Caption(app, port, "Cubestead   v");
}

int32_t SelectColor(ViewerApp& app, ViewerPort& port, int32_t color) {
  return port.ChooseColor(color, app.Settings.CustomColors).value_or(color);
}

// The status bar keeps the build's last progress text (BlocksExt in it counts the cells before the
// last one). A scene that makes no cell sends no progress text, so its statistics are shown instead
// of leaving the previous scene's counts in view.
void ReloadFromBlocks(ViewerApp& app, ViewerPort& port, const std::string& note = "") {
  port.SetSceneText(SceneTextOf(app));
  ShowNote(port, note);
  BuildBlocks(app, port);
  if (app.Model.BlocksExt == 0) ShowSceneStatistics(app, port);
  ResizeDialog(app, port);
  FitAndDraw(app, port);
}

}  // namespace

void LoadViewerApp(ViewerApp& app, const std::filesystem::path& programFolder) {
  app.ProgramFolder = programFolder;
  const common::IniProfile profile = common::ReadIniProfile(ViewerSettingsPath(programFolder));
  LoadViewerSettings(profile, app.Settings);
  app.HelpHost = common::GetProfileString(profile, "All", "HelpHost", DefaultHelpHost);
}

void OpenViewerWindow(ViewerApp& app, ViewerPort& port) {
  std::error_code ec;
  std::filesystem::create_directories(app.ProgramFolder / "scenes", ec);
  ResizeDialog(app, port);
  port.SetMenus(app.Settings);
  port.SetDrawingColors(app.Settings.BColor);
}

std::string CommandLinePath(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ' ';
    text += arguments[i];
  }
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& arguments) {
  ViewerCommandLine line;
  std::size_t taken = 0;
  for (; taken + 1 < arguments.size(); ++taken) {
    const std::string& a = arguments[taken];
    if (a == "--shading") {
      line.Shading = true;
    } else if (a == "--depth-buffer") {
      line.DepthBuffer = true;
    } else if (a == "--view=top") {
      line.View = PresetView::Top;
    } else if (a == "--view=front") {
      line.View = PresetView::Front;
    } else if (a == "--view=side") {
      line.View = PresetView::Side;
    } else if (a == "--view=three-quarter") {
      line.View = PresetView::ThreeQuarter;
    } else {
      break;
    }
    line.Options.push_back(a);
  }
  line.Path = CommandLinePath(std::vector<std::string>(arguments.begin() + static_cast<std::ptrdiff_t>(taken), arguments.end()));
  return line;
}

void StartViewer(ViewerApp& app, ViewerPort& port, const std::vector<std::string>& arguments) {
  const ViewerCommandLine line = ParseViewerCommandLine(arguments);
  const std::string& path = line.Path;
  ViewerSettings& s = app.Settings;
  if (line.Shading) {
    app.KeptShading = s.Shading;
    s.Shading = 1;
  }
  if (line.DepthBuffer) {
    app.KeptDepthBuffer = s.DepthBuffer;
    s.DepthBuffer = 1;
  }
  if (line.Shading || line.DepthBuffer) port.SetMenus(s);
  if (!path.empty() && FileExists(path)) s.CurrentFileName = path;
  if (!FileExists(s.CurrentFileName)) s.CurrentFileName = std::string(SphereFileName);
  LoadCurrentFile(app, port);
  ResizeDialog(app, port);
  FitAndDraw(app, port);
  if (line.View) {
    // As the view's key does after the start: the depth sort goes on from the fitted frame's order.
    ShowPresetView(app.Model, app.View, *line.View);
    Draw(app, port);
  }
  Caption(app, port, "Cubestead  v");
  port.FocusDrawingArea();
}

void ResizeDialog(ViewerApp& app, ViewerPort& port) {
  const ClientArea client = port.WindowClientArea();
  if (client.Minimized) return;
  const ViewerLayout layout = ComputeViewerLayout(app.Settings.ShowData != 0, client.Width, client.Height);
  port.ApplyLayout(layout);
  SetDrawingArea(app.View, layout.DrawingArea.Width, layout.DrawingArea.Height);
}

void WindowResized(ViewerApp& app, ViewerPort& port) {
  if (port.WindowClientArea().Minimized) return;
  ResizeDialog(app, port);
  if (app.Settings.AutoScale) ScaleToFit(app.Model, app.View);
  Draw(app, port);
}

void DrawingAreaPressed(ViewerApp& app, int32_t x, int32_t y) { DragBegin(app.View.Drag, x, y); }

void PointerMoved(ViewerApp& app, ViewerPort& port, int32_t x, int32_t y) {
  if (DragMove(app.Model, app.View.Drag, app.Settings, x, y).Any()) Draw(app, port);
}

void PointerReleased(ViewerApp& app) { DragEnd(app.View.Drag); }

void WheelTurned(ViewerApp& app, ViewerPort& port, int32_t delta, bool shift) {
  if (shift && app.View.Section.On) {
    if (delta == 0) return;
    const ModelBounds& b = app.Model.Bounds;
    const double step = (static_cast<double>(b.MaxZ) - b.MinZ) / 50;
    PlaceCut(app, app.View.Section.Height + (delta > 0 ? step : -step));
    ShowSection(app, port);
    Redraw(app, port);
    return;
  }
  if (WheelTurned(app.Model, delta)) Draw(app, port);
}

void SectionMoved(ViewerApp& app, ViewerPort& port, int32_t position) {
  if (!app.View.Section.On) return;
  const ModelBounds& b = app.Model.Bounds;
  const double at = std::clamp(position, 0, SectionSteps) / static_cast<double>(SectionSteps);
  PlaceCut(app, b.MinZ + (static_cast<double>(b.MaxZ) - b.MinZ) * at);
  ShowSection(app, port);
  Redraw(app, port);
}

bool SceneTextMenuAllowed(const ViewerApp& app) { return KindOf(app.Settings.CurrentFileName) == FileKind::Scene; }

bool CloseViewer(ViewerApp& app, bool hasPlacement, int32_t left, int32_t top, int32_t width, int32_t height,
                 std::string& error) {
  if (hasPlacement) {
    app.Settings.Left = left;
    app.Settings.Top = top;
    app.Settings.Width = width;
    app.Settings.Height = height;
  }
  ViewerSettings kept = app.Settings;
  if (app.KeptShading) kept.Shading = *app.KeptShading;
  if (app.KeptDepthBuffer) kept.DepthBuffer = *app.KeptDepthBuffer;
  return SaveViewerSettingsFile(app.ProgramFolder, kept, error);
}

void RunViewerCommand(ViewerApp& app, ViewerPort& port, int32_t command) {
  ViewerSettings& s = app.Settings;
  switch (command) {
    case cmd::DrawingArea:
    case cmd::Reset:
      ResetView(app.Model, app.View);
      Draw(app, port);
      break;
    case cmd::Points:
    case cmd::Lines:
    case cmd::Surfaces:
      s.DisplayType = command - cmd::Points + 1;
      Draw(app, port);
      port.SetMenus(s);
      break;
    case cmd::Colors:
      CycleColors(s, app.Cycle);
      port.SetDrawingColors(s.BColor);
      Draw(app, port);
      break;
    case cmd::Capture:
      port.SetClipboardImage(app.View.Frame);
      port.PlaySound("camera");
      break;
    case cmd::Settings:
    case cmd::GradientPoints:
      Toggle(s.Gradient);
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::Data:
      Toggle(s.ShowData);
      ResizeDialog(app, port);
      port.SetMenus(s);
      if (s.AutoScale) ScaleToFit(app.Model, app.View);
      Draw(app, port);
      if (s.ShowData) port.FocusSceneText();
      break;
    case cmd::Open: Open(app, port); break;
    case cmd::Save: Save(s.CurrentFileName, app, port); break;
    case cmd::SaveAs: SaveAs(app, port); break;
    case cmd::Help: {
      const std::string address = "http://" + app.HelpHost + "/sw/cubestead.htm";
      port.OpenOrShowText(address, "Online Help", OfflineHelpText(address));
      break;
    }
    case cmd::ShowLines:
      Toggle(s.ShowLines);
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::AutoScale:
      Toggle(s.AutoScale);
      port.SetMenus(s);
      if (s.AutoScale) {
        ScaleToFit(app.Model, app.View);
        Draw(app, port);
      }
      break;
    case cmd::PointSize:
      switch (s.PointSize) {
        case 1: s.PointSize = 2; break;
        case 2: s.PointSize = 5; break;
        case 5: s.PointSize = 10; break;
        case 10: s.PointSize = 1; break;
        default: break;
      }
      Redraw(app, port);
      break;
    case cmd::BackgroundColor:
      s.BColor = SelectColor(app, port, s.BColor);
      s.BackColor = s.BColor;
      port.SetDrawingColors(s.BColor);
      Draw(app, port);
      break;
    case cmd::PointColor:
      s.PointColor = SelectColor(app, port, s.PointColor);
      Redraw(app, port);
      break;
    case cmd::LineColor:
      s.LineColor = SelectColor(app, port, s.LineColor);
      Redraw(app, port);
      break;
    case cmd::TriangleColor:
      s.TriangleColor = SelectColor(app, port, s.TriangleColor);
      Redraw(app, port);
      break;
    case cmd::RestoreColors:
      RestoreDefaultColors(s, app.Model, app.View);
      port.Present(app.View.Frame);
      break;
    case cmd::BackFace: Toggle(s.BackFace); port.SetMenus(s); break;
    case cmd::DepthSort: Toggle(s.DepthSort); port.SetMenus(s); break;
    case cmd::RotateX: Toggle(s.RotateX); port.SetMenus(s); break;
    case cmd::RotateY: Toggle(s.RotateY); port.SetMenus(s); break;
    case cmd::Sphere:
      s.CurrentFileName = std::string(SphereFileName);
      CreateSphere(app.Model);
      FitAndDraw(app, port);
      port.SetSceneText(kSphereText);
      ShowNote(port, "");
      port.SetCaption(std::string("Cubestead:  ") + ViewerVersion + s.CurrentFileName);
      port.SetStatusText(0, ShapeStatisticsText(app.Model));
      break;
    case cmd::PointStats:
      port.ShowMessage("Cubestead",
                       "Total Points: " + common::NumberText(PointCount(app.Model)) + "    Unique Points: " +
                           common::NumberText(KnownUniquePoints(app.Model)),
                       common::MessageButtons::Ok, common::MessageIcon::Information);
      break;
    case cmd::SkipFirstBlock:
      app.SkipFirstBlock = !app.SkipFirstBlock;
      BuildBlocks(app, port);
      ShowNote(port, "");
      ShowSceneStatistics(app, port);
      FitAndDraw(app, port);
      break;
    case cmd::GradientSurfaces:
    case cmd::BlockSurfaces:
    case cmd::DefaultSurfaces:
      s.TColorScheme = command - cmd::GradientSurfaces;
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::Apply: {
      // The line shown for a scene too big for the text box would replace its blocks by zeros, and
      // the next Save would write those over its file.
      if (BlockCount(app.Blocks) > SceneTextBlockLimit && port.SceneText() == SceneTextOf(app)) {
        port.Beep();
        ShowNote(port, "The scene's " + std::to_string(BlockCount(app.Blocks)) +
                           " blocks are too many for the text box: edit its file and reload it");
        break;
      }
      Busy busy(port);
      LoadSceneText(port.SceneText(), app.Blocks);
      ReloadFromBlocks(app, port);
      break;
    }
    case cmd::Reload: {
      Busy busy(port);
      // A file that cannot be read leaves the blocks as they were, and they are built again.
      const common::Status read = LoadSceneFile(s.CurrentFileName, app.Blocks);
      if (!read) port.Beep();
      ReloadFromBlocks(app, port, read.Reason());
      break;
    }
    case cmd::Cut: port.EditFocused(EditAction::Cut); break;
    case cmd::Copy: port.EditFocused(EditAction::Copy); break;
    case cmd::Paste: port.EditFocused(EditAction::Paste); break;
    case cmd::Clear: port.EditFocused(EditAction::Clear); break;
    case cmd::Exit: port.CloseWindow(); break;
    case cmd::Shading:
    case cmd::ExactVisibility:
      // The user's own choice: kept in the settings file from now on.
      Toggle(command == cmd::Shading ? s.Shading : s.DepthBuffer);
      (command == cmd::Shading ? app.KeptShading : app.KeptDepthBuffer).reset();
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::ViewTop:
    case cmd::ViewFront:
    case cmd::ViewSide:
    case cmd::ViewThreeQuarter: {
      constexpr PresetView views[] = {PresetView::Top, PresetView::Front, PresetView::Side, PresetView::ThreeQuarter};
      ShowPresetView(app.Model, app.View, views[command - cmd::ViewTop]);
      Draw(app, port);
      break;
    }
    case cmd::Perspective:
      Toggle(s.Perspective);
      Draw(app, port);
      port.SetMenus(s);
      break;
    case cmd::Section: {
      // On, the cut starts half way up the model.
      SectionCut& section = app.View.Section;
      section.On = !section.On;
      if (section.On) PlaceCut(app, (static_cast<double>(app.Model.Bounds.MinZ) + app.Model.Bounds.MaxZ) / 2);
      ShowSection(app, port);
      Redraw(app, port);
      port.SetMenus(s);
      break;
    }
    default:
      if (ApplyViewCommand(app.Model, command)) Draw(app, port);
      break;
  }
}

}  // namespace viewer
