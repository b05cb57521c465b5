#pragma once
// A print job on a QPrinter: text in the editor's UI font, images and frames, page by page.

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "common/ui_port.h"

namespace editor {

class QtPrinterPort final : public common::PrinterPort {
 public:
  // Starts painting on printer (already set up and accepted); Active() tells whether it could.
  explicit QtPrinterPort(QPrinter& printer);
  bool Active() const { return painter_.isActive(); }
  void Finish();

  int32_t PageWidth() const override;
  int32_t PageHeight() const override;
  int32_t LineHeight() const override;
  int32_t AverageCharWidth() const override;
  int32_t TextWidth(const std::string& text) const override;
  void Text(int32_t x, int32_t y, const std::string& text) override;
  void Image(int32_t x, int32_t y, int32_t width, int32_t height, const common::PixelImage& image) override;
  void Frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t color) override;
  void NewPage() override;

 private:
  QPrinter& printer_;
  QPainter painter_;
};

}  // namespace editor
