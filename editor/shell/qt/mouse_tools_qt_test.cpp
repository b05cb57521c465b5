// The mouse tools on the real Qt drawing surface: rubber bands drawn and erased leave the canvas as it
// was, the shapes are where the drag put them, and a capture reads the pixels after the erase.

#include <QtTest>

#include <memory>

#include "common/text_field.h"
#include "editor/canvas/canvas_view.h"
#include "editor/canvas/capture.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/document/item_fixture_test.h"
#include "editor/shell/qt/qt_surface.h"

namespace editor {
namespace {

struct CapturingPort : EditorPort {
  void SetClipboardImage(const common::PixelImage& image) override { clipboard = image; }
  common::PixelImage clipboard;
};

LayoutItem Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  LayoutItem item = testing::MakeItem(kShapeBox, {x1, y1, x2, y2}, "Desk");
  item.ShowBorder = 1;
  item.ShowDesc = 1;
  item.FillStyle = kHatchDiagonalCross;
  item.BGColor = 0x00FFFF;
  return item;
}

// A painted canvas at "100%" with two items, and the mouse tools on it.
struct Fixture {
  Fixture() {
    canvas.Canvas = std::make_unique<QtSurface>(600, 400);
    canvas.MarksImage = std::make_unique<QtSurface>(600, 400);
    canvas.LinesImage = std::make_unique<QtSurface>(600, 400);
    settings.SF = settings.PPC = 20;
    settings.FPC = 1;
    settings.AutoSelectMode = 0;
    doc.Items.push_back(Box(40, 40, 200, 120));
    doc.Items.push_back(Box(260, 100, 400, 300));
    doc.ItemCount = 2;
    BuildGridImages(canvas, settings);
    DrawLayout(canvas, doc, settings, port);
  }
  MouseContext Context() { return {doc, settings, drag, canvas, port, {}}; }
  const common::PixelImage& Pixels() const { return canvas.Canvas->Pixels(); }
  int DifferingPixels(const common::PixelImage& before) const {
    int n = 0;
    for (std::size_t i = 0; i < before.Pixels.size(); ++i) n += before.Pixels[i] != Pixels().Pixels[i] ? 1 : 0;
    return n;
  }

  LayoutDocument doc;
  EditorSettings settings;
  DragState drag;
  CanvasState canvas;
  CapturingPort port;
};

}  // namespace

class MouseToolsQtTest : public QObject {
  Q_OBJECT

