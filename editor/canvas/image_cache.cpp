#include "editor/canvas/image_cache.h"

#include "common/program_folder.h"
#include "common/text_field.h"

namespace editor {
namespace {

// Item records come from files that may have been made elsewhere: only a plain name inside the
// images folder is opened, never a path that leads out of it.
std::unique_ptr<Picture> LoadSlotPicture(const ImageCache& cache, const std::string& name) {
  if (cache.Loader == nullptr) return nullptr;
  const std::filesystem::path path = common::FindPlainFileIn(cache.Folder, name);
  return path.empty() ? nullptr : cache.Loader->Load(path);
}

}  // namespace

int32_t AddImage(ImageCache& cache, std::string_view fileName) {
  if (cache.Slots.empty()) cache.Slots.resize(1);
  const std::string name = common::CutToCharacters(fileName, 39);
  for (std::size_t i = 1; i < cache.Slots.size(); ++i) {
    if (cache.Slots[i].Name == name) return static_cast<int32_t>(i);
  }
  ImageSlot slot;
  slot.Name = name;
  slot.Image = LoadSlotPicture(cache, name);
  cache.Slots.push_back(std::move(slot));
  return static_cast<int32_t>(cache.Slots.size() - 1);
}

void EmptyImageCache(ImageCache& cache) {
  cache.Slots.resize(1);
  cache.Slots[0] = ImageSlot{};
  ++cache.Emptied;
}

const Picture* SlotPicture(const ImageCache& cache, int32_t pos) {
  if (pos < 1 || static_cast<std::size_t>(pos) >= cache.Slots.size()) return nullptr;
  return cache.Slots[static_cast<std::size_t>(pos)].Image.get();
}

}  // namespace editor
