// Pixel tests of the Qt drawing surface and of the canvas painting on it.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "common/text_field.h"
#include "editor/canvas/canvas_view.h"
#include "editor/canvas/item_painting.h"
#include "editor/document/item_fixture_test.h"
#include "editor/shell/qt/qt_picture_loader.h"
#include "editor/shell/qt/qt_surface.h"
#include "editor/shell/qt/surface_noise_test.h"

namespace editor {
namespace {

// Draws known shapes, texts, pictures and whole layouts on off-screen surfaces and compares single
// pixels with colours worked out beforehand. Some tests call the surface directly; others go
// through BuildGridImages, DrawLayout or DrawObjects, which paint a document's items or a grid
// onto such a surface. Results are mostly read back through At, which turns a stored pixel into
// the colour order of the constants here, with red in the lowest byte. Pen, background, font and
// mix mode are state of the surface, so a test sets what it depends on before it draws.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kYellow = 0x00FFFF;
constexpr int32_t kBlack = 0;
constexpr int32_t kWhite = 0xFFFFFF;

// Expected colours are written as 0xBBGGRR, so a pixel is converted before it is compared. Where a
// test needs the stored form, alpha included, it reads the pixel directly instead.
int32_t At(const Surface& s, int x, int y) { return common::ColorRefFromPixel(s.Pixels().At(x, y)); }

using testing::PaintNoise;

// Gives an item with a visible outline and no fill, in x1, y1, x2, y2 corner order. Tests that
// need a fill or no border change the fields afterwards.
LayoutItem Item(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  LayoutItem item = testing::MakeItem(shape, {x1, y1, x2, y2}, "");
  item.ShowBorder = 1;
  item.BGTransparent = 1;
  return item;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class QtSurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  // Three widths, two styles and ten shapes give 60 rows. The column names and types must match
  // the QFETCH lines of the test, or the fetch fails at run time.
  void notXorTwiceRestoresEveryPixel_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("penStyle");
    for (int width : {1, 3, 5}) {
      for (int style : {0, 1}) {
        for (int shape = 0; shape < 10; ++shape) {
          const QByteArray name =
              QByteArray::number(shape) + " width " + QByteArray::number(width) + (style == 0 ? " solid" : " dashed");
          QTest::newRow(name.constData()) << shape << width << style;
        }
      }
    }
  }
  // A second identical draw in this mix mode must undo the first. That holds only if both draws
  // touch exactly the same pixels, so rounding, dashes and hatch gaps have to come out the same
  // each time.
  void notXorTwiceRestoresEveryPixel() {
    QFETCH(int, shape);
    QFETCH(int, penWidth);
    QFETCH(int, penStyle);
    QtSurface s(64, 64);
    PaintNoise(s);
    // Held by value, so it keeps the starting pixels while the surface goes on changing.
    const common::PixelImage before = s.Pixels();
    s.SetMixMode(MixMode::NotXor);
    s.SetPenWidth(penWidth);
    s.SetPenStyle(static_cast<PenStyle>(penStyle));
    const std::array<SurfacePoint, 4> diamond{{{32, 3}, {60, 32}, {32, 61}, {4, 32}}};
    auto draw = [&] {
      switch (shape) {
        // The half-pixel right edge must round to the same column in both draws.
        case 0: s.Box(5, 7, 50.5, 40, kGreen, 0, kNoFill, 0); break;
        case 1: s.Box(5, 7, 50, 40, kGreen, 20, kNoFill, 0); break;
        case 2: s.Ellipse(3, 4, 58, 30, kYellow, kNoFill, 0); break;
        // Starts left of the 64-pixel surface and ends right of it, so clipping has to be
        // repeatable too. Case 5 does the same across the top left corner.
        case 3: s.Line(-5, 2, 70, 50, kBlue); break;
        case 4: s.Polygon(diamond, kRed, kNoFill, 0); break;
        case 5: s.Box(-10, -10, 30, 30, kColorFromForeground, 0, kNoFill, 0); break;
        // Filled shapes too, the hatches with their gaps in the background colour.
        case 6: s.Ellipse(3, 4, 58, 30, kYellow, kRed, kHatchDiagonalCross); break;
        case 7: s.Box(5, 7, 50, 40, kGreen, 20, kFillFromOutline, kFillSolid); break;
        case 8: s.Polygon(diamond, kRed, kBlue, kHatchVertical); break;
        case 9: s.Box(5, 7, 50, 40, kGreen, 0, kRed, kHatchForwardDiagonal); break;
      }
    };
    draw();
    // Without this check a draw that did nothing would pass the comparison below.
    QVERIFY(s.Pixels().Pixels != before.Pixels);
    draw();
    QVERIFY(s.Pixels().Pixels == before.Pixels);
  }