 private slots:
  void rubberBandsVanishWithoutRepaint_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("selection rectangle") << int(kModeSelect);
    QTest::newRow("box") << int(kModeBox);
    QTest::newRow("circle") << int(kModeCircle);
    QTest::newRow("line") << int(kModeLine);
  }
  // Over painted items, grid and ruler, every step erases the band before it, so only the latest band
  // differs from the painted canvas; erasing that one restores every pixel.
  void rubberBandsVanishWithoutRepaint() {
    QFETCH(int, mode);
    Fixture f;
    f.settings.DrawMode = mode;
    const common::PixelImage before = f.Pixels();
    MouseContext m = f.Context();
    OnCanvasMouseDown(m, {500, 20}, false);  // empty canvas: nothing hit
    f.settings.DrawMode = mode;
    const CanvasPoint path[] = {{480, 60}, {300, 140}, {120, 90}, {101, 231}};
    for (const CanvasPoint p : path) OnCanvasMouseMove(m, p, true, false);
    QVERIFY(f.DifferingPixels(before) > 0);
    // Drawing the last band once more in not-xor (what the next step does first) restores the canvas.
    Surface& surface = *f.canvas.Canvas;
    surface.SetMixMode(MixMode::NotXor);
    surface.SetPenWidth(mode == kModeLine ? f.settings.LineWidth : mode == kModeSelect ? 1 : 3);
    surface.SetPenStyle(mode == kModeSelect ? PenStyle::Dashed : PenStyle::Solid);
    const ItemRect band = *f.drag.RubberBand;
    const ItemRect n = OrderPoints(band);
    if (mode == kModeLine) surface.Line(band.x1, band.y1, band.x2, band.y2, f.settings.FGColor);
    else if (mode == kModeCircle) surface.Ellipse(n.x1, n.y1, n.x2, n.y2, f.settings.FGColor, kNoFill, kFillSolid);
    else surface.Box(n.x1, n.y1, n.x2, n.y2, f.settings.FGColor, 0, kNoFill, kFillSolid);
    QCOMPARE(f.DifferingPixels(before), 0);
  }

  // At the release of a selection drag the band is erased before anything else happens, so a flat
  // rectangle (which repaints nothing) leaves the canvas exactly as painted.
  void flatSelectionLeavesTheCanvasUntouched() {
    Fixture f;
    f.settings.DrawMode = kModeSelect;
    const common::PixelImage before = f.Pixels();
    MouseContext m = f.Context();
    OnCanvasMouseDown(m, {450, 20}, false);
    OnCanvasMouseMove(m, {300, 70}, true, false);
    OnCanvasMouseMove(m, {100, 22}, true, false);  // snapped to the start's row: zero height
    const Refresh refresh = OnCanvasMouseUp(m);
    QVERIFY((refresh & kRefreshCanvas) == 0);
    QCOMPARE(f.DifferingPixels(before), 0);
    QCOMPARE(f.doc.Items[1].Selected, 0);
  }

  // An armed selection drag captures the painted pixels, without any trace of the band.
  void captureReadsTheCanvasAfterTheErase() {
    Fixture f;
    f.settings.DrawMode = kModeSelect;
    const common::PixelImage before = f.Pixels();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MouseContext m = f.Context();
    m.WorkFolder = folder.path().toStdString();
    ArmCapture(f.drag, f.port);
    OnCanvasMouseDown(m, {240, 200}, false);  // between the two items
    OnCanvasMouseMove(m, {200, 120}, true, false);
    OnCanvasMouseMove(m, {60, 40}, true, false);
    OnCanvasMouseUp(m);
    QCOMPARE(f.port.clipboard.Width, 240 - 60 + 3);
    QCOMPARE(f.port.clipboard.Height, 200 - 40 + 3);
    for (int32_t y = 0; y < f.port.clipboard.Height; ++y) {
      for (int32_t x = 0; x < f.port.clipboard.Width; ++x) {
        QCOMPARE(f.port.clipboard.At(x, y), before.At(59 + x, 39 + y));
      }
    }
    QCOMPARE(f.doc.Items[1].Selected, 0);
    QVERIFY(QFile::exists(folder.filePath("tempfiles/Roomvale_capture_0002.bmp")) ||
            !QDir(folder.filePath("tempfiles")).exists());
  }

  // A box dragged out on the canvas is painted where it was dragged once the layout is repainted.
  void drawnBoxIsPaintedAtTheSnappedCorners() {
    Fixture f;
    f.settings.DrawMode = kModeBox;
    MouseContext m = f.Context();
    OnCanvasMouseDown(m, {447, 23}, false);        // snaps to (440, 20)
    OnCanvasMouseMove(m, {515, 58}, true, false);  // snaps to (520, 60)
    QVERIFY(OnCanvasMouseUp(m) & kRefreshCanvas);
    QCOMPARE(f.doc.ItemCount, 3);
    const auto at = [&](int x, int y) { return common::ColorRefFromPixel(f.Pixels().At(x, y)); };
    UnselectAll(f.doc);  // a new item is selected, and a selected item's outline takes SelectedColor
    DrawLayout(f.canvas, f.doc, f.settings, f.port);
    QCOMPARE(at(440, 50), f.doc.Items[3].FGColor);   // the outline's left edge
    QCOMPARE(at(480, 20), f.doc.Items[3].FGColor);   // its top edge
    QCOMPARE(at(520, 40), f.doc.Items[3].FGColor);   // its right edge
    QVERIFY(at(430, 50) != f.doc.Items[3].FGColor);  // outside it, the canvas
  }
};

}  // namespace editor

QTEST_MAIN(editor::MouseToolsQtTest)
#include "mouse_tools_qt_test.moc"
