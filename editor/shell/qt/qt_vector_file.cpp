/*
 * Paints one drawing into an in-memory buffer as an SVG or PDF page and hands the finished bytes
 * back. Begin sets up the device over the buffer, starts the painter on it and lends out a
 * surface, which the caller draws on until End. Surface, painter, device and buffer each depend on
 * the next, so they are taken down in that order.
 */
#include "editor/shell/qt/qt_vector_file.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace editor {
namespace {

constexpr int kPdfResolution = 1200;
// The SVG file's width and height are written in tenths of a millimetre.
constexpr int kSvgResolution = 254;

}  // namespace

QtVectorFile::QtVectorFile() = default;
QtVectorFile::~QtVectorFile() { Drop(); }

// The surface restores the painter's state when it goes, so it must go while the painter is
// active, and the painter must end before its device is deleted. The buffer is closed before it is
// emptied because QBuffer ignores setData while open.
void QtVectorFile::Drop() {
  surface_.reset();
  if (painter_.isActive()) painter_.end();
  device_.reset();
  buffer_.close();
  buffer_.setData(QByteArray());
}

Surface* QtVectorFile::Begin(const VectorFileRequest& request) {
  Drop();
  buffer_.open(QIODevice::WriteOnly);
  const VectorMapping& m = request.Mapping;
  const QString title = QString::fromStdString(request.Title);
  const QString description = QString::fromStdString(request.Description);
  double unitsPerMm = 0;
  QPointF origin;
  if (request.Format == VectorFormat::Svg) {
    auto svg = std::make_unique<QSvgGenerator>();
    svg->setOutputDevice(&buffer_);
    // 254 dots an inch are 10 a millimetre, hence the factor 10 below: a width of 210 mm becomes
    // 2100.
    svg->setResolution(kSvgResolution);
    svg->setSize(QSize(static_cast<int>(std::lround(request.WidthMm * 10)),
                       static_cast<int>(std::lround(request.HeightMm * 10))));
    // Painted in canvas units: the viewBox is the drawn part of the canvas where it lies.
    svg->setViewBox(QRectF(m.Region.Left, m.Region.Top, m.Region.Width(), m.Region.Height()));
    svg->setTitle(title);
    svg->setDescription(description);
    // This makes the surface's scale 1, so canvas coordinates reach the viewBox unchanged.
    unitsPerMm = 1 / m.MmPerUnit;
    origin = QPointF(m.Region.Left, m.Region.Top);
    device_ = std::move(svg);
  } else {
    auto pdf = std::make_unique<QPdfWriter>(&buffer_);
    pdf->setResolution(kPdfResolution);
    pdf->setPageLayout(QPageLayout(
        QPageSize(QSizeF(request.WidthMm, request.HeightMm), QPageSize::Millimeter, title, QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf->setTitle(title);
    pdf->setCreator(QStringLiteral("Roomvale"));
    unitsPerMm = kPdfResolution / 25.4;
    device_ = std::move(pdf);
  }
  if (!painter_.begin(device_.get())) {
    Drop();
    return nullptr;
  }
  surface_ = std::make_unique<QtVectorSurface>(painter_, m, unitsPerMm, origin, request.Format == VectorFormat::Pdf);
  return surface_.get();
}

std::optional<std::string> QtVectorFile::End() {
  if (!painter_.isActive()) return std::nullopt;
  surface_.reset();
  // Ending the painter completes the file in the buffer, so the bytes are read only afterwards,
  // and copied out before Drop clears them.
  painter_.end();
  device_.reset();
  std::string bytes = buffer_.data().toStdString();
  Drop();
  return bytes;
}

}  // namespace editor
