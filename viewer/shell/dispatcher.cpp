#include "viewer/shell/dispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "common/atomic_file.h"
#include "common/ini_profile.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/ui_text.h"
#include "viewer/import/mesh_import.h"
#include "viewer/render/section.h"
#include "viewer/render/view_input.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/scene/model_info.h"
#include "viewer/scene/scene_file.h"
#include "viewer/scene/sphere.h"
#include "viewer/shell/model_report.h"
#include "viewer/shell/png_file.h"
#include "viewer/shell/viewer_commands.h"
#include "viewer/shell/viewer_settings_file.h"
#include "viewer/stl/stl_reader.h"
#include "viewer/threads/parallel.h"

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
  if (fileName == kSphereFileName) return FileKind::Sphere;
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

// The measured points' marks: cyan (no default colour of the frame) with a black edge.
constexpr uint32_t kMeasureMarkColour = 0xFF00FFFFu;

Projection ShownProjection(const ViewerSettings& settings, const ViewState& view) {
  return ProjectionOf(settings.Perspective != 0, view);
}

// The marks of the measured points over a finished frame of the model.
void DrawMarks(const ViewerApp& app, const Mesh& model, ViewState& view) {
  const std::vector<SurfacePoint>& places = app.Measure.Places;
  if (places.empty()) return;
  DrawMeasureMarks(view.Frame, model, ShownProjection(app.Settings, view), view.DrawOrigin, places.data(),
                   static_cast<int>(places.size()), kMeasureMarkColour);
}

void Draw(ViewerApp& app, ViewerPort& port) {
  Pipeline(app.Model, app.Settings, app.View);
  DrawMarks(app, app.Model, app.View);
  port.Present(app.View.Frame);
}

void Redraw(ViewerApp& app, ViewerPort& port) {
  DrawBlocks(app.Model, app.Settings, app.View);
  DrawMarks(app, app.Model, app.View);
  port.Present(app.View.Frame);
}

void ShowToolText(ViewerPort& port, const std::string& text) { port.SetStatusText(kToolStatusPart, text); }

void SetMeasureText(ViewerApp& app, ViewerPort& port, std::string text) {
  app.Measure.Text = std::move(text);
  ShowToolText(port, app.Measure.Text);
}

// The measured points name points of the model they were placed on: a new model drops them.
void ForgetMeasuredPoints(ViewerApp& app, ViewerPort& port) {
  if (app.Measure.Places.empty()) return;
  app.Measure.Places.clear();
  SetMeasureText(app, port, app.Measure.On ? common::UiText::tr("Measure: click two points on the model") : "");
}

// The section's cut height as the slider's position and as its text.
int32_t SectionPosition(const ViewerApp& app) {
  const ModelBounds& b = app.Model.Bounds;
  const double span = static_cast<double>(b.MaxZ) - b.MinZ;
  if (!(span > 0)) return 0;
  const double at = (static_cast<double>(app.View.Section.Height) - b.MinZ) / span * kSectionSteps;
  return static_cast<int32_t>(std::lround(std::clamp(at, 0.0, static_cast<double>(kSectionSteps))));
}

std::string SectionText(const ViewerApp& app, ViewerPort& port) {
  char height[32];
  std::snprintf(height, sizeof height, "%.1f", static_cast<double>(app.View.Section.Height));
  return common::FillIn(port.Translated(common::UiText::tr("Cut at %1")), {height});
}

void ShowSection(ViewerApp& app, ViewerPort& port) {
  port.ShowSection(app.View.Section.On, SectionPosition(app), SectionText(app, port));
}

// The cut at this height, kept within the model's.
void PlaceCut(ViewerApp& app, double height) {
  const ModelBounds& b = app.Model.Bounds;
  app.View.Section.Height =
      static_cast<float>(std::clamp(height, static_cast<double>(b.MinZ), static_cast<double>(b.MaxZ)));
}

void FitAndDraw(ViewerApp& app, ViewerPort& port) {
  ForgetMeasuredPoints(app, port);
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
  port.SetCaption(std::string(prefix) + kViewerVersion + "     " + app.Settings.CurrentFileName);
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
  if (saved) {
    // The watched file now holds the scene shown: its change is the viewer's own.
    if (app.Watching && fileName == app.Settings.CurrentFileName) app.WatchedStamp = common::CurrentStamp(fileName);
    return true;
  }
  port.SetStatusText(0, saved.Reason());
  port.Beep();
  return false;
}

