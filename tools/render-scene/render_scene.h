#pragma once
// render-scene: a scene, STL file or the sphere drawn by the viewer's renderer into a PNG file, with
// no window: the model is loaded, centred and fitted to the frame as the viewer does at start, turned
// by the angles asked for, and drawn by Pipeline with the viewer's default settings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <optional>

#include "common/pixel_image.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/mesh.h"

namespace tools {

inline constexpr int32_t kMaxFrameSide = 8192;

struct RenderOptions {
  std::string Input;             // a scene (.3db or any other name), an STL or other mesh file, or "<sphere>"
  std::filesystem::path Output;  // the PNG file
  int32_t Width = 640;
  int32_t Height = 480;
  int32_t DisplayType = 3;                 // 1 points, 2 lines, 3 surfaces
  int32_t ColorScheme = 2;                 // 0 gradient, 1 block colours, 2 one colour
  double RotateXDegrees = 0;               // about x: y turns toward z (the viewer's Ctrl+Up)
  double RotateYDegrees = 0;               // about y: z turns toward x (the viewer's Ctrl+Right)
  bool Shading = false;                    // the viewer's Shaded Surfaces
  bool DepthBuffer = false;                // the viewer's Exact Visibility
  bool Perspective = false;                // the viewer's View > Perspective
  std::optional<viewer::PresetView> View;  // the viewer's View > Top, Front, Side, Three-Quarter
  std::optional<double> Section;           // the viewer's Tools > Section: the cut at this fraction of the height
  bool Info = false;                       // print the model information (View > Model Info); OUT.png may be left out
  int32_t Units = 0;                       // the information's units: 0 feet and inches, 1 metres, 2 millimetres
  bool Help = false;
  bool Version = false;
};

inline constexpr const char* kRenderSceneUsage =
    "Usage: render-scene FILE OUT.png [--size WxH] [--display points|lines|surfaces]\n"
    "                    [--scheme 0|1|2] [--rotate-x DEG] [--rotate-y DEG] [--shading]\n"
    "                    [--depth-buffer] [--perspective] [--view top|front|side|three-quarter]\n"
    "                    [--section FRACTION]\n"
    "       render-scene FILE [OUT.png] --info [--units feet|metres|mm]\n"
    "Draws a Cubestead scene (.3db), an ASCII (.stla) or binary (.stlb, .stl) STL file, an OBJ,\n"
    "PLY, OFF, 3MF or glTF (.gltf, .glb) file, or \"<sphere>\" with the viewer's renderer and\n"
    "writes a PNG file.\n"
    "  --size WxH        frame size in pixels (default 640x480, at most 8192 a side)\n"
    "  --display TYPE    points, lines or surfaces (the default)\n"
    "  --scheme N        surface colours: 0 height gradient, 1 block colours, 2 one colour (default)\n"
    "  --rotate-x DEG    turn the model about the horizontal axis (as Ctrl+Up does)\n"
    "  --rotate-y DEG    turn the model about the vertical axis (as Ctrl+Right does)\n"
    "  --shading         shade the surfaces by a light from the viewer (Settings > Shaded Surfaces)\n"
    "  --depth-buffer    draw every surface where it is nearest (Settings > Exact Visibility)\n"
    "  --perspective     draw in perspective (View > Perspective)\n"
    "  --view VIEW       look from the top, front, side or front right above (View menu), then turn\n"
    "  --section F      hide what lies above a cut at fraction F of the model's height, from 0 its\n"
    "                    bottom to 1 its top (Tools > Section, which starts at 0.5)\n"
    "  --info            print the model's size, counts, area, volume and mesh checks (Model Info)\n"
    "  --units UNITS     the units of --info: feet (feet and inches, the default), metres or mm\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n";

// Parses the arguments after the program name; false with a message on a missing or unknown argument
// or a bad value.
bool ParseRenderArguments(const std::vector<std::string>& arguments, RenderOptions& options, std::string& error);

// Loads the model of input as the viewer does, by its name. False with a message naming the file and
// the reason when it cannot be read, is not a file of its kind, its mesh would not fit in memory, or
// it holds nothing to draw; the mesh is then unspecified. A file drawn in part (an STL file cut short
// or with facets skipped) sets note, when given, to what the viewer says about it beside the picture.
bool LoadModel(const std::string& input, viewer::Mesh& mesh, std::string& error, std::string* note = nullptr);

// The frame: the drawing area sized, the model centred and fitted (and shown from the view asked
// for), cut by the section asked for, turned about x and then y, then Pipeline with the default
// viewer settings and the display type, colour scheme, shading, depth test and perspective of the
// options.
common::PixelImage RenderModel(viewer::Mesh& mesh, const RenderOptions& options);

// LoadModel and the model information as the viewer's View > Model Info shows it, one line for each
// fact ended by LF; false with LoadModel's message when the model cannot be loaded.
bool ModelInfoReport(const RenderOptions& options, std::string& text, std::string& error);

// LoadModel, RenderModel and the PNG written by atomic replace; false with a message on failure.
bool RenderToPng(const RenderOptions& options, std::string& error, std::string* note = nullptr);

}  // namespace tools
