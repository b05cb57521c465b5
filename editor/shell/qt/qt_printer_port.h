#pragma once
// A print job on a QPrinter: text in the editor's UI font, images and frames, and vector surfaces
// for prints to scale, page by page; and the print dialog that starts one.

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/ui_port.h"
#include "editor/canvas/vector_output.h"
#include "editor/shell/qt/qt_vector_surface.h"

namespace editor {

class QtPrinterPort final : public PagePrinter {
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

  double PrintableWidthMm() const override;
  double PrintableHeightMm() const override;
  Surface& PageSurface(const VectorMapping& mapping) override;
  bool PrintsPage(int64_t page) const override;

 private:
  QPrinter& printer_;
  QPainter painter_;
  std::unique_ptr<QtVectorSurface> surface_;  // the page's vector surface, if one was asked for
};

// A printer for request, at the printer's high resolution; with no printer on this machine one that
// writes a PDF file named after the document in pdfFolder.
std::unique_ptr<QPrinter> MakePrinter(const common::PrintRequest& request, const std::filesystem::path& pdfFolder);

// One print job at a time, as the port's BeginPrint and EndPrint ask for it.
class QtPrintJob {
 public:
  // Replaces the print dialog (tests): called with the printer set up; true to print.
  std::function<bool(QPrinter&)> DialogOverride;

  // Runs the print dialog over parent and starts the job; nothing when it is cancelled or the printer
  // cannot be painted on. With no printer on this machine the job goes to a PDF file named after the
  // document in pdfFolder.
  QtPrinterPort* Begin(QWidget& parent, const common::PrintRequest& request, const std::filesystem::path& pdfFolder);
  // Finishes the job begun by Begin, if any.
  void End();
  // Drops the job begun by Begin, if any, unprinted.
  void Abort();

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QtPrinterPort> port_;
};

}  // namespace editor
