// Feeds arbitrary bytes to the layout file reader (layouts, the session file and the clipboard file
// share the format), then uses what it accepted: the bytes must encode back unchanged, every live item
// is painted, and the layout is exported as a scene.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/canvas/item_painting.h"
#include "editor/document/layout_file.h"
#include "editor/export/scene_export.h"
#include "fuzz/checking_surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  editor::LayoutFileContents contents;
  std::string problem;
  if (!editor::DecodeLayoutFile(bytes, contents, problem)) {
    if (problem.empty()) std::abort();  // a refusal always says what is wrong
    return 0;
  }
  if (editor::EncodeLayoutFile(contents.Items, contents.ItemCount, contents.Dirty) != bytes) std::abort();

  editor::LayoutDocument doc;
  doc.Items = contents.Items;
  doc.ItemCount = contents.ItemCount;
  doc.Dirty = contents.Dirty;
  for (auto& item : doc.Items) item.ImagePos = 0;  // recomputed from the picture cache on every read

  editor::EditorSettings settings;
  editor::ImageCache images;  // no loader: no file is ever read
  fuzz::CheckingSurface surface(64, 64);
  editor::DrawObjects(surface, doc, settings, images);
  settings.SF = 60;
  editor::DrawObjects(surface, doc, settings, images);

  std::string scene = editor::SceneFileText(doc, settings.BGColor, "/p");
  if (scene.empty()) std::abort();
  return 0;
}