  void hatchShowsOnePixelLinesInEachDirection_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("transparent");
    // The empty first entry lets the style number, which starts at 1 here, index the names
    // directly.
    const char* names[] = {"",      "horizontal",    "vertical", "top-left to bottom-right", "bottom-left to top-right",
                           "cross", "diagonal cross"};
    for (int style = 1; style <= 6; ++style) {
      QTest::newRow((QByteArray(names[style]) + " opaque").constData()) << style << false;
      QTest::newRow((QByteArray(names[style]) + " transparent").constData()) << style << true;
    }
  }
  void hatchShowsOnePixelLinesInEachDirection() {
    QFETCH(int, style);
    QFETCH(bool, transparent);
    QtSurface s(64, 64);
    s.Clear(kGreen);
    // With kTransparent the gaps keep the green of the Clear above; otherwise they are painted
    // yellow.
    s.SetBackground(transparent ? kTransparent : kYellow);
    s.Box(3, 5, 60, 58, kBlack, 0, kRed, style);
    const int32_t gap = transparent ? kGreen : kYellow;
    // The inside (away from the outline) holds only the hatch colour and the gap colour, both present.
    int lines = 0;
    // From 8 to 55 in both directions lies well inside the box from (3, 5) to (60, 58), so no
    // outline pixel gets into the count.
    for (int y = 8; y < 56; ++y) {
      for (int x = 8; x < 56; ++x) {
        const int32_t c = At(s, x, y);
        QVERIFY2(c == kRed || c == gap, qPrintable(QStringLiteral("(%1, %2) = %3").arg(x).arg(y).arg(c, 0, 16)));
        if (c == kRed) ++lines;
      }
    }
    QVERIFY(lines > 0);
    // 48 * 48 is the number of pixels looked at: reaching it would mean a solid fill, just as 0
    // would mean no hatch.
    QVERIFY(lines < 48 * 48);
    // The pattern repeats every 8 pixels and is aligned to the surface origin, not to the box.
    QtSurface other(64, 64);
    other.Clear(kGreen);
    other.SetBackground(transparent ? kTransparent : kYellow);
    // This box starts 7 further right and 4 further down than the first. Were the pattern tied to
    // the box, rows would shift by 4, columns by 7 and diagonals by 3 (7 - 4, or 7 + 4 less one
    // period), so each direction would show a difference.
    other.Box(10, 9, 62, 62, kBlack, 0, kRed, style);
    for (int y = 16; y < 48; ++y) {
      for (int x = 16; x < 48; ++x) {
        // The highest coordinate read is 47 + 8 = 55, still inside the first box.
        QCOMPARE(At(s, x, y), At(s, x + 8, y + 8));
        QCOMPARE(At(s, x, y), At(other, x, y));
      }
    }
    // The direction of the lines: a hatch pixel continues along its line.
    auto isLine = [&](int x, int y) { return At(s, x, y) == kRed; };
    // Stopping at 39 leaves room for the neighbours read below, up to three pixels away, without
    // reaching an outline.
    for (int y = 16; y < 40; ++y) {
      for (int x = 16; x < 40; ++x) {
        if (!isLine(x, y)) continue;
        switch (style) {
          case kHatchHorizontal: QVERIFY(isLine(x + 1, y) && !isLine(x, y + 1)); break;
          case kHatchVertical: QVERIFY(isLine(x, y + 1) && !isLine(x + 1, y)); break;
          // The second half of the condition rules out thick lines: the pixel to the right must be
          // a gap. y grows downward, so x + 1, y + 1 runs to the bottom right.
          case kHatchForwardDiagonal: QVERIFY(isLine(x + 1, y + 1) && !isLine(x + 1, y)); break;
          case kHatchBackwardDiagonal: QVERIFY(isLine(x + 1, y - 1) && !isLine(x + 1, y)); break;
          // A pixel of a crossed hatch may belong to either line, so one matching neighbour is
          // enough. A hatch with only one of the directions would pass too, which is why both are
          // looked for afterwards.
          case kHatchCross: QVERIFY(isLine(x + 1, y) || isLine(x, y + 1)); break;
          case kHatchDiagonalCross: QVERIFY(isLine(x + 1, y + 1) || isLine(x + 1, y - 1)); break;
        }
      }
    }
    if (style == kHatchCross || style == kHatchDiagonalCross) {
      // Both directions are present: some line pixel has a neighbour of each kind.
      bool first = false, second = false;
      for (int y = 16; y < 40; ++y) {
        for (int x = 16; x < 40; ++x) {
          if (!isLine(x, y)) continue;
          if (style == kHatchCross) {
            // Four pixels in a row are asked for, so a line two or three pixels thick cannot pass
            // for one in the other direction.
            first |= isLine(x + 1, y) && isLine(x + 2, y) && isLine(x + 3, y);
            second |= isLine(x, y + 1) && isLine(x, y + 2) && isLine(x, y + 3);
          } else {
            first |= isLine(x + 1, y + 1) && isLine(x + 2, y + 2) && isLine(x + 3, y + 3);
            second |= isLine(x + 1, y - 1) && isLine(x + 2, y - 2) && isLine(x + 3, y - 3);
          }
        }
      }
      QVERIFY(first && second);
    }
  }

