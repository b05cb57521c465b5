#pragma once
// A decoded picture of the image library and the loader that makes one from a file. What a picture
// holds is up to the platform (the Qt shell keeps a QImage); the canvas code only asks its size and
// hands it back to the surface that draws it.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace editor {

class Picture {
 public:
  virtual ~Picture() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
};

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // Decodes the picture file at path (PNG, JPEG, BMP, GIF at least); nothing when the file is missing,
  // unreadable or not a picture of a known format.
  virtual std::unique_ptr<Picture> Load(const std::filesystem::path& path) = 0;
};

}  // namespace editor
