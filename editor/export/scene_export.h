#pragma once
// The 3D command of the editor: the layout written as a scene file for the viewer, and the viewer
// started on it as a separate process.

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/result.h"
#include "common/ui_port.h"
#include "editor/document/layout_document.h"

namespace editor {

// The scene text of the live items: the line "Cubestead", the floor line (W, D and the canvas
// background colour canvasBackground), then one block line per live item from the top item down, each
// line ended by CR LF. Texts are written as 8-bit Windows-1252 bytes. programFolder is written with a
// trailing separator before each item's picture name. A comma, CR or LF inside a description is
// written as a blank so the viewer reads the description as one field of one line. Never fails.
std::string SceneFileText(const LayoutDocument& doc, int32_t canvasBackground,
                          const std::filesystem::path& programFolder);

// programFolder / "3d" / "roomvale.3db", where the export writes the scene.
std::filesystem::path SceneFilePath(const std::filesystem::path& programFolder);

// programFolder / "3d" / the viewer's native program name ("cubestead", "cubestead.exe" on Windows).
std::filesystem::path ViewerProgramPath(const std::filesystem::path& programFolder);

enum class ExportOutcome {
  ViewerMissing,  // no viewer program: nothing written, nothing started
  StartFailed,    // the scene is written, the process could not be started
  Started,        // the scene is written and the viewer runs on it
};

// The options the viewer is started with before the scene's path: the layout opens seen from the
// front right above, shaded and by the depth test, for that run only (the viewer's settings file
// keeps its own choices, and a viewer started without them starts as it always did).
inline constexpr const char* kViewerStartOptions[] = {"--view=three-quarter", "--shading", "--depth-buffer"};

// "Display Layout in 3D Format": when viewerProgram exists, writes SceneFilePath(programFolder) by
// atomic replace and starts viewerProgram with kViewerStartOptions and the scene's absolute path as
// its arguments (an argument list through the port, no shell, not waited for). Fails with the reason
// when the scene cannot be written; the viewer is then not started on a stale file.
common::Result<ExportOutcome> DisplayLayoutIn3D(const LayoutDocument& doc, int32_t canvasBackground,
                                                const std::filesystem::path& programFolder,
                                                const std::filesystem::path& viewerProgram, common::UiPort& port);

}  // namespace editor