  void hatchOfARoundShapeStaysInsideIt() {
    QtSurface s(64, 64);
    s.Clear(kGreen);
    s.SetBackground(kYellow);
    s.Ellipse(4, 4, 59, 59, kBlack, kRed, kHatchCross);
    QCOMPARE(At(s, 5, 5), kGreen);  // the bounding box's corner lies outside the ellipse
    QCOMPARE(At(s, 58, 58), kGreen);
    // The corners of this square are about 16 pixels from the centre and the ellipse's radius is
    // about 27, so neither outline nor background is reached.
    for (int y = 20; y < 44; ++y) {
      for (int x = 20; x < 44; ++x) QVERIFY(At(s, x, y) == kRed || At(s, x, y) == kYellow);
    }
    // The two points are one period of 8 apart in both directions.
    QCOMPARE(At(s, 32, 32), At(s, 40, 40));
    // The same hatch through a turned box's polygon.
    s.Clear(kGreen);
    s.SetBackground(kTransparent);
    const std::array<SurfacePoint, 4> diamond{{{32, 3}, {60, 32}, {32, 61}, {4, 32}}};
    s.Polygon(diamond, kBlack, kRed, kHatchHorizontal);
    QCOMPARE(At(s, 8, 8), kGreen);
    // One row in eight is a hatch line across the whole shape; the rows between stay untouched.
    int lineRows = 0;
    // 24 consecutive rows hold exactly three lines of a period of 8, wherever the pattern starts.
    // The diamond is more than 30 pixels wide in each of these rows, so columns 24 to 39 stay
    // inside it.
    for (int y = 20; y < 44; ++y) {
      int red = 0;
      // Red counts 1 and green 0, so a row gives 0 or 16. One pixel of another colour adds 1000
      // and makes the row fail.
      for (int x = 24; x < 40; ++x) red += At(s, x, y) == kRed ? 1 : (At(s, x, y) == kGreen ? 0 : 1000);
      QVERIFY(red == 0 || red == 16);
      lineRows += red == 16 ? 1 : 0;
    }
    QCOMPARE(lineRows, 3);
  }

