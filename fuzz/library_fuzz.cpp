// Feeds arbitrary text to the image library catalogue reader, then uses the library: the categories
// are listed, the panel is laid out for each with a few search texts and its slots are made, the
// entries under a few pointer positions are placed on a layout as library items and painted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "editor/canvas/item_painting.h"
#include "editor/document/layout_document.h"
#include "editor/features/image_library.h"
#include "fuzz/checking_surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  editor::ImageLibrary library = editor::ParseImageLibrary(text);
  for (std::size_t i = 2; i < library.Entries.size(); ++i)
    if (editor::CompareEntries(library.Entries[i - 1], library.Entries[i]) > 0) std::abort();  // sorted

  // Every picture "loads" with a size taken from its name, so the fitting arithmetic sees odd sizes.
  auto pictureSize = [](const std::filesystem::path& file) -> std::optional<editor::PictureSize> {
    const std::string name = file.filename().string();
    if (name.empty()) return std::nullopt;
    return editor::PictureSize{static_cast<int32_t>(name.size() * 37 % 5000),
                               static_cast<int32_t>(static_cast<unsigned char>(name[0]) * 13 % 3000)};
  };
  editor::LayoutDocument doc;
  editor::EditorSettings settings;
  if (!library.CatalogueOrder.empty()) {
    std::vector<int32_t> order = library.CatalogueOrder;  // each entry once
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] != static_cast<int32_t>(i + 1)) std::abort();
  }
  for (const std::string& category : editor::LibraryCategories(library)) {
    for (std::string_view search : {std::string_view(), std::string_view(" a  B"), text.substr(0, 3)}) {
      editor::LibraryPanelLayout panel = editor::DisplayImages(library, category, search, 480);
      for (std::size_t k = 0; k < panel.Members.size(); ++k) {
        editor::LibrarySlot slot = editor::LibrarySlotAt(library, panel, k, "/nonexistent", pictureSize);
        if (slot.Entry < 1 || static_cast<std::size_t>(slot.Entry) >= library.Entries.size()) std::abort();
        if (slot.HasPicture && (slot.Width < 0 || slot.Width > panel.Width || slot.Height > 80)) std::abort();
      }
      for (int32_t y : {0, 119, 120, 479, 100000}) {
        int32_t entry = editor::LibraryEntryAtPointer(library, category, search, y, 120);
        if (entry < 0 || static_cast<std::size_t>(entry) >= library.Entries.size()) std::abort();
        if (entry > 0) {
          const editor::CanvasPoint corner = editor::LibraryInsertCorner(doc, settings, {120, 40});
          editor::AddLibraryItemAt(doc, settings, library.Entries[entry], corner, 0);
        }
      }
    }
  }
  editor::ImageCache images;
  fuzz::CheckingSurface surface(64, 64);
  editor::DrawObjects(surface, doc, settings, images);
  return 0;
}
