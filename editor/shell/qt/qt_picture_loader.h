#pragma once
// Pictures for the canvas decoded with Qt's image readers (PNG, JPEG, BMP, GIF and the others the Qt
// installation offers).

#include <QImage>
#include <QSize>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "editor/canvas/picture.h"

namespace editor {

class QtPicture final : public Picture {
 public:
  explicit QtPicture(QImage image);
  int32_t Width() const override { return image_.width(); }
  int32_t Height() const override { return image_.height(); }
  const QImage& Image() const { return image_; }

  // The picture smoothly scaled to size. The last few sizes asked for are kept, so that repaints at
  // the same zoom only copy pixels. Very large sizes are not made (an empty image is returned).
  const QImage& ScaledTo(QSize size) const;

 private:
  QImage image_;                        // premultiplied ARGB, the fastest form to draw
  mutable std::vector<QImage> scaled_;  // most recently used first
};

// Picture files named by the library or by items may be anything: a FIFO or a device would block a
// reader's open() for ever, so a picture is read only from a regular file (opened without blocking)
// and decoded from its bytes in memory. Files above this size are refused as not pictures.
inline constexpr uint64_t kPictureFileLimit = uint64_t{256} << 20;

// The picture in the file at path; a null image when it is no regular file, too large or no picture.
QImage ReadPictureFile(const std::filesystem::path& path);

// The picture's size from the file's header, read the same way; an invalid size when it has none.
QSize ReadPictureFileSize(const std::filesystem::path& path);

class QtPictureLoader final : public PictureLoader {
 public:
  std::unique_ptr<Picture> Load(const std::filesystem::path& path) override;
};

}  // namespace editor