  void boxCoversItsRightAndBottomCoordinates() {
    QtSurface s(40, 40);
    s.Clear(kWhite);
    // Both corners are part of the outline: columns 10 to 20 and rows 10 to 15, which is 11 by 6
    // pixels.
    s.Box(10, 10, 20, 15, kBlack, 0, kNoFill, 0);
    QCOMPARE(At(s, 10, 10), kBlack);
    QCOMPARE(At(s, 20, 15), kBlack);
    QCOMPARE(At(s, 20, 12), kBlack);
    QCOMPARE(At(s, 15, 15), kBlack);
    QCOMPARE(At(s, 21, 15), kWhite);
    QCOMPARE(At(s, 20, 16), kWhite);
    QCOMPARE(At(s, 9, 10), kWhite);
    QCOMPARE(At(s, 15, 12), kWhite);

    // A solid fill reaches the outline on every side; a 3-pixel pen keeps its outer corners.
    s.Clear(kWhite);
    s.SetPenWidth(3);
    // The pen is centred on the outline, so the left side covers columns 9 to 11 and the right 19
    // to 21, the top rows 9 to 11 and the bottom 14 to 16. That leaves columns 12 to 18 of rows 12
    // and 13 for the fill.
    s.Box(10, 10, 20, 15, kBlack, 0, kRed, 0);
    for (int y = 12; y <= 13; ++y) {
      for (int x = 12; x <= 18; ++x) QCOMPARE(At(s, x, y), kRed);
    }
    for (auto [x, y] : {std::pair{9, 9}, {21, 9}, {9, 16}, {21, 16}, {20, 15}, {11, 11}}) QCOMPARE(At(s, x, y), kBlack);
    for (auto [x, y] : {std::pair{8, 8}, {22, 12}, {15, 17}, {15, 8}}) QCOMPARE(At(s, x, y), kWhite);

    // A line covers its end point; fractions round half to even.
    s.Clear(kWhite);
    s.SetPenWidth(1);
    // 2.5 becomes 2 and 12.5 becomes 12. Rounding halves up would start the line at 3 and end it
    // at 13, and the checks on columns 2 and 13 would fail.
    s.Line(2.5, 30, 12.5, 30, kBlue);
    QCOMPARE(At(s, 2, 30), kBlue);
    QCOMPARE(At(s, 12, 30), kBlue);
    QCOMPARE(At(s, 13, 30), kWhite);
    QCOMPARE(At(s, 1, 30), kWhite);

    // Without the end points the right and bottom coordinates stay untouched.
    s.Clear(kWhite);
    // The same call now ends at column 19 and row 14, one short of the coordinates given.
    s.SetEndPointsIncluded(false);
    s.Box(10, 10, 20, 15, kBlack, 0, kNoFill, 0);
    QCOMPARE(At(s, 19, 14), kBlack);
    QCOMPARE(At(s, 20, 14), kWhite);
    QCOMPARE(At(s, 19, 15), kWhite);
  }

  void readPixelsCopiesARectangleWithBlackBeyondTheEdges() {
    QtSurface s(20, 20);
    s.Clear(kYellow);
    s.Line(0, 0, 19, 0, kBlue);
    // Reading starts at (-1, -1), so part (x, y) is surface (x - 1, y - 1): part (1, 1) is the
    // blue start of the line and part (3, 2) is surface (2, 1).
    const common::PixelImage part = ReadPixels(s, -1, -1, 4, 3);
    QCOMPARE(part.Width, 4);
    QCOMPARE(part.Height, 3);
    QCOMPARE(common::ColorRefFromPixel(part.At(0, 0)), kBlack);
    QCOMPARE(common::ColorRefFromPixel(part.At(3, 0)), kBlack);
    QCOMPARE(common::ColorRefFromPixel(part.At(0, 1)), kBlack);
    QCOMPARE(common::ColorRefFromPixel(part.At(1, 1)), kBlue);
    QCOMPARE(common::ColorRefFromPixel(part.At(3, 2)), kYellow);
    // Starting at 18, index 1 is column and row 19, the last on the surface.
    QCOMPARE(ReadPixels(s, 18, 18, 5, 5).At(1, 1), s.Pixels().At(19, 19));
    // A rectangle wholly outside still gives pixels, and these are opaque black, not zero.
    QCOMPARE(ReadPixels(s, 30, 30, 2, 2).At(0, 0), 0xFF000000u);
    QCOMPARE(ReadPixels(s, 0, 0, 0, 5).Width, 0);
  }

