/*
 * Paints print pages on a QPrinter through one QPainter that stays active from construction until
 * Finish. QtPrintJob::Begin sets the printer up, asks for acceptance and then creates the port,
 * while End and Abort tear both down. Positions and sizes are in printer pixels from the printable
 * area's corner; vector surfaces convert millimetres to those pixels.
 */
#include "editor/shell/qt/qt_printer_port.h"

#include <QFontMetrics>
#include <QImage>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "common/qt/fonts.h"
#include "common/qt/qt_colors.h"

namespace editor {

// When begin fails the painter stays inactive, so callers check Active() before drawing or asking
// for text metrics.
QtPrinterPort::QtPrinterPort(QPrinter& printer) : printer_(printer) {
  if (!painter_.begin(&printer_)) return;
  painter_.setFont(common::TahomaFont());
}

// The surface paints through painter_, so it goes before the painter ends. A second call does
// nothing.
void QtPrinterPort::Finish() {
  surface_.reset();
  if (painter_.isActive()) painter_.end();
}

int32_t QtPrinterPort::PageWidth() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}
int32_t QtPrinterPort::PageHeight() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}
int32_t QtPrinterPort::LineHeight() const { return painter_.fontMetrics().height(); }
int32_t QtPrinterPort::AverageCharWidth() const { return painter_.fontMetrics().averageCharWidth(); }
int32_t QtPrinterPort::TextWidth(const std::string& text) const {
  return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

void QtPrinterPort::Text(int32_t x, int32_t y, const std::string& text) {
  // y is the top of the text line.
  painter_.drawText(x, y + painter_.fontMetrics().ascent(), QString::fromStdString(text));
}

void QtPrinterPort::Image(int32_t x, int32_t y, int32_t width, int32_t height, const common::PixelImage& image) {
  if (image.Width <= 0 || image.Height <= 0) return;
  // The view borrows the pixels without copying, at four bytes each, and lasts just for this draw.
  const QImage view(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width, image.Height, image.Width * 4,
                    QImage::Format_RGB32);
  painter_.drawImage(QRect(x, y, width, height), view);
}

void QtPrinterPort::Frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t color) {
  QPen pen(common::ToQColor(color));
  pen.setWidth(penWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  // Saving and restoring keeps the frame's pen and brush from affecting text drawn later.
  painter_.save();
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(x, y, width, height);
  painter_.restore();
}

void QtPrinterPort::NewPage() {
  surface_.reset();
  printer_.newPage();
}

double QtPrinterPort::PrintableWidthMm() const {
  return printer_.pageLayout().paintRect(QPageLayout::Millimeter).width();
}
double QtPrinterPort::PrintableHeightMm() const {
  return printer_.pageLayout().paintRect(QPageLayout::Millimeter).height();
}

// The returned reference is valid until the next PageSurface, NewPage or Finish, which destroy the
// surface.
Surface& QtPrinterPort::PageSurface(const VectorMapping& mapping) {
  // The painter's origin is the printable area's top-left corner.
  surface_.reset();
  // At 300 dpi this is about 11.81 pixels per millimetre, so a 10 mm offset becomes about 118
  // pixels.
  const double unitsPerMm = printer_.resolution() / 25.4;
  surface_ = std::make_unique<QtVectorSurface>(
      painter_, mapping, unitsPerMm, QPointF(mapping.OffsetX * unitsPerMm, mapping.OffsetY * unitsPerMm), true);
  return *surface_;
}

bool QtPrinterPort::PrintsPage(int64_t page) const {
  if (printer_.printRange() != QPrinter::PageRange) return true;
  const int from = printer_.fromPage(), to = printer_.toPage();
  // Zero leaves that end open: from 3 to 0 prints page 3 onwards, and from 2 to 4 skips page 5.
  return (from == 0 || page >= from) && (to == 0 || page <= to);
}

std::unique_ptr<QPrinter> MakePrinter(const common::PrintRequest& request, const std::filesystem::path& pdfFolder) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(QString::fromStdString(request.DocumentName));
  printer->setPageOrientation(request.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    const std::string name = request.DocumentName.empty() ? std::string("Roomvale") : request.DocumentName;
    printer->setOutputFileName(QString::fromStdString((pdfFolder / (name + ".pdf")).string()));
  }
  return printer;
}

QtPrinterPort* QtPrintJob::Begin(QWidget& parent, const common::PrintRequest& request,
                                 const std::filesystem::path& pdfFolder) {
  // Ends a job still open, since its port refers to the printer about to be replaced.
  End();
  printer_ = MakePrinter(request, pdfFolder);
  bool accepted = false;
  if (DialogOverride) {
    accepted = DialogOverride(*printer_);
  } else {
    QPrintDialog dialog(printer_.get(), &parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.OfferPageRange);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) {
    printer_.reset();
    return nullptr;
  }
  port_ = std::make_unique<QtPrinterPort>(*printer_);
  if (!port_->Active()) {
    End();
    return nullptr;
  }
  return port_.get();
}

void QtPrintJob::Abort() {
  // Aborting comes before End, which finishes the painter and would otherwise complete the job.
  if (printer_) printer_->abort();
  End();
}

void QtPrintJob::End() {
  // The port holds a reference to the printer, so it is finished and destroyed first. With no job
  // open this does nothing.
  if (port_) port_->Finish();
  port_.reset();
  printer_.reset();
}

}  // namespace editor