void ShowSceneStatistics(ViewerApp& app, ViewerPort& port) {
  port.SetStatusText(0, SceneStatisticsText(app.Model, app.Blocks, &port));
}

void ShowSphere(ViewerApp& app, ViewerPort& port) {
  CreateSphere(app.Model);
  port.SetSceneText(kSphereText);
  ShowNote(port, "");
}

bool IsMeshKind(FileKind kind) {
  return kind == FileKind::StlAscii || kind == FileKind::StlBinary || kind == FileKind::StlEither ||
         kind == FileKind::Mesh;
}

// What a mesh file read shows beside the model: the text box (the format and the file) and the note
// on what was read.
struct MeshFileRead {
  std::string SceneText;
  std::string Note;
};

// Reads the mesh file name into mesh by its kind: an STL file by our own readers, another format
// (OBJ, PLY, OFF, 3MF, glTF) through the import. A file that cannot be read leaves mesh as it was.
common::Result<MeshFileRead> ReadMeshFile(const std::string& name, FileKind kind, Mesh& mesh) {
  if (kind == FileKind::Mesh) {
    const common::Result<ImportSummary> read = LoadImportedMesh(name, mesh);
    if (!read) return common::Fail(read.Reason());
    return MeshFileRead{"<" + ImportedFormatName(name) + " File>\r\n" + name, ImportNote(*read)};
  }
  const StlRead read = kind == FileKind::StlAscii    ? LoadSTLA(name, mesh)
                       : kind == FileKind::StlBinary ? LoadSTLB(name, mesh)
                                                     : LoadSTL(name, mesh);
  if (!read) return common::Fail(read.Reason());
  return MeshFileRead{(read->Ascii ? "<STLA File>\r\n" : "<STLB File>\r\n") + name, StlNote(*read)};
}

void ShowMeshFileRead(ViewerApp& app, ViewerPort& port, const MeshFileRead& read) {
  port.SetSceneText(read.SceneText);
  port.SetStatusText(0, ShapeStatisticsText(app.Model, &port));
  ShowNote(port, read.Note);
}

// Reads a mesh file into the model and shows what goes with it: the text box, the short statistics,
// and the note on what was read. A file that cannot be read sounds the beep and the note says why;
// the model and everything shown stay as they were (false).
bool LoadMeshFile(ViewerApp& app, ViewerPort& port, const std::string& name, FileKind kind) {
  const common::Result<MeshFileRead> read = ReadMeshFile(name, kind, app.Model);
  if (!read) {
    port.Beep();
    ShowNote(port, read.Reason());
    return false;
  }
  ShowMeshFileRead(app, port, *read);
  return true;
}

// Reads the mesh file shown again, as LoadMeshFile reads it, except that a file that now holds no
// triangle (one being written, cut short) is refused too when the model shown has some: the model
// stays and the note says why.
bool ReloadMeshFile(ViewerApp& app, ViewerPort& port, const std::string& name, FileKind kind) {
  Mesh fresh;
  const common::Result<MeshFileRead> read = ReadMeshFile(name, kind, fresh);
  if (!read || (TriangleCount(fresh) == 0 && TriangleCount(app.Model) > 0)) {
    port.Beep();
    ShowNote(port, !read ? read.Reason()
                         : name + ": " + (read->Note.empty() ? std::string("no triangles") : read->Note) +
                               "; the model shown was kept");
    return false;
  }
  app.Model = std::move(fresh);
  ShowMeshFileRead(app, port, *read);
  return true;
}

