/*
 * Turns a command line into a PNG file or a text report about a model. The parser fills a
 * RenderOptions, and the loader picks a reader by the input's name and fills a mesh. From there
 * the report measures that mesh, while the picture path fits, cuts, turns and draws it before
 * encoding and writing the frame. Failures travel as false with a message in error, and a note
 * carries what a reader says about a file that was still drawn. Drawing changes the mesh, so each
 * report or picture starts from a freshly loaded one.
 */
#include "tools/render-scene/render_scene.h"

#include <numbers>
#include <optional>

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "tools/cli_support/cli_support.h"
#include "viewer/import/mesh_import.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/section.h"
#include "viewer/render/view_state.h"
#include "viewer/render/view_transform.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/model_info.h"
#include "viewer/scene/scene_block.h"
#include "viewer/scene/scene_file.h"
#include "viewer/scene/sphere.h"
#include "viewer/shell/model_report.h"
#include "viewer/shell/png_file.h"
#include "viewer/stl/stl_reader.h"

namespace tools {
namespace {

enum class InputKind { Sphere, StlAscii, StlBinary, StlEither, Mesh, Scene };

// The name alone decides and the file is not opened here. Case is ignored for the STL extensions,
// so "t.STLB" is StlBinary, and a name that matches nothing else falls through to Scene, whose
// reader then accepts or refuses the content.
InputKind KindOf(const std::string& input) {
  if (input == viewer::kSphereFileName) return InputKind::Sphere;
  const std::string extension = std::filesystem::path(input).extension().string();
  if (common::EqualsIgnoringCase(extension, ".stla")) return InputKind::StlAscii;
  if (common::EqualsIgnoringCase(extension, ".stlb")) return InputKind::StlBinary;
  if (common::EqualsIgnoringCase(extension, ".stl")) return InputKind::StlEither;
  if (viewer::IsImportedMeshName(input)) return InputKind::Mesh;
  return InputKind::Scene;
}

bool ParseInt(const std::string& text, int32_t low, int32_t high, int32_t& value) {
  const std::optional<double> number = cli::ParseDecimal(text);
  // The cast to an integer drops a fraction, so comparing it with the number refuses one: 1.5
  // becomes 1 and does not match. Both limits are allowed values, so --scheme with 0 to 2 accepts
  // 0, 1 and 2.
  if (!number || *number != static_cast<double>(static_cast<int64_t>(*number)) || *number < low || *number > high)
    return false;
  value = static_cast<int32_t>(*number);
  return true;
}

}  // namespace

// One pass from left to right that stops at the first error. Values are stored as they are met, so
// a repeated option keeps its last value, and after a failure options may already hold some of the
// earlier ones.
bool ParseRenderArguments(const std::vector<std::string>& arguments, RenderOptions& options, std::string& error) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // The rest of the line is not looked at and no file names are required, though a bad argument
    // standing before this one has already been refused.
    if (a == "--help" || a == "-h") {
      options.Help = true;
      return true;
    }
    if (a == "--version") {
      options.Version = true;
      return true;
    }
    if (a == "--info") {
      options.Info = true;
      continue;
    }
    // The nested conditional picks one of three bool fields as an lvalue, so the assignment after
    // it sets the chosen field itself.
    if (a == "--shading" || a == "--depth-buffer" || a == "--perspective") {
      (a == "--shading" ? options.Shading : a == "--depth-buffer" ? options.DepthBuffer : options.Perspective) = true;
      continue;
    }
    // This list and the chain of branches below must be kept in step. The last branch takes
    // whatever is left as an angle, so an option added only here would be parsed as degrees and
    // stored in RotateYDegrees.
    const bool takesValue = a == "--size" || a == "--display" || a == "--scheme" || a == "--rotate-x" ||
                            a == "--rotate-y" || a == "--view" || a == "--units" || a == "--section";
    if (!takesValue) {
      // A lone "-" is too short to be an option and counts as a file name.
      if (a.size() > 1 && a.front() == '-') {
        error = "unknown option " + a;
        return false;
      }
      files.push_back(a);
      continue;
    }
    if (i + 1 >= arguments.size()) {
      error = a + " needs a value";
      return false;
    }
    // Stepping i here consumes the value, so it is never tested as an option itself: in
    // "--rotate-x -40" the -40 is read as an angle and not refused as unknown.
    const std::string& value = arguments[++i];
    const std::string bad = a + ": \"" + value + "\" is not ";
    if (a == "--units") {
      if (value == "feet") options.Units = viewer::kUnitsFeetInches;
      else if (value == "metres") options.Units = viewer::kUnitsMetres;
      else if (value == "mm") options.Units = viewer::kUnitsMillimetres;
      else {
        error = bad + "feet, metres or mm";
        return false;
      }
    } else if (a == "--size") {
      if (!cli::ParseSize(value, kMaxFrameSide, options.Width, options.Height)) {
        error = bad + "a size WxH with sides from 1 to " + std::to_string(kMaxFrameSide);
        return false;
      }
    } else if (a == "--display") {
      if (value == "points") options.DisplayType = 1;
      else if (value == "lines") options.DisplayType = 2;
      else if (value == "surfaces") options.DisplayType = 3;
      else {
        error = bad + "points, lines or surfaces";
        return false;
      }
    } else if (a == "--view") {
      if (value == "top") options.View = viewer::PresetView::Top;
      else if (value == "front") options.View = viewer::PresetView::Front;
      else if (value == "side") options.View = viewer::PresetView::Side;
      else if (value == "three-quarter") options.View = viewer::PresetView::ThreeQuarter;
      else {
        error = bad + "top, front, side or three-quarter";
        return false;
      }
    } else if (a == "--section") {
      const std::optional<double> fraction = cli::ParseDecimal(value);
      // Written as a negated range so that a NaN, for which both comparisons are false, is refused
      // too. The ends 0 and 1 are accepted.
      if (!fraction || !(*fraction >= 0 && *fraction <= 1)) {
        error = bad + "a fraction of the model's height from 0 to 1";
        return false;
      }
      options.Section = *fraction;
    } else if (a == "--scheme") {
      if (!ParseInt(value, 0, 2, options.ColorScheme)) {
        error = bad + "0, 1 or 2";
        return false;
      }
    } else {
      const std::optional<double> degrees = cli::ParseDecimal(value);
      if (!degrees || *degrees < -1e6 || *degrees > 1e6) {
        error = bad + "an angle in degrees";
        return false;
      }
      (a == "--rotate-x" ? options.RotateXDegrees : options.RotateYDegrees) = *degrees;
    }
  }
  // An empty name stands in for the missing picture, so the check for exactly two names serves
  // both forms of the command. main takes the empty Output as "report only". With --info and no
  // file at all the list stays empty and is still refused.
  if (options.Info && files.size() == 1) files.emplace_back();
  if (files.size() != 2) {
    error = files.size() < 2 ? "an input file and a PNG file are needed" : "too many file names";
    return false;
  }
  options.Input = files[0];
  options.Output = files[1];
  return true;
}

