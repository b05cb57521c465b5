#pragma once
// Pictures for the canvas decoded with Qt's image readers (PNG, JPEG, BMP, GIF and the others the Qt
// installation offers).

#include <QImage>
#include <QSize>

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
  QImage image_;  // premultiplied ARGB, the fastest form to draw
  mutable std::vector<QImage> scaled_;  // most recently used first
};

class QtPictureLoader final : public PictureLoader {
 public:
  std::unique_ptr<Picture> Load(const std::filesystem::path& path) override;
};

}  // namespace editor
