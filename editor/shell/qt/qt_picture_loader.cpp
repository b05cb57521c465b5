#include "editor/shell/qt/qt_picture_loader.h"

#include <QImageReader>
#include <QString>

namespace editor {
namespace {

// Scaled copies above this many pixels are drawn straight from the picture instead of being kept.
constexpr qint64 kMaxScaledPixels = 16 * 1024 * 1024;

}  // namespace

QtPicture::QtPicture(QImage image) : image_(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {}

const QImage& QtPicture::ScaledTo(QSize size) const {
  if (scaled_.size() != size) {
    if (size.isEmpty() || static_cast<qint64>(size.width()) * size.height() > kMaxScaledPixels) {
      scaled_ = QImage();
    } else {
      scaled_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
  }
  return scaled_;
}

std::unique_ptr<Picture> QtPictureLoader::Load(const std::filesystem::path& path) {
  QImageReader reader(QString::fromStdU16String(path.u16string()));
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_unique<QtPicture>(std::move(image));
}

}  // namespace editor