// The mesh is filled in place by the reader that KindOf selects. The note is written only when
// there is something to say, so a caller should pass in an empty string, as main does.
bool LoadModel(const std::string& input, viewer::Mesh& mesh, std::string& error, std::string* note) {
  const InputKind kind = KindOf(input);
  if (kind == InputKind::Sphere) {
    viewer::CreateSphere(mesh);
    return true;
  }
  switch (kind) {
    case InputKind::StlAscii:
    case InputKind::StlBinary:
    case InputKind::StlEither: {
      // The viewer's own loaders: the file read by position, never held whole.
      const common::Result<viewer::StlSummary> read = kind == InputKind::StlAscii    ? viewer::LoadSTLA(input, mesh)
                                                      : kind == InputKind::StlBinary ? viewer::LoadSTLB(input, mesh)
                                                                                     : viewer::LoadSTL(input, mesh);
      if (!read) {
        error = read.Reason();
        return false;
      }
      // What the viewer's status bar would say beside the picture; with no facet it is the error.
      const std::string said = viewer::StlNote(*read);
      // A file that was read without error can still yield no triangle. The reader's remark then
      // becomes the error, because there is nothing to draw beside it.
      if (viewer::TriangleCount(mesh) == 0) {
        error = input + ": " + said;
        return false;
      }
      if (note != nullptr && !said.empty()) *note = input + ": " + said;
      return true;
    }
    case InputKind::Mesh: {
      const common::Result<viewer::ImportSummary> read = viewer::LoadImportedMesh(input, mesh);
      if (!read) {
        error = read.Reason();
        return false;
      }
      const std::string said = viewer::ImportNote(*read);
      if (note != nullptr && !said.empty()) *note = input + ": " + said;
      return true;
    }
    case InputKind::Scene: {
      // The viewer's own reader: one read of the file's size, a regular file only.
      viewer::BlockList blocks;
      if (const common::Status read = viewer::LoadSceneFile(input, blocks); !read) {
        error = read.Reason();
        return false;
      }
      common::UiPort quiet;  // the progress texts and the refusal's message box go nowhere
      const viewer::BuildResult built = viewer::BuildScene(blocks, false, mesh, quiet);
      if (!built.Built) {
        error = input + ": " + built.Message;
        return false;
      }
      // A successful build is not enough: a scene may be well formed and still produce no
      // triangles, and an empty picture is treated as a failure.
      if (viewer::TriangleCount(mesh) == 0) {
        error = input + ": the scene holds no block with a size";
        return false;
      }
      return true;
    }
    // The sphere has returned before the switch; the case is here so that the switch names every
    // InputKind.
    case InputKind::Sphere: break;
  }
  return true;
}

