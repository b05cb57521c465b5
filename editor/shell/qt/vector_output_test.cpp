// Prints to scale and vector files made for real: a PDF printer's pages rendered back with pdftoppm
// and measured, the page counts of tiled prints read with pdfinfo, SVG files parsed as XML, the
// print preview with its scale box.

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "common/text_field.h"
#include "editor/canvas/scale_print.h"
#include "editor/document/item_fixture_test.h"
#include "editor/shell/commands.h"
#include "editor/shell/dispatcher.h"
#include "editor/shell/print_commands.h"
#include "editor/shell/qt/main_window.h"
#include "editor/shell/qt/print_preview.h"
#include "editor/shell/qt/qt_picture_loader.h"
#include "editor/shell/qt/qt_printer_port.h"
#include "editor/shell/qt/qt_vector_file.h"

namespace editor {
namespace {

constexpr int32_t kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr int32_t k1To20 = 1, k1To50 = 3;

// A blue outline at 20 units a foot (or scaleFactor), unfilled.
LayoutItem Item(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t scaleFactor = 20) {
  LayoutItem item = testing::MakeItem(shape, {x1, y1, x2, y2}, "");
  item.ScaleFactor = scaleFactor;
  item.ShowBorder = 1;
  item.BGTransparent = 1;
  item.FGColor = kBlue;
  return item;
}

void Add(LayoutDocument& doc, const LayoutItem& item) { testing::AddItem(doc, item); }

// Settings without grid and ruler, so that only the items are drawn.
EditorSettings PlainSettings() {
  EditorSettings settings;
  settings.ShowGrid = 0;
  settings.ShowRuler = 0;
  return settings;
}

std::optional<QString> Run(const QString& program, const QStringList& arguments) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A PDF printer on A4 landscape with 10 mm margins: a printable area of 277 x 190 mm.
void SetUpA4(QPrinter& printer, const QString& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

ScalePrintInput Input(const LayoutDocument& doc, const EditorSettings& settings, const ImageCache& images,
                      int32_t scale) {
  ScalePrintInput input;
  input.Document = &doc;
  input.Settings = &settings;
  input.Images = &images;
  input.Scale = scale;
  input.LayoutFileName = "Kitchen.dat";
  input.Date = "2026-12-20";
  return input;
}

int PdfPages(const QString& pdf) {
  const std::optional<QString> info = Run(QStringLiteral("pdfinfo"), {pdf});
  if (!info) return -1;
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The runs of blue pixels along row y: their centres.
std::vector<double> BlueRunCentres(const QImage& page, int y) {
  std::vector<double> centres;
  int start = -1;
  for (int x = 0; x <= page.width(); ++x) {
    const QRgb p = x < page.width() ? page.pixel(x, y) : qRgb(255, 255, 255);
    const bool blue = qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
    if (blue && start < 0) start = x;
    if (!blue && start >= 0) {
      centres.push_back((start + x - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

// A port that makes vector files with the Qt file maker and saves them where the dialog says.
struct FilePort : ShellPort {
  std::optional<std::string> SaveFileDialog(const common::FileDialogRequest& request) override {
    dialogs.push_back(request);
    return path;
  }
  Surface* BeginVectorFile(const VectorFileRequest& request) override { return file.Begin(request); }
  std::optional<std::string> EndVectorFile() override { return file.End(); }
  common::MessageAnswer ShowMessage(const std::string&, const std::string& text, common::MessageButtons,
                                    common::MessageIcon) override {
    messages.push_back(text);
    return common::MessageAnswer::Ok;
  }
  void SetStatusText(int part, const std::string& text) override { status[part] = text; }
  std::string path;
  QtVectorFile file;
  std::vector<common::FileDialogRequest> dialogs;
  std::vector<std::string> messages;
  std::map<int, std::string> status;
};

// The SVG's elements outside <defs> by name, and the root's attributes.
struct SvgSummary {
  bool Valid = false;
  QString Width, Height, ViewBox;
  std::map<QString, int> Elements;
  QStringList PathData;
};

SvgSummary ReadSvg(const QString& file) {
  SvgSummary svg;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return svg;
  QXmlStreamReader xml(&f);
  int defs = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QString name = xml.name().toString();
      if (name == QLatin1String("svg")) {
        svg.Width = xml.attributes().value(QStringLiteral("width")).toString();
        svg.Height = xml.attributes().value(QStringLiteral("height")).toString();
        svg.ViewBox = xml.attributes().value(QStringLiteral("viewBox")).toString();
      }
      if (name == QLatin1String("defs")) ++defs;
      if (defs == 0) ++svg.Elements[name];
      if (defs == 0 && name == QLatin1String("path"))
        svg.PathData << xml.attributes().value(QStringLiteral("d")).toString();
    } else if (xml.isEndElement() && xml.name() == QLatin1String("defs")) {
      --defs;
    }
  }
  svg.Valid = !xml.hasError();
  return svg;
}

int ShapeElements(const SvgSummary& svg) {
  int n = 0;
  for (const char* shape : {"rect", "ellipse", "circle", "path", "polygon", "polyline", "line"}) {
    auto it = svg.Elements.find(QString::fromLatin1(shape));
    if (it != svg.Elements.end()) n += it->second;
  }
  return n;
}

double Millimetres(const QString& length) {
  if (!length.endsWith(QLatin1String("mm"))) return -1;
  return length.chopped(2).toDouble();
}

}  // namespace

class VectorOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void tenFootBoxAtOneToFiftyIsSixtyPointNineSixMillimetresOnPaper() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("box.pdf"));
    LayoutDocument doc;
    Add(doc, Item(kShapeBox, 0, 0, 200, 100));  // 10 x 5 ft at 20 units a foot
    const EditorSettings settings = PlainSettings();
    const ImageCache images;
    {
      QPrinter printer(QPrinter::HighResolution);
      SetUpA4(printer, pdf);
      QtPrinterPort port(printer);
      QVERIFY(port.Active());
      QVERIFY(PrintLayoutToScale(port, Input(doc, settings, images, k1To50)).Ok());
      port.Finish();
    }
    QCOMPARE(PdfPages(pdf), 1);
    constexpr int kDpi = 400;  // 0.064 mm a pixel; a whole A4 page at 600 would pass Qt's image size limit
    if (!Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf, folder.filePath(QStringLiteral("box"))}))
      QSKIP("pdftoppm is not installed");
    const QImage page(folder.filePath(QStringLiteral("box.png")));
    QVERIFY(!page.isNull());
    // The row through the box's middle: its left and right outlines are the two blue runs.
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
      if (!BlueRunCentres(page, y).empty()) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    QVERIFY(top >= 0);
    const std::vector<double> strokes = BlueRunCentres(page, (top + bottom) / 2);
    QCOMPARE(strokes.size(), std::size_t{2});
    const double mmPerPixel = 25.4 / kDpi;
    const double width = (strokes[1] - strokes[0]) * mmPerPixel;
    QVERIFY2(std::abs(width - 60.96) <= 0.3, qPrintable(QString::number(width)));
    // The outline is the paper's 0.3 mm pen, and the depth 5 ft: 30.48 mm between the outlines' centres.
    const std::vector<double> across = BlueRunCentres(page.transformed(QTransform().rotate(90)), page.width() / 2);
    QCOMPARE(across.size(), std::size_t{2});
    QVERIFY(std::abs((across[1] - across[0]) * mmPerPixel - 30.48) <= 0.3);
  }

