// PrintLayout on a real print job: a landscape PDF page, rendered back with pdftoppm, shows the canvas
// picture centred at 90 % of the page in the limiting direction, framed in black, with the header line
// above it.

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "editor/canvas/print_layout.h"
#include "editor/shell/qt/qt_printer_port.h"
#include "editor/shell/qt/qt_surface.h"

namespace editor {
namespace {

// A port whose print dialog is always accepted with a PDF file as the printer.
struct PdfPort : common::UiPort {
  explicit PdfPort(const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
  }
  common::PrinterPort* BeginPrint(const common::PrintRequest& request) override {
    printer.setPageOrientation(request.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(QString::fromStdString(request.DocumentName));
    job = std::make_unique<QtPrinterPort>(printer);
    return job->Active() ? job.get() : nullptr;
  }
  void EndPrint() override { job->Finish(); }
  QPrinter printer{QPrinter::HighResolution};
  std::unique_ptr<QtPrinterPort> job;
};

bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
bool IsDark(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }
bool IsWhite(QRgb p) { return qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235; }

}  // namespace

class PrintLayoutPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void landscapePageShowsTheFramedCanvasAndHeader() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("layout.pdf"));

    // An 800 x 400 control over the canvas: red everywhere it shows, blue beyond it.
    QtSurface canvas(1200, 600);
    canvas.Clear(0xFF0000);  // blue (0x00BBGGRR)
    canvas.SetPenWidth(1);
    canvas.Box(0, 0, 799, 399, 0x0000FF, 0, 0x0000FF, 0);

    PdfPort port(pdf);
    QVERIFY(PrintLayout(port, {&canvas.Pixels(), 800, 400, "/home/ann/layouts/Kitchen.dat", true}));
    QVERIFY(QFileInfo(pdf).size() > 0);

    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf, folder.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page(folder.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());  // landscape

    // The red picture: find its extent along the middle row and column.
    const int midY = page.height() / 2;
    const int midX = page.width() / 2;
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < page.width(); ++x) {
      if (IsRed(page.pixel(x, midY))) {
        if (left < 0) left = x;
        right = x;
      }
    }
    for (int y = 0; y < page.height(); ++y) {
      if (IsRed(page.pixel(midX, y))) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    QVERIFY(left > 0 && top > 0);
    const double width = right - left + 1, height = bottom - top + 1;
    // Proportions kept (2 : 1), and 90 % of the printable width, which is the limiting direction on a
    // landscape A4 page (297 x 210 mm less margins).
    QVERIFY2(qAbs(width / height - 2.0) < 0.05, qPrintable(QStringLiteral("%1 x %2").arg(width).arg(height)));
    const QRect printable = port.printer.pageLayout().paintRectPixels(50);
    QVERIFY(qAbs(width - 0.9 * printable.width()) < 0.02 * printable.width());
    // Centred on the printable area.
    const double centreX = printable.left() + printable.width() / 2.0;
    const double centreY = printable.top() + printable.height() / 2.0;
    QVERIFY(qAbs((left + right) / 2.0 - centreX) < 3);
    QVERIFY(qAbs((top + bottom) / 2.0 - centreY) < 3);
    // No blue: only the control's part of the canvas is printed.
    for (int x = 0; x < page.width(); x += 2) QVERIFY(qBlue(page.pixel(x, midY)) < 200 || IsWhite(page.pixel(x, midY)));

    // The black frame right around the picture, and white beyond it.
    QVERIFY(IsDark(page.pixel(left - 1, midY)));
    QVERIFY(IsDark(page.pixel(right + 1, midY)));
    QVERIFY(IsDark(page.pixel(midX, top - 1)));
    QVERIFY(IsWhite(page.pixel(left - 6, midY)));

    // The header line: dark text pixels in the band around y0 / 2, starting at x0.
    const int headerY = printable.top() + (top - printable.top()) / 2;
    int dark = 0;
    for (int y = headerY - 8; y <= headerY + 16; ++y) {
      for (int x = left; x < left + 200 && x < page.width(); ++x) dark += IsDark(page.pixel(x, y)) ? 1 : 0;
    }
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
    for (int y = headerY - 8; y <= headerY + 16; ++y) {
      for (int x = 0; x < left - 3; ++x) QVERIFY(IsWhite(page.pixel(x, y)));  // nothing left of x0
    }
  }

  void cancelledDialogWritesNoFile() {
    struct CancellingPort : common::UiPort {
      common::PrinterPort* BeginPrint(const common::PrintRequest&) override { return nullptr; }
    } port;
    QtSurface canvas(100, 100);
    QVERIFY(!PrintLayout(port, {&canvas.Pixels(), 100, 100, "a.dat", true}));
  }
};

}  // namespace editor

QTEST_MAIN(editor::PrintLayoutPdfTest)
#include "print_layout_pdf_test.moc"
