#include "editor/shell/qt/qt_picture_loader.h"

#include <QImageReader>
#include <QString>

#include <algorithm>

namespace editor {
namespace {

// Scaled copies above this many pixels are drawn straight from the picture instead of being kept.
constexpr qint64 kMaxScaledPixels = 16 * 1024 * 1024;
// Items showing one picture at different sizes each keep their copy while there are no more than this.
constexpr std::size_t kScaledSizesKept = 4;

}  // namespace

QtPicture::QtPicture(QImage image) : image_(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {}

const QImage& QtPicture::ScaledTo(QSize size) const {
  static const QImage none;
  if (size.isEmpty() || static_cast<qint64>(size.width()) * size.height() > kMaxScaledPixels) return none;
  for (std::size_t i = 0; i < scaled_.size(); ++i) {
    if (scaled_[i].size() == size) {
      // Most recently used first.
      std::rotate(scaled_.begin(), scaled_.begin() + static_cast<std::ptrdiff_t>(i),
                  scaled_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return scaled_.front();
    }
  }
  if (scaled_.size() == kScaledSizesKept) scaled_.pop_back();
  scaled_.insert(scaled_.begin(), image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return scaled_.front();
}

std::unique_ptr<Picture> QtPictureLoader::Load(const std::filesystem::path& path) {
  QImageReader reader(QString::fromStdU16String(path.u16string()));
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_unique<QtPicture>(std::move(image));
}

}  // namespace editor