  void fortyFootLayoutAtOneToTwentyTilesOntoNineA4Pages() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("house.pdf"));
    LayoutDocument doc;
    Add(doc, Item(kShapeBox, 0, 0, 800, 600));  // 40 x 30 ft
    const EditorSettings settings;              // grid and ruler on, as the view shows them
    const ImageCache images;
    {
      QPrinter printer(QPrinter::HighResolution);
      SetUpA4(printer, pdf);
      QtPrinterPort port(printer);
      QCOMPARE(port.PrintableWidthMm(), 277.0);
      QCOMPARE(port.PrintableHeightMm(), 190.0);
      QVERIFY(PrintLayoutToScale(port, Input(doc, settings, images, k1To20)).Ok());
      port.Finish();
    }
    // 609.6 + 10 mm (the margins) by 457.2 + 10 mm on drawing areas of 277 x 172 mm overlapping by
    // 10 mm: ceil(609.6 / 267) = 3 columns and ceil(457.2 / 162) = 3 rows.
    const int pages = PdfPages(pdf);
    if (pages < 0) QSKIP("pdfinfo is not installed");
    QCOMPARE(pages, 9);
  }

  void svgExportIsTrueSizeWithOneShapePerItemAndPicturesEmbedded() {
    QTemporaryDir folder;
    // A picture for the library item.
    const std::filesystem::path imagesFolder = std::filesystem::path(folder.path().toStdString()) / "images";
    std::filesystem::create_directories(imagesFolder);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(QString::fromStdString((imagesFolder / "chair.png").string())));

    ShellState state;
    state.ProgramFolder = folder.path().toStdString();
    state.Settings = PlainSettings();
    QtPictureLoader loader;
    state.Canvas.Images.Folder = imagesFolder;
    state.Canvas.Images.Loader = &loader;
    LayoutDocument& doc = state.Document;
    doc.FileName = (std::filesystem::path(folder.path().toStdString()) / "layouts" / "Flat.dat").string();
    LayoutItem box = Item(kShapeBox, 0, 0, 200, 100);
    common::SetFieldText(box.Desc, "Bed");
    box.ShowDesc = 1;
    Add(doc, box);
    Add(doc, Item(kShapeCircle, 240, 20, 320, 100));
    Add(doc, Item(kShapeLine, 0, 140, 300, 140));
    LayoutItem turned = Item(kShapeBox, 100, 200, 160, 260);
    turned.Theta = 45;  // corners (130, 188), (172, 230), (130, 272), (88, 230)
    Add(doc, turned);
    LayoutItem zoomed = Item(kShapeBox, 0, 0, 80, 40, 40);  // 2 x 1 ft, drawn at 200 %
    Add(doc, zoomed);
    LayoutItem chair = Item(kShapeBox, 200, 200, 240, 240);
    chair.ShowBorder = 0;
    chair.ShowImage = 1;
    common::SetFieldText(chair.Image, "chair.png");
    chair.ImagePos = AddImage(state.Canvas.Images, "chair.png");
    QVERIFY(SlotPicture(state.Canvas.Images, chair.ImagePos) != nullptr);
    Add(doc, chair);

    FilePort port;
    port.path = folder.filePath(QStringLiteral("Flat.svg")).toStdString();
    ExportDrawing(state, port, VectorFormat::Svg);
    QVERIFY2(port.messages.empty(), port.messages.empty() ? "" : port.messages[0].c_str());
    QCOMPARE(port.dialogs.size(), std::size_t{1});
    QCOMPARE(port.dialogs[0].FileName, std::string("Flat.svg"));
    QCOMPARE(port.status[1], "Layout exported as: " + port.path);

    SvgSummary svg = ReadSvg(QString::fromStdString(port.path));
    QVERIFY(svg.Valid);
    // 16 x 13.6 ft: x from 0 to the circle's 16 ft, y from 0 to the turned box's corner at 272 / 20.
    QVERIFY2(std::abs(Millimetres(svg.Width) - 16 * 304.8) <= 0.1, qPrintable(svg.Width));
    QVERIFY2(std::abs(Millimetres(svg.Height) - 13.6 * 304.8) <= 0.1, qPrintable(svg.Height));
    QCOMPARE(svg.ViewBox, QStringLiteral("0 0 320 272"));  // canvas units at the view's 20 a foot
    // Box, circle, line, turned box, zoomed box: one shape each; the chair is its picture only.
    QCOMPARE(ShapeElements(svg), 5);
    QCOMPARE(svg.Elements[QStringLiteral("rect")], 2);
    QCOMPARE(svg.Elements[QStringLiteral("ellipse")] + svg.Elements[QStringLiteral("circle")],
             1);  // a round one is a circle
    QCOMPARE(svg.Elements[QStringLiteral("image")], 1);
    QCOMPARE(svg.Elements[QStringLiteral("text")], 1);  // "Bed"
    QFile file(QString::fromStdString(port.path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("data:image/png;base64,"));

    // A hatched box: a white ground, its hatch as one path of lines, the outline over them.
    ShellState hatched;
    hatched.Settings = PlainSettings();
    LayoutItem cross = Item(kShapeBox, 0, 0, 80, 40);
    cross.BGTransparent = 0;
    cross.FillStyle = kHatchCross;
    cross.BGColor = 16777215;
    Add(hatched.Document, cross);
    port.path = folder.filePath(QStringLiteral("hatched.svg")).toStdString();
    ExportDrawing(hatched, port, VectorFormat::Svg);
    const SvgSummary lines = ReadSvg(QString::fromStdString(port.path));
    QCOMPARE(ShapeElements(lines), 3);
    QCOMPARE(lines.PathData.size(), 1);
    QCOMPARE(lines.PathData[0].count(QLatin1Char('M')), 4 + 9);  // y = 8 ... 32 and x = 8 ... 72
  }

  void pdfExportPageIsTheLayoutsTrueSize() {
    QTemporaryDir folder;
    ShellState state;
    state.Settings = PlainSettings();
    state.Settings.SF = 40;  // at 200 % the file is as large: its size is the layout's, not the view's
    state.Settings.PPC = 40;
    Add(state.Document, Item(kShapeBox, 0, 0, 200, 100));  // 10 x 5 ft
    FilePort port;
    port.path = folder.filePath(QStringLiteral("box.pdf")).toStdString();
    ExportDrawing(state, port, VectorFormat::Pdf);
    QVERIFY(port.messages.empty());
    const std::optional<QString> info = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(port.path)});
    if (!info) QSKIP("pdfinfo is not installed");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(*info);
    QVERIFY(m.hasMatch());
    QVERIFY2(std::abs(m.captured(1).toDouble() * 25.4 / 72 - 3048) < 0.5, qPrintable(m.captured(0)));
    QVERIFY2(std::abs(m.captured(2).toDouble() * 25.4 / 72 - 1524) < 0.5, qPrintable(m.captured(0)));

    // Without items there is nothing to export: no dialog, no file.
    ShellState empty;
    FilePort refused;
    ExportDrawing(empty, refused, VectorFormat::Pdf);
    QVERIFY(refused.dialogs.empty());
    QCOMPARE(refused.messages, std::vector<std::string>{"The layout has no items to export."});
  }

  void previewOffersTheScalesAndKeepsTheOneChosen() {
    QTemporaryDir folder;
    MainWindow window(folder.path().toStdString());
    Add(window.State().Document, Item(kShapeBox, 0, 0, 800, 600));  // 40 x 30 ft
    int fitPages = -1, scalePages = -1;
    QStringList scales;
    window.PrintPreviewOverride = [&](QPrintPreviewDialog& dialog) {
      QComboBox* box = PreviewScaleBox(dialog);
      QVERIFY(box != nullptr);
      for (int i = 0; i < box->count(); ++i) scales << box->itemText(i);
      auto* preview = dialog.findChild<QPrintPreviewWidget*>();
      QVERIFY(preview != nullptr);
      preview->updatePreview();
      fitPages = preview->pageCount();
      box->setCurrentIndex(k1To20);  // repaints the preview
      scalePages = preview->pageCount();
    };
    window.RunCommand(kCmdPrintPreview);
    QCOMPARE(scales, (QStringList{"Fit to Page", "1:20", "1:25", "1:50", "1:100", "1/4\" = 1'", "1/8\" = 1'"}));
    QCOMPARE(fitPages, 1);
    QVERIFY2(scalePages > 1, qPrintable(QString::number(scalePages)));
    QCOMPARE(window.Settings().PrintScale, k1To20);
  }
};

}  // namespace editor

QTEST_MAIN(editor::VectorOutputTest)
#include "vector_output_test.moc"