// What the text box shows for the scene: its block lines, or for a scene too big to edit there a
// line that says so.
std::string SceneTextOf(const ViewerApp& app) {
  const int64_t blocks = BlockCount(app.Blocks);
  return blocks > kSceneTextBlockLimit ? TooManyBlocksText(blocks, app.Settings.CurrentFileName) : FillText(app.Blocks);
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
      port.SetStatusText(0, ShapeStatisticsText(app.Model, &port));
      return;
    case FileKind::StlAscii:
    case FileKind::StlBinary:
    case FileKind::StlEither:
    case FileKind::Mesh:
      if (!LoadMeshFile(app, port, name, kind)) {
        // Nothing was shown before: the sphere under its own name, as for a file that is no scene;
        // the note keeps the reason.
        app.Settings.CurrentFileName = std::string(kSphereFileName);
        CreateSphere(app.Model);
        port.SetSceneText(kSphereText);
        port.SetStatusText(0, ShapeStatisticsText(app.Model, &port));
      }
      return;
    case FileKind::Scene:
      if (!FileExists(name)) {
        port.SetStatusText(0, common::FillIn(port.Translated(common::UiText::tr("Bad File Name:  %1")), {name}));
        return;
      }
      {
        Busy busy(port);
        const common::Status read = LoadSceneFile(name, app.Blocks);
        if (!read) {
          // No scene (a layout, a text): the sphere is shown under its own name, so that Save does not
          // write an empty scene over the file.
          const std::string refused = name;
          app.Settings.CurrentFileName = std::string(kSphereFileName);
          port.Beep();
          ShowSphere(app, port);
          port.SetStatusText(0,
                             common::FillIn(port.Translated(common::UiText::tr("Not a scene file:  %1")), {refused}));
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
  request.Title = common::UiText::tr("Open");
  request.Filter = common::UiText::tr("Cubestead Scenes (including STL files) (*)");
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

// The file shown becomes the first of the recent files. Names the settings file would cut short
// (over its 259 characters) are not kept.
void RememberRecent(ViewerSettings& s, const std::string& path) {
  if (path.empty() || path.size() > common::kProfileValueMax || path == kSphereFileName) return;
  std::vector<std::string>& recent = s.RecentFiles;
  recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
  recent.insert(recent.begin(), path);
  if (recent.size() > static_cast<std::size_t>(kMaxRecentFiles)) recent.resize(kMaxRecentFiles);
}

// The watch follows the file shown; the sphere has no file to watch.
void Rewatch(ViewerApp& app, ViewerPort& port) {
  const std::string& name = app.Settings.CurrentFileName;
  const bool watched = app.Watching && name != kSphereFileName;
  app.WatchedStamp = watched ? common::CurrentStamp(name) : common::FileStamp{};
  port.WatchFile(watched ? name : std::string());
}

// Reads the chosen file into the model (a mesh file) or the blocks (a scene file) and shows it; false
// when it cannot be read, with everything shown as it was.
bool ReadChosenFile(ViewerApp& app, ViewerPort& port, const std::string& chosen) {
  const FileKind kind = KindOf(chosen);
  Busy busy(port);
  if (IsMeshKind(kind)) {
    // A file that cannot be read leaves the model, its name and the caption as they were: taking
    // its name would put the old model on screen under the new file's name.
    if (!LoadMeshFile(app, port, chosen, kind)) return false;
    app.Settings.CurrentFileName = chosen;
    return true;
  }
  // A file that is no scene (a layout, a text) is refused with a beep and the view and its name
  // stay as they were: taking its name would make the next Save write the old scene over it.
  if (!ReadSceneFile(chosen, app, port)) {
    port.SetStatusText(0, common::FillIn(port.Translated(common::UiText::tr("Not a scene file:  %1")), {chosen}));
    return false;
  }
  app.Settings.CurrentFileName = chosen;
  port.SetSceneText(SceneTextOf(app));
  ShowNote(port, "");
  BuildBlocks(app, port);
  ShowSceneStatistics(app, port);
  return true;
}

void OpenChosen(ViewerApp& app, ViewerPort& port, const std::string& chosen) {
  if (!ReadChosenFile(app, port, chosen)) return;
  RememberRecent(app.Settings, chosen);
  port.SetMenus(app.Settings);
  Rewatch(app, port);
  ResizeDialog(app, port);
  FitAndDraw(app, port);
  Caption(app, port, "Cubestead  v");
}

void Open(ViewerApp& app, ViewerPort& port) {
  std::optional<std::string> chosen = SelectFile(app, port);
  if (!chosen) return;
  OpenChosen(app, port, *chosen);
}

void OpenRecent(ViewerApp& app, ViewerPort& port, int index) {
  std::vector<std::string>& recent = app.Settings.RecentFiles;
  if (index < 0 || index >= static_cast<int>(recent.size())) return;
  const std::string path = recent[static_cast<std::size_t>(index)];
  if (!FileExists(path)) {
    // Gone since: it leaves the list.
    recent.erase(recent.begin() + index);
    port.SetMenus(app.Settings);
    port.Beep();
    ShowNote(port, path + ": the file is no longer there; it was taken off the recent files");
    return;
  }
  OpenChosen(app, port, path);
}

// Reads the file shown again as it is now on disk. A mesh file or scene that cannot be read keeps
// the model, the blocks and everything shown; the beep sounds and the note says why. The sphere has
// no file: only the beep.
void ReloadShownFile(ViewerApp& app, ViewerPort& port) {
  const std::string name = app.Settings.CurrentFileName;
  const FileKind kind = KindOf(name);
  if (kind == FileKind::Sphere) {
    port.Beep();
    return;
  }
  // Taken before the read, so that a change while it reads is read again.
  if (app.Watching) app.WatchedStamp = common::CurrentStamp(name);
  {
    Busy busy(port);
    if (IsMeshKind(kind)) {
      if (!ReloadMeshFile(app, port, name, kind)) return;
    } else {
      if (!ReadSceneFile(name, app, port)) return;
      port.SetSceneText(SceneTextOf(app));
      ShowNote(port, "");
      BuildBlocks(app, port);
      if (app.Model.BlocksExt == 0) ShowSceneStatistics(app, port);
    }
  }
  ResizeDialog(app, port);
  FitAndDraw(app, port);
}

// View > Model Info: the facts and checks of the model in a text window, computed on a thread of its
// own for a big mesh while the status bar counts its progress.
void ShowModelInfo(ViewerApp& app, ViewerPort& port) {
  constexpr int64_t kBigMesh = 200000;
  std::optional<ModelInfo> info;
  {
    Busy busy(port);
    try {
      if (TriangleCount(app.Model) < kBigMesh) {
        info = ComputeModelInfo(app.Model);
      } else {
        std::atomic<int32_t> percent{0};
        ShowToolText(port, "Model Info: 0 %");
        ProgressTick tick(std::chrono::milliseconds(100), [&] {
          ShowToolText(port, "Model Info: " + std::to_string(percent.load(std::memory_order_relaxed)) + " %");
        });
        // Share 0, on this thread, has nothing to do but tick the progress while share 1 works.
        RunSplit(
            2,
            [&](int32_t share) {
              if (share == 1) info = ComputeModelInfo(app.Model, &percent);
            },
            &tick);
      }
    } catch (const std::bad_alloc&) {
      info.reset();
    }
  }
  if (TriangleCount(app.Model) >= kBigMesh) ShowToolText(port, app.Measure.Text);
  if (!info) {
    port.ShowMessage(common::UiText::tr("Model Info"),
                     common::FillIn(port.Translated(common::UiText::tr(
                                        "The model information of %1 triangles needs more memory than the computer "
                                        "has free.")),
                                    {std::to_string(TriangleCount(app.Model))}),
                     common::MessageButtons::Ok, common::MessageIcon::Warning);
    return;
  }
  port.ShowTextWindow(common::UiText::tr("Model Info"),
                      ModelInfoText(*info, app.Settings.CurrentFileName, app.Settings.Units));
}

// The distance between the two measured points in the units.
std::string DistanceText(const ViewerApp& app) {
  const std::vector<SurfacePoint>& at = app.Measure.Places;
  return MeasureText(ModelPlace(app.Model, at[0]), ModelPlace(app.Model, at[1]), app.Settings.CurrentFileName,
                     app.Settings.Units);
}

// A click while measuring: the point under the pointer on the model, or a note that there is none.
void PlaceMeasuredPoint(ViewerApp& app, ViewerPort& port, int32_t x, int32_t y) {
  MeasureState& m = app.Measure;
  const std::optional<SurfacePoint> hit =
      PickSurface(app.Model, ShownProjection(app.Settings, app.View), app.View.DrawOrigin, x, y,
                  app.View.Section.On ? app.View.Section.Height : INFINITY);
  if (!hit) {
    SetMeasureText(app, port, common::UiText::tr("Measure: no surface of the model under the pointer"));
    return;
  }
  if (m.Places.size() >= 2) m.Places.clear();
  m.Places.push_back(*hit);
  if (m.Places.size() == 1) {
    SetMeasureText(app, port, common::UiText::tr("Measure: click a second point"));
  } else {
    SetMeasureText(app, port, DistanceText(app));
  }
  Redraw(app, port);
}

// File > Save Image...: the size, then the file; the image is the view drawn again at that size.
void SaveImage(ViewerApp& app, ViewerPort& port) {
  common::InputBoxRequest ask;
  ask.Title = common::UiText::tr("Save Image");
  ask.Prompt = common::FillIn(
      port.Translated(common::UiText::tr("Size of the image in pixels, width x height (at most %1 x %1):")),
      {std::to_string(kMaxImageSide)});
  ask.DefaultText = std::to_string(app.View.Width) + " x " + std::to_string(app.View.Height);
  const std::optional<std::string> typed = port.InputBox(ask);
  if (!typed) return;
  const std::optional<std::pair<int32_t, int32_t>> size = ParseImageSize(*typed);
  if (!size) {
    port.ShowMessage(
        common::UiText::tr("Save Image"),
        common::FillIn(port.Translated(common::UiText::tr(
                           "\"%1\" is no image size: give the width and height in whole pixels, each from 1 "
                           "to %2, as in 1920 x 1080.")),
                       {*typed, std::to_string(kMaxImageSide)}),
        common::MessageButtons::Ok, common::MessageIcon::Warning);
    return;
  }
  common::FileDialogRequest request;
  request.Title = common::UiText::tr("Save Image");
  request.Filter = common::UiText::tr("PNG Images (*.png);;All Files (*)");
  request.DefaultSuffix = "png";
  const std::filesystem::path shown(app.Settings.CurrentFileName);
  if (FileExists(app.Settings.CurrentFileName)) {
    request.Folder = shown.parent_path().string();
    request.FileName = shown.stem().string() + ".png";
  } else {
    request.Folder = (app.ProgramFolder / "scenes").string();
    request.FileName = "sphere.png";
  }
  const std::optional<std::string> chosen = port.SaveFileDialog(request);
  if (!chosen || chosen->empty()) return;
  std::string error;
  bool written = false;
  {
    Busy busy(port);
    try {
      written = common::WriteFileAtomically(*chosen, EncodePng(RenderImage(app, size->first, size->second)), error);
    } catch (const std::bad_alloc&) {
      error = "an image of " + std::to_string(size->first) + " x " + std::to_string(size->second) +
              " pixels needs more memory than the computer has free";
    }
  }
  if (!written) {
    port.ShowMessage(common::UiText::tr("Save Image"),
                     port.Translated(common::UiText::tr("The image was not saved:")) + " " + error,
                     common::MessageButtons::Ok, common::MessageIcon::Warning);
    return;
  }
  ShowToolText(port, common::FillIn(port.Translated(common::UiText::tr("Image saved: %1 (%2 x %3)")),
                                    {*chosen, std::to_string(size->first), std::to_string(size->second)}));
}
void SaveAs(ViewerApp& app, ViewerPort& port) {
  if (IsSphereOrStlName(app.Settings.CurrentFileName)) {
    port.SetStatusText(0, std::string(kCannotSaveText));
    port.Beep();
    return;
  }
  common::FileDialogRequest request;
  request.Folder = (app.ProgramFolder / "scenes").string();
  request.FileName = app.Settings.CurrentFileName;
  // Scene files: a "*.dat" filter led to the editor's layouts, which a scene saved over would destroy.
  request.Filter = common::UiText::tr("Cubestead Scenes (*.3db);;All Files (*)");
  request.DefaultSuffix = "3db";
  std::optional<std::string> chosen = port.SaveFileDialog(request);
  if (!chosen || chosen->empty()) return;
  // The scene takes the new name only once it is stored there; a failed save says so and keeps the old.
  if (!Save(*chosen, app, port)) return;
  app.Settings.CurrentFileName = *chosen;
  RememberRecent(app.Settings, *chosen);
  port.SetMenus(app.Settings);
  Rewatch(app, port);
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
  app.HelpHost = common::GetProfileString(profile, "All", "HelpHost", kDefaultHelpHost);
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
  line.Path = CommandLinePath(
      std::vector<std::string>(arguments.begin() + static_cast<std::ptrdiff_t>(taken), arguments.end()));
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
  if (!FileExists(s.CurrentFileName)) s.CurrentFileName = std::string(kSphereFileName);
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

void DrawingAreaPressed(ViewerApp& app, int32_t x, int32_t y) {
  DragBegin(app.View.Drag, x, y);
  app.Measure.Pressed = true;
  app.Measure.PressX = x;
  app.Measure.PressY = y;
}

void PointerMoved(ViewerApp& app, ViewerPort& port, int32_t x, int32_t y) {
  if (DragMove(app.Model, app.View.Drag, app.Settings, x, y).Any()) Draw(app, port);
}

void PointerReleased(ViewerApp& app) {
  DragEnd(app.View.Drag);
  app.Measure.Pressed = false;
}

void PointerReleased(ViewerApp& app, ViewerPort& port, int32_t x, int32_t y) {
  const MeasureState& m = app.Measure;
  const bool click = m.Pressed && std::abs(x - m.PressX) <= kClickSlack && std::abs(y - m.PressY) <= kClickSlack;
  PointerReleased(app);
  if (click && m.On) PlaceMeasuredPoint(app, port, x, y);
}

void OpenFile(ViewerApp& app, ViewerPort& port, const std::string& path) {
  if (path.empty()) return;
  OpenChosen(app, port, path);
}

void WatchedFileChanged(ViewerApp& app, ViewerPort& port) {
  const std::string& name = app.Settings.CurrentFileName;
  if (!app.Watching || KindOf(name) == FileKind::Sphere) return;
  if (common::StillAsStamped(name, app.WatchedStamp)) return;
  ReloadShownFile(app, port);
}

common::PixelImage RenderImage(const ViewerApp& app, int32_t width, int32_t height) {
  width = std::clamp(width, 1, kMaxImageSide);
  height = std::clamp(height, 1, kMaxImageSide);
  const ViewState& shown = app.View;
  ViewState view;
  SetDrawingArea(view, width, height);
  view.Section = shown.Section;
  Mesh model = app.Model;
  if (shown.Width > 0 && shown.Height > 0 && (width != shown.Width || height != shown.Height)) {
    // The model grows with the image, so the image shows what the drawing area shows, the longer side
    // of the two given more room.
    const float k = static_cast<float>(
        std::min(static_cast<double>(width) / shown.Width, static_cast<double>(height) / shown.Height));
    for (MeshPoint& p : model.Points) p.Pos = {p.Pos.x * k, p.Pos.y * k, p.Pos.z * k};
  }
  Pipeline(model, app.Settings, view);
  DrawMarks(app, model, view);
  return std::move(view.Frame);
}

std::optional<std::pair<int32_t, int32_t>> ParseImageSize(const std::string& text) {
  std::size_t at = 0;
  auto blanks = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  };
  auto number = [&]() -> std::optional<int32_t> {
    blanks();
    const std::size_t begin = at;
    int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - begin < 6)
      value = value * 10 + (text[at++] - '0');
    if (at == begin || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return std::nullopt;
    if (value < 1 || value > kMaxImageSide) return std::nullopt;
    return static_cast<int32_t>(value);
  };
  const std::optional<int32_t> width = number();
  if (!width) return std::nullopt;
  blanks();
  if (at >= text.size() || (text[at] != 'x' && text[at] != 'X' && text[at] != '*')) return std::nullopt;
  ++at;
  const std::optional<int32_t> height = number();
  if (!height) return std::nullopt;
  blanks();
  if (at != text.size()) return std::nullopt;
  return std::pair{*width, *height};
}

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
  PlaceCut(app, CutHeightAt(b, std::clamp(position, 0, kSectionSteps) / static_cast<double>(kSectionSteps)));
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
    case cmd::kDrawingArea:
    case cmd::kReset:
      ResetView(app.Model, app.View);
      Draw(app, port);
      break;
    case cmd::kPoints:
    case cmd::kLines:
    case cmd::kSurfaces:
      s.DisplayType = command - cmd::kPoints + 1;
      Draw(app, port);
      port.SetMenus(s);
      break;
    case cmd::kColors:
      CycleColors(s, app.Cycle);
      port.SetDrawingColors(s.BColor);
      Draw(app, port);
      break;
    case cmd::kCapture:
      port.SetClipboardImage(app.View.Frame);
      port.PlaySound("camera");
      break;
    case cmd::kSettings:
    case cmd::kGradientPoints:
      Toggle(s.Gradient);
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::kData:
      Toggle(s.ShowData);
      ResizeDialog(app, port);
      port.SetMenus(s);
      if (s.AutoScale) ScaleToFit(app.Model, app.View);
      Draw(app, port);
      if (s.ShowData) port.FocusSceneText();
      break;
    case cmd::kOpen: Open(app, port); break;
    case cmd::kReloadFile: ReloadShownFile(app, port); break;
    case cmd::kWatchFile:
      app.Watching = !app.Watching;
      Rewatch(app, port);
      port.SetMenus(s);
      break;
    case cmd::kSaveImage: SaveImage(app, port); break;
    case cmd::kModelInfo: ShowModelInfo(app, port); break;
    case cmd::kMeasure:
      app.Measure.On = !app.Measure.On;
      app.Measure.Places.clear();
      SetMeasureText(app, port, app.Measure.On ? common::UiText::tr("Measure: click two points on the model") : "");
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::kClearMeasure:
      if (app.Measure.Places.empty()) break;
      ForgetMeasuredPoints(app, port);
      Redraw(app, port);
      break;
    case cmd::kUnitsFeetInches:
    case cmd::kUnitsMetres:
    case cmd::kUnitsMillimetres:
      s.Units = command - cmd::kUnitsFeetInches;
      if (app.Measure.Places.size() == 2) SetMeasureText(app, port, DistanceText(app));
      port.SetMenus(s);
      break;
    case cmd::kSave: Save(s.CurrentFileName, app, port); break;
    case cmd::kSaveAs: SaveAs(app, port); break;
    case cmd::kHelp: {
      const std::string address = "http://" + app.HelpHost + "/sw/cubestead.htm";
      port.OpenOrShowText(address, common::UiText::tr("Online Help"), OfflineHelpText(address));
      break;
    }
    case cmd::kShowLines:
      Toggle(s.ShowLines);
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::kAutoScale:
      Toggle(s.AutoScale);
      port.SetMenus(s);
      if (s.AutoScale) {
        ScaleToFit(app.Model, app.View);
        Draw(app, port);
      }
      break;
    case cmd::kPointSize:
      switch (s.PointSize) {
        case 1: s.PointSize = 2; break;
        case 2: s.PointSize = 5; break;
        case 5: s.PointSize = 10; break;
        case 10: s.PointSize = 1; break;
        default: break;
      }
      Redraw(app, port);
      break;
    case cmd::kBackgroundColor:
      s.BColor = SelectColor(app, port, s.BColor);
      s.BackColor = s.BColor;
      port.SetDrawingColors(s.BColor);
      Draw(app, port);
      break;
    case cmd::kPointColor:
      s.PointColor = SelectColor(app, port, s.PointColor);
      Redraw(app, port);
      break;
    case cmd::kLineColor:
      s.LineColor = SelectColor(app, port, s.LineColor);
      Redraw(app, port);
      break;
    case cmd::kTriangleColor:
      s.TriangleColor = SelectColor(app, port, s.TriangleColor);
      Redraw(app, port);
      break;
    case cmd::kRestoreColors:
      RestoreDefaultColors(s, app.Model, app.View);
      port.Present(app.View.Frame);
      break;
    case cmd::kBackFace:
      Toggle(s.BackFace);
      port.SetMenus(s);
      break;
    case cmd::kDepthSort:
      Toggle(s.DepthSort);
      port.SetMenus(s);
      break;
    case cmd::kRotateX:
      Toggle(s.RotateX);
      port.SetMenus(s);
      break;
    case cmd::kRotateY:
      Toggle(s.RotateY);
      port.SetMenus(s);
      break;
    case cmd::kSphere:
      s.CurrentFileName = std::string(kSphereFileName);
      Rewatch(app, port);
      CreateSphere(app.Model);
      FitAndDraw(app, port);
      port.SetSceneText(kSphereText);
      ShowNote(port, "");
      port.SetCaption(std::string("Cubestead:  ") + kViewerVersion + s.CurrentFileName);
      port.SetStatusText(0, ShapeStatisticsText(app.Model, &port));
      break;
    case cmd::kPointStats:
      port.ShowMessage("Cubestead",
                       common::FillIn(port.Translated(common::UiText::tr("Total Points: %1    Unique Points: %2")),
                                      {common::NumberText(TotalPoints(app.Model)),
                                       common::NumberText(KnownUniquePoints(app.Model))}),
                       common::MessageButtons::Ok, common::MessageIcon::Information);
      break;
    case cmd::kSkipFirstBlock:
      app.SkipFirstBlock = !app.SkipFirstBlock;
      BuildBlocks(app, port);
      ShowNote(port, "");
      ShowSceneStatistics(app, port);
      FitAndDraw(app, port);
      break;
    case cmd::kGradientSurfaces:
    case cmd::kBlockSurfaces:
    case cmd::kDefaultSurfaces:
      s.TColorScheme = command - cmd::kGradientSurfaces;
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::kApply: {
      // The line shown for a scene too big for the text box would replace its blocks by zeros, and
      // the next Save would write those over its file.
      if (BlockCount(app.Blocks) > kSceneTextBlockLimit && port.SceneText() == SceneTextOf(app)) {
        port.Beep();
        ShowNote(port, common::FillIn(port.Translated(common::UiText::tr(
                                          "The scene's %1 blocks are too many for the text box: edit its file and "
                                          "reload it")),
                                      {std::to_string(BlockCount(app.Blocks))}));
        break;
      }
      Busy busy(port);
      LoadSceneText(port.SceneText(), app.Blocks);
      ReloadFromBlocks(app, port);
      break;
    }
    case cmd::kReload: {
      Busy busy(port);
      // A file that cannot be read leaves the blocks as they were, and they are built again.
      const common::Status read = LoadSceneFile(s.CurrentFileName, app.Blocks);
      if (!read) port.Beep();
      ReloadFromBlocks(app, port, read.Reason());
      break;
    }
    case cmd::kCut: port.EditFocused(EditAction::Cut); break;
    case cmd::kCopy: port.EditFocused(EditAction::Copy); break;
    case cmd::kPaste: port.EditFocused(EditAction::Paste); break;
    case cmd::kClear: port.EditFocused(EditAction::Clear); break;
    case cmd::kExit: port.CloseWindow(); break;
    case cmd::kShading:
    case cmd::kExactVisibility:
      // The user's own choice: kept in the settings file from now on.
      Toggle(command == cmd::kShading ? s.Shading : s.DepthBuffer);
      (command == cmd::kShading ? app.KeptShading : app.KeptDepthBuffer).reset();
      Redraw(app, port);
      port.SetMenus(s);
      break;
    case cmd::kViewTop:
    case cmd::kViewFront:
    case cmd::kViewSide:
    case cmd::kViewThreeQuarter: {
      constexpr PresetView views[] = {PresetView::Top, PresetView::Front, PresetView::Side, PresetView::ThreeQuarter};
      ShowPresetView(app.Model, app.View, views[command - cmd::kViewTop]);
      Draw(app, port);
      break;
    }
    case cmd::kPerspective:
      Toggle(s.Perspective);
      Draw(app, port);
      port.SetMenus(s);
      break;
    case cmd::kSection: {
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
      if (RecentFileIndex(command) >= 0) {
        OpenRecent(app, port, RecentFileIndex(command));
        break;
      }
      if (ApplyViewCommand(app.Model, command)) Draw(app, port);
      break;
  }
}

}  // namespace viewer
