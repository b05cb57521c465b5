#include "editor/shell/qt/qt_printer_port.h"

#include <QFontMetrics>
#include <QImage>

namespace editor {

QtPrinterPort::QtPrinterPort(QPrinter& printer) : printer_(printer) {
  if (!painter_.begin(&printer_)) return;
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(10);
  painter_.setFont(font);
}

void QtPrinterPort::Finish() {
  if (painter_.isActive()) painter_.end();
}

int32_t QtPrinterPort::PageWidth() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }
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
  const QImage view(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width, image.Height, image.Width * 4,
                    QImage::Format_RGB32);
  painter_.drawImage(QRect(x, y, width, height), view);
}

void QtPrinterPort::Frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t color) {
  const auto c = static_cast<uint32_t>(color);
  QPen pen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  pen.setWidth(penWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.save();
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(x, y, width, height);
  painter_.restore();
}

void QtPrinterPort::NewPage() { printer_.newPage(); }

}  // namespace editor
