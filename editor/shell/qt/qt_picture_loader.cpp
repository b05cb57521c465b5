#include "editor/shell/qt/qt_picture_loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <optional>

#include "common/regular_file.h"

namespace editor {
namespace {

// Scaled copies above this many pixels are drawn straight from the picture instead of being kept.
constexpr qint64 kMaxScaledPixels = 16 * 1024 * 1024;
// Items showing one picture at different sizes each keep their copy while there are no more than this.
constexpr std::size_t kScaledSizesKept = 4;

// The header of every format Qt reads lies within the first bytes; a size is looked for there first.
constexpr std::size_t kHeaderBytes = 64 * 1024;

// Up to limit bytes from the start of file; empty after a read error.
QByteArray ReadStart(const common::RegularFile& file, uint64_t limit) {
  QByteArray bytes(static_cast<qsizetype>(std::min(file.Size(), limit)), Qt::Uninitialized);
  bool failed = false;
  const std::size_t got = file.ReadAt(0, bytes.data(), static_cast<std::size_t>(bytes.size()), &failed);
  if (failed) return {};
  bytes.truncate(static_cast<qsizetype>(got));
  return bytes;
}

std::optional<common::RegularFile> OpenPicture(const std::filesystem::path& path) {
  common::Result<common::RegularFile> file = common::RegularFile::Open(path);
  if (!file || file->Size() == 0 || file->Size() > kPictureFileLimit) return std::nullopt;
  return std::move(file).ToOptional();
}

QSize SizeOf(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.size();
}

}  // namespace

QImage ReadPictureFile(const std::filesystem::path& path) {
  std::optional<common::RegularFile> file = OpenPicture(path);
  if (!file) return {};
  return QImage::fromData(ReadStart(*file, kPictureFileLimit));
}

QSize ReadPictureFileSize(const std::filesystem::path& path) {
  std::optional<common::RegularFile> file = OpenPicture(path);
  if (!file) return {};
  QSize size = SizeOf(ReadStart(*file, kHeaderBytes));
  // A header beyond the first bytes (a JPEG with a large embedded preview): the whole file then.
  if (!size.isValid() && file->Size() > kHeaderBytes) size = SizeOf(ReadStart(*file, kPictureFileLimit));
  return size;
}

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
  QImage image = ReadPictureFile(path);
  if (image.isNull()) return nullptr;
  return std::make_unique<QtPicture>(std::move(image));
}

}  // namespace editor