  void roundedBoxHasCornerEllipsesOfTheFactor() {
    // 100 x 40 with factor 20: corner ellipses 8 pixels wide and high.
    QtSurface s(140, 80);
    s.Clear(kWhite);
    // 10 to 109 and 10 to 49 with both ends covered make the 100 by 40 pixels. The corner pixel
    // stays white, unlike in a box with factor 0.
    s.Box(10, 10, 109, 49, kBlack, 20, kNoFill, 0);
    QCOMPARE(At(s, 10, 10), kWhite);
    QCOMPARE(At(s, 109, 49), kWhite);
    QCOMPARE(At(s, 60, 10), kBlack);
    QCOMPARE(At(s, 10, 30), kBlack);
    QCOMPARE(At(s, 18, 10), kBlack);  // the straight edge starts at the ellipse's width
    QCOMPARE(At(s, 10, 18), kBlack);
  }

  void marksImageShowsThreeByThreeCrossesCutAtTheEdges() {
    CanvasState canvas;
    // BuildGridImages paints on surfaces the canvas already owns, so both are created first.
    canvas.MarksImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
    canvas.LinesImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
    EditorSettings settings;
    settings.PPC = 20;
    settings.BGColor = kYellow;
    BuildGridImages(canvas, settings);
    const Surface& marks = *canvas.MarksImage;
    const int32_t grid = settings.GridColor;
    // Compares the 5 by 5 pixels around a centre: the five of the cross in the grid colour, the
    // ring and the four inner corners in the background colour.
    auto crossAt = [&](int cx, int cy) {
      for (int y = cy - 2; y <= cy + 2; ++y) {
        for (int x = cx - 2; x <= cx + 2; ++x) {
          // Pixels off the surface are skipped, which lets the same check serve for cut crosses. A
          // centre more than two pixels outside would pass with nothing compared.
          if (x < 0 || y < 0 || x >= kCanvasSize || y >= kCanvasSize) continue;
          const bool onCross = (y == cy && std::abs(x - cx) <= 1) || (x == cx && std::abs(y - cy) <= 1);
          if (At(marks, x, y) != (onCross ? grid : kYellow)) return false;
        }
      }
      return true;
    };
    QVERIFY(crossAt(20, 20));
    QVERIFY(crossAt(1200, 2380));
    QVERIFY(crossAt(0, 0));  // only its right and lower arms are on the surface
    QVERIFY(crossAt(0, 40));
    QVERIFY(crossAt(60, 0));
    QVERIFY(crossAt(2400, 2400));
    QCOMPARE(At(marks, 10, 10), kYellow);

    const Surface& lines = *canvas.LinesImage;
    // Row 7 and column 7 lie between grid lines, so a grid-coloured pixel there comes from the one
    // line being tested.
    for (int v : {0, 20, 40, 1000, 2380}) {
      QCOMPARE(At(lines, v, 7), grid);
      QCOMPARE(At(lines, 7, v), grid);
    }
    QCOMPARE(At(lines, 2399, 7), kYellow);
    QCOMPARE(At(lines, 10, 10), kYellow);
    // Column 21 is right beside the line at 20, so the line is one pixel wide.
    QCOMPARE(At(lines, 21, 10), kYellow);
  }

