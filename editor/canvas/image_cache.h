#pragma once
// ImageCache: the editor's store of decoded pictures, which the items' ImagePos fields point into.
// Slots are numbered from 0; slot 0 never holds a picture. Pictures are decoded once, when their name
// enters the cache, and only drawn afterwards: a repaint never reads a file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/canvas/picture.h"

namespace editor {

struct ImageSlot {
  std::string Name;                // the file name passed to AddImage (at most 39 characters)
  std::unique_ptr<Picture> Image;  // none when the file could not be loaded
};

struct ImageCache {
  std::vector<ImageSlot> Slots = std::vector<ImageSlot>(1);
  std::filesystem::path Folder;     // the program's "images" folder
  PictureLoader* Loader = nullptr;  // nothing is loaded while there is none
  uint64_t Emptied = 0;             // how often the cache was emptied (a slot number then names another picture)
};

// The slot holding the picture of fileName, found by exact (case-sensitive) name among slots 1 and up,
// or a new slot at the end whose picture is loaded from Folder / fileName. A missing file is looked
// for again without regard to case. A name that is empty, holds a folder separator or "..", or names
// no readable picture gets a slot without a picture: only plain files inside Folder are ever read.
int32_t AddImage(ImageCache& cache, std::string_view fileName);

// Drops every slot but slot 0 (New, Clear, and before a layout is opened).
void EmptyImageCache(ImageCache& cache);

// The picture of slot pos, or null when pos is out of range or the slot has none.
const Picture* SlotPicture(const ImageCache& cache, int32_t pos);

}  // namespace editor
