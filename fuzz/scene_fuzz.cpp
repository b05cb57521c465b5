// Feeds arbitrary bytes to the scene file reader and to the scene-data text reader, then uses what
// they produced: the blocks are written out and read again (same blocks), the mesh is built, and
// one frame is rendered in each display type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/ui_port.h"
#include "viewer/render/pipeline.h"
#include "viewer/render/view_transform.h"
#include "viewer/scene/build_scene.h"
#include "viewer/scene/scene_file.h"

namespace {

void BuildAndRender(const viewer::BlockList& blocks) {
  common::UiPort port;
  viewer::Mesh mesh;
  viewer::BuildOptions options;
  options.MemoryLimitBytes = 20000 * viewer::kMeshBytesPerCell;  // small runs; larger scenes are refused
  viewer::BuildScene(blocks, false, mesh, port, options);
  viewer::BuildScene(blocks, true, mesh, port, options);
  viewer::ViewState view;
  viewer::SetDrawingArea(view, 64, 48);
  viewer::ViewerSettings settings;
  viewer::FitModel(mesh, view);
  viewer::RotateAboutX(mesh, 0.3f);
  viewer::RotateAboutY(mesh, -0.7f);
  for (int32_t type : {1, 2, 3, 7}) {
    settings.DisplayType = type;
    settings.TColorScheme = type % 3;
    viewer::Pipeline(mesh, settings, view);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  viewer::BlockList fromFile;
  if (viewer::ParseSceneFile(bytes, fromFile)) {
    viewer::BlockList again;
    if (!viewer::ParseSceneFile(viewer::SceneFileText(fromFile), again)) std::abort();
    if (viewer::FillText(again) != viewer::FillText(fromFile)) std::abort();
    BuildAndRender(fromFile);
  }

  viewer::BlockList fromText;
  viewer::LoadSceneText(bytes, fromText);
  viewer::BlockList textAgain;
  viewer::LoadSceneText(viewer::FillText(fromText), textAgain);
  if (viewer::FillText(textAgain) != viewer::FillText(fromText)) std::abort();
  BuildAndRender(fromText);
  return 0;
}