// The steps depend on their order: the area is sized before the model is fitted to it, and the cut
// is set before the first draw. The mesh itself is turned, so a second call with the same mesh
// would not start from the model as loaded.
common::PixelImage RenderModel(viewer::Mesh& mesh, const RenderOptions& options) {
  viewer::ViewerSettings settings;
  settings.DisplayType = options.DisplayType;
  settings.TColorScheme = options.ColorScheme;
  settings.Shading = options.Shading ? 1 : 0;
  settings.DepthBuffer = options.DepthBuffer ? 1 : 0;
  settings.Perspective = options.Perspective ? 1 : 0;
  viewer::ViewState view;
  viewer::SetDrawingArea(view, options.Width, options.Height);
  viewer::FitModel(mesh, view);
  // The fraction becomes a height within the bounds as they stand after the fit and before any
  // view or turn, so the cut belongs to the upright model.
  if (options.Section) view.Section = viewer::SectionCut{true, viewer::CutHeightAt(mesh.Bounds, *options.Section)};
  viewer::Pipeline(mesh, settings, view);
  // The viewer drew the model once before it was turned, and each frame's depth sort starts from the
  // order the last one left: the turned frame is drawn the same way, so it is the viewer's picture.
  if (options.View) {
    // The preset comes before the free turns, so the angles are applied on top of the chosen view.
    viewer::ShowPresetView(mesh, view, *options.View);
    viewer::Pipeline(mesh, settings, view);
  }
  // With no turn the frame just drawn is the result, and another Pipeline run is avoided. The
  // explicit move is needed because Frame is a member of a local, which a return statement would
  // otherwise copy.
  if (options.RotateXDegrees == 0 && options.RotateYDegrees == 0) return std::move(view.Frame);
  constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  // Turns about different axes do not commute, so x must stay before y. With 90 degrees each, a
  // point on the y axis goes to z and then to x; the other way round it would stay on y and end on
  // z.
  if (options.RotateXDegrees != 0)
    viewer::RotateAboutX(mesh, static_cast<float>(options.RotateXDegrees * kRadiansPerDegree));
  if (options.RotateYDegrees != 0)
    viewer::RotateAboutY(mesh, static_cast<float>(options.RotateYDegrees * kRadiansPerDegree));
  viewer::Pipeline(mesh, settings, view);
  return std::move(view.Frame);
}

bool ModelInfoReport(const RenderOptions& options, std::string& text, std::string& error) {
  viewer::Mesh mesh;
  // No note is asked for here, so what a reader says about a partly read file reaches the user
  // only through RenderToPng.
  if (!LoadModel(options.Input, mesh, error)) return false;
  text.clear();
  // Carriage returns are dropped and everything else is kept, so a line ended by CR LF ends in LF
  // alone.
  for (char c : viewer::ModelInfoText(viewer::ComputeModelInfo(mesh), options.Input, options.Units))
    if (c != '\r') text += c;
  return true;
}

bool RenderToPng(const RenderOptions& options, std::string& error, std::string* note) {
  viewer::Mesh mesh;
  if (!LoadModel(options.Input, mesh, error, note)) return false;
  // The whole PNG is built in memory before the output path is touched, so a failed load or
  // encoding leaves a file already there as it was. EncodePng reports failure by an empty string,
  // as it does for an image without pixels.
  const std::string png = viewer::EncodePng(RenderModel(mesh, options));
  if (png.empty()) {
    error = options.Output.string() + ": the image could not be compressed";
    return false;
  }
  return common::WriteFileAtomically(options.Output, png, error);
}

}  // namespace tools