  void selectedBoxWithoutBorderShowsHandlesAndOutline() {
    CanvasState canvas;
    canvas.Canvas = std::make_unique<QtSurface>(200, 200);
    LayoutDocument doc;
    LayoutItem box = Item(kShapeBox, 50, 50, 100, 120);
    box.ShowBorder = 0;
    box.Selected = 1;
    // Differs from SelectedColor, so the checks tell which of the two colours the outline takes.
    box.FGColor = kBlue;
    doc.Items.push_back(box);
    // The count is kept by hand beside the list. The pushed item is number 1, as doc.Items[1]
    // below shows, so the list already holds an entry at index 0.
    doc.ItemCount = 1;
    EditorSettings settings;
    // Grid and ruler would colour pixels that are expected to be white.
    settings.ShowGrid = 0;
    settings.ShowRuler = 0;
    settings.SelectedColor = kGreen;
    EditorPort port;
    DrawLayout(canvas, doc, settings, port);
    const Surface& s = *canvas.Canvas;
    QCOMPARE(At(s, 75, 50), kGreen);  // outline in SelectedColor, 3 pixels wide
    QCOMPARE(At(s, 75, 49), kGreen);
    QCOMPARE(At(s, 75, 51), kGreen);
    QCOMPARE(At(s, 100, 85), kGreen);
    QCOMPARE(At(s, 75, 85), kWhite);  // no fill (BGTransparent)
    // Red handles, MSize 10, just outside each corner.
    for (auto [x, y] : {std::pair{44, 44}, {105, 44}, {44, 125}, {105, 125}, {40, 40}, {110, 130}}) {
      // The last two points are the far corners of their handles: 50 - 10 = 40, and 100 + 10 = 110
      // with 120 + 10 = 130.
      QCOMPARE(At(s, x, y), kRed);
    }
    QCOMPARE(At(s, 30, 30), kWhite);

    // Unselected, the same box shows nothing.
    doc.Items[1].Selected = 0;
    // The surface is not cleared here, so DrawLayout itself has to remove the outline and handles
    // of the previous drawing.
    DrawLayout(canvas, doc, settings, port);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) QCOMPARE(At(s, x, y), kWhite);
    }
  }

  void hatchedItemsTakeTheirColours() {
    QtSurface s(100, 100);
    s.Clear(kWhite);
    LayoutDocument doc;
    LayoutItem box = Item(kShapeBox, 10, 10, 90, 90);
    // Item makes transparent items, and a transparent item shows no hatch, as the second half of
    // the test checks.
    box.BGTransparent = 0;
    box.FillStyle = kHatchCross;
    box.FGColor = kBlack;
    box.BGColor = kYellow;
    doc.Items.push_back(box);
    doc.ItemCount = 1;
    EditorSettings settings;
    DrawObjects(s, doc, settings, ImageCache{});
    int black = 0, yellow = 0;
    for (int y = 20; y < 80; ++y) {
      for (int x = 20; x < 80; ++x) {
        const int32_t c = At(s, x, y);
        QVERIFY(c == kBlack || c == kYellow);
        (c == kBlack ? black : yellow)++;
      }
    }
    // With one-pixel lines every 8 pixels in both directions, an 8 by 8 cell has 8 + 8 - 1 = 15
    // line pixels and 49 gap pixels, so the gaps must prevail.
    QVERIFY(black > 0 && yellow > black);

    // Transparent: only the outline.
    s.Clear(kWhite);
    doc.Items[1].BGTransparent = 1;
    DrawObjects(s, doc, settings, ImageCache{});
    QCOMPARE(At(s, 10, 50), kBlack);
    for (int y = 20; y < 80; ++y) {
      for (int x = 20; x < 80; ++x) QCOMPARE(At(s, x, y), kWhite);
    }
  }

  void textLiesWhereThePlacementSays() {
    QtSurface s(200, 200);
    s.SetBackground(kTransparent);
    s.SetForeground(kBlack);
    const TextExtent extent = s.MeasureText("Wall");
    QVERIFY(extent.Width > 10);
    QCOMPARE(s.LineHeight(), static_cast<int32_t>(std::lround(extent.Height)));
    // Grows a rectangle over the non-white pixels, so the surface must be cleared to white before
    // each text. QRect's right() and bottom() are the last covered pixel, not one past it.
    auto bounds = [&] {
      QRect r;
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
          if (At(s, x, y) != kWhite) r |= QRect(x, y, 1, 1);
        }
      }
      return r;
    };
    s.Clear(kWhite);
    s.SetFont(SurfaceFont::Normal);
    s.MoveTo(50, 60);
    s.Text("Wall");
    QRect r = bounds();
    QVERIFY(r.left() >= 50 && r.top() >= 60);
    QVERIFY(r.right() <= 50 + extent.Width && r.bottom() < 60 + s.LineHeight());
    QVERIFY(r.width() > r.height());
    // Writing moves the text position to x = 0 on the next line, not back to 50, so the later
    // texts each need a MoveTo of their own.
    QCOMPARE(s.State().TextPosition, (SurfacePoint{0, 60.0 + s.LineHeight()}));

    // Turned: runs upward from the start point, in the column x .. x + line height.
    s.Clear(kWhite);
    s.SetFont(SurfaceFont::Turned);
    s.MoveTo(50, 150);
    s.Text("Wall");
    r = bounds();
    QVERIFY(r.left() >= 50 && r.right() < 50 + s.LineHeight());
    // Turned text climbs from y = 150, so its measured width now limits the height, with one pixel
    // allowed for rounding.
    QVERIFY(r.bottom() <= 150 && r.top() >= 150 - extent.Width - 1);
    QVERIFY(r.height() > r.width());

    // An opaque background fills the text cell.
    s.Clear(kWhite);
    s.SetFont(SurfaceFont::Normal);
    s.SetBackground(kYellow);
    s.MoveTo(10, 10);
    s.Text("Wall");
    QCOMPARE(At(s, 10, 10), kYellow);
    // The cell is one line height tall: its last row is 10 + LineHeight() - 1, and the row after
    // it stays white.
    QCOMPARE(At(s, 10, 10 + s.LineHeight() - 1), kYellow);
    QCOMPARE(At(s, 10, 10 + s.LineHeight()), kWhite);
  }

  void tahomaMetricsWhenTheFontIsInstalled() {
    // QSKIP leaves the test, so the exact sizes are compared only where this font file exists;
    // another font would give other widths.
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) QSKIP("fonts-wine is not installed");
    QtSurface s(10, 10);
    const TextExtent box = s.MeasureText("Box");
    // QCOMPARE wants the same type on both sides, and std::lround returns long, hence 21L.
    QCOMPARE(std::lround(box.Width), 21L);
    QCOMPARE(std::lround(box.Height), 13L);
  }

  void pictureIsStretchedIntoItsRectangle() {
    QImage red(2, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    QtPicture picture(red);
    QCOMPARE(picture.Width(), 2);
    QCOMPARE(picture.Height(), 3);
    QtSurface s(40, 40);
    s.Clear(kWhite);
    // The last two arguments are width and height, not a second corner as for Box: columns 5 to 14
    // and rows 6 to 25 are covered.
    s.DrawPicture(picture, 5, 6, 10, 20);
    QCOMPARE(At(s, 5, 6), kRed);
    QCOMPARE(At(s, 14, 25), kRed);
    QCOMPARE(At(s, 15, 25), kWhite);
    QCOMPARE(At(s, 14, 26), kWhite);
    QCOMPARE(At(s, 4, 6), kWhite);
    s.DrawPicture(picture, 20, 20, 0, 10);  // nothing
    QCOMPARE(At(s, 20, 20), kWhite);
  }

  void loaderReadsCommonFormatsAndRefusesTheRest() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (const char* format : {"png", "jpg", "bmp"}) {
      const QString path = dir.filePath(QStringLiteral("sofa.") + QLatin1String(format));
      QVERIFY(image.save(path, format));
      QtPictureLoader loader;
      // Only the size is compared below, since JPEG is lossy and need not give back the exact
      // blue.
      std::unique_ptr<Picture> picture = loader.Load(path.toStdString());
      QVERIFY2(picture != nullptr, format);
      QCOMPARE(picture->Width(), 7);
      QCOMPARE(picture->Height(), 5);
    }
    // A one-pixel GIF, written out byte by byte (Qt reads GIF but does not write it).
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // Catches a byte lost or added when the table above is edited.
    static_assert(sizeof(gif) == 43);
    QFile gifFile(dir.filePath(QStringLiteral("dot.gif")));
    QVERIFY(gifFile.open(QIODevice::WriteOnly));
    gifFile.write(reinterpret_cast<const char*>(gif), sizeof(gif));
    // Closing writes out the buffered bytes; the loader opens the file by its path and could
    // otherwise find it incomplete.
    gifFile.close();
    QtPictureLoader loader;
    std::unique_ptr<Picture> dot = loader.Load(dir.filePath(QStringLiteral("dot.gif")).toStdString());
    // QVERIFY returns from the test on failure, so the next line does not dereference a null
    // picture.
    QVERIFY(dot != nullptr);
    QCOMPARE(dot->Width(), 1);

    QFile text(dir.filePath(QStringLiteral("notes.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // The .png ending is not enough: content that cannot be decoded gives null, and so does a
    // missing file.
    QVERIFY(loader.Load(dir.filePath(QStringLiteral("notes.png")).toStdString()) == nullptr);
    QVERIFY(loader.Load(dir.filePath(QStringLiteral("missing.png")).toStdString()) == nullptr);
  }
};

}  // namespace editor

// Defines main, which creates the application object that Qt's fonts need and then runs the slots.
// The .moc include has to follow because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(editor::QtSurfaceTest)
#include "qt_surface_test.moc"
