// The fast paths of the Qt surface (span fills for square boxes and hatches, cached spans of
// ellipses, rounded boxes, polygons and lines, laid-out texts kept per direction) against the
// reference painting, where QPainter rasterises every shape each time: pixel for pixel, over tables
// of shapes, sizes, positions (whole-pixel moves, clipping at every edge), pens, mix modes and fill
// styles, and whole layouts at every zoom level. The repaints that paint only what changed are
// checked against full reference repaints after every kind of change a layout goes through.

#include <QtTest>

#include <algorithm>
#include <array>
#include <vector>

#include "common/text_field.h"
#include "editor/canvas/canvas_view.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/shell/qt/qt_picture_loader.h"
#include "editor/shell/qt/qt_surface.h"
#include "editor/shell/qt/surface_noise_test.h"

namespace editor {
namespace {

using testing::PaintNoise;

// The first pixel of area where two surfaces differ, as text; empty when they are equal there.
QString FirstDifference(const Surface& fast, const Surface& reference, const PixelRect& area) {
  const common::PixelImage& a = fast.Pixels();
  const common::PixelImage& b = reference.Pixels();
  if (a.Width != b.Width || a.Height != b.Height) return QStringLiteral("sizes differ");
  const PixelRect inside = area.Intersected(ImageRect(a));
  for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
    for (int32_t x = inside.Left; x < inside.Right; ++x) {
      if (a.At(x, y) != b.At(x, y)) {
        return QStringLiteral("(%1, %2): fast %3, reference %4")
            .arg(x)
            .arg(y)
            .arg(a.At(x, y), 8, 16, QLatin1Char('0'))
            .arg(b.At(x, y), 8, 16, QLatin1Char('0'));
      }
    }
  }
  return {};
}

// The first pixel where two surfaces differ, as text; empty when they are equal.
QString FirstDifference(const Surface& fast, const Surface& reference) {
  return FirstDifference(fast, reference, ImageRect(fast.Pixels()));
}

// One drawing call, made on both surfaces.
struct Shape {
  enum Kind { Box, Ellipse, Polygon, Line } kind = Box;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t corner = 0;
  std::vector<SurfacePoint> points;  // relative to (x1, y1)
};

void Draw(Surface& s, const Shape& shape, double dx, double dy, int32_t outline, int32_t fill, int32_t style) {
  switch (shape.kind) {
    case Shape::Box:
      s.Box(shape.x1 + dx, shape.y1 + dy, shape.x2 + dx, shape.y2 + dy, outline, shape.corner, fill, style);
      break;
    case Shape::Ellipse:
      s.Ellipse(shape.x1 + dx, shape.y1 + dy, shape.x2 + dx, shape.y2 + dy, outline, fill, style);
      break;
    case Shape::Polygon: {
      std::vector<SurfacePoint> points = shape.points;
      for (SurfacePoint& p : points) p = {p.x + shape.x1 + dx, p.y + shape.y1 + dy};
      s.Polygon(points, outline, fill, style);
      break;
    }
    case Shape::Line: s.Line(shape.x1 + dx, shape.y1 + dy, shape.x2 + dx, shape.y2 + dy, outline); break;
  }
}

std::vector<std::pair<QByteArray, Shape>> Shapes() {
  std::vector<std::pair<QByteArray, Shape>> shapes;
  auto box = [&](const char* name, double x1, double y1, double x2, double y2, int32_t corner) {
    Shape s;
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2, s.corner = corner;
    shapes.emplace_back(name, s);
  };
  box("square box", 10, 12, 70, 50, 0);
  box("one-pixel box", 20, 20, 20, 20, 0);
  box("rounded 20", 10, 12, 70, 50, 20);
  box("rounded 100", 10, 12, 90.5, 44, 100);
  box("rounded tall", 30, 5, 44, 75, 60);
  box("rounded thin", 10, 30, 80, 31, 100);
  box("rounded flat", 10, 30, 80, 30, 100);
  box("rounded odd", 7.5, 9.5, 63.5, 51.5, 35);
  Shape e;
  e.kind = Shape::Ellipse;
  for (const auto& [name, r] :
       std::vector<std::pair<const char*, std::array<double, 4>>>{{"circle", {10, 10, 70, 70}},
                                                                  {"ellipse wide", {5, 20, 90, 50}},
                                                                  {"ellipse small", {30, 30, 34, 33}},
                                                                  {"ellipse point", {30, 30, 30, 30}},
                                                                  {"ellipse reversed", {80, 60, 12.5, 8.5}}}) {
    e.x1 = r[0], e.y1 = r[1], e.x2 = r[2], e.y2 = r[3];
    shapes.emplace_back(name, e);
  }
  Shape p;
  p.kind = Shape::Polygon;
  p.x1 = 40, p.y1 = 10;
  p.points = {{0, 0}, {35.5, 35}, {0, 70}, {-35, 35}};  // a box turned 45 degrees
  shapes.emplace_back("turned 45", p);
  p.points = {{0, 0}, {50, 0}, {50, 30}, {0, 30}};  // turned 90 degrees
  shapes.emplace_back("turned 90", p);
  p.points = {{0, 0}, {60, 10}, {5, 50}, {40, -5}, {20, 60}};  // crossing itself
  shapes.emplace_back("star", p);
  p.points = {{0, 0}, {70, 2}, {1, 4}};  // sharp miters
  shapes.emplace_back("sliver", p);
  Shape l;
  l.kind = Shape::Line;
  for (const auto& [name, r] :
       std::vector<std::pair<const char*, std::array<double, 4>>>{{"line diagonal", {5, 8, 80, 60}},
                                                                  {"line steep", {40, 2, 47, 78}},
                                                                  {"line horizontal", {3, 40, 90, 40}},
                                                                  {"line backwards", {85, 70, 4, 9.5}},
                                                                  {"line point", {30, 30, 30, 30}}}) {
    l.x1 = r[0], l.y1 = r[1], l.x2 = r[2], l.y2 = r[3];
    shapes.emplace_back(name, l);
  }
  return shapes;
}

struct Fill {
  const char* name;
  int32_t fill;
  int32_t style;
  int32_t background;
};

constexpr std::array<Fill, 10> kFills{{
    {"no fill", kNoFill, kFillSolid, 0xFFFFFF},
    {"solid", 0x3366CC, kFillSolid, 0xFFFFFF},
    {"from outline", kFillFromOutline, kFillSolid, 0xFFFFFF},
    {"horizontal", 0x0000FF, kHatchHorizontal, 0x00FFFF},
    {"vertical", 0x0000FF, kHatchVertical, kTransparent},
    {"forward", 0x00AA00, kHatchForwardDiagonal, 0xEEEEEE},
    {"backward", 0x00AA00, kHatchBackwardDiagonal, kTransparent},
    {"cross", 0xAA0000, kHatchCross, 0x123456},
    {"diagonal cross", 0xAA0000, kHatchDiagonalCross, kTransparent},
    {"style out of range", 0x808080, 9, 0xFFFFFF},
}};

// Whole-pixel moves of a shape, and moves that cut it at each edge of a 100 x 90 surface.
constexpr std::array<std::array<double, 2>, 9> kOffsets{
    {{0, 0}, {1, 0}, {0, 1}, {7, 3}, {-45, 0}, {0, -40}, {55, 0}, {0, 48}, {-60, -55}}};

LayoutDocument MixedLayout() {
  LayoutDocument doc;
  uint32_t seed = 777;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int32_t>((seed >> 8) % range);
  };
  for (int32_t i = 0; i < 400; ++i) {
    LayoutItem item;
    const int32_t kind = i % 8;
    item.Shape = kind == 4 ? kShapeCircle : kind == 5 ? kShapeLine : kShapeBox;
    // Some items reach past the canvas edges on every side.
    item.X1 = next(2600) - 150;
    item.Y1 = next(2600) - 150;
    item.X2 = item.X1 + 10 + next(200);
    item.Y2 = item.Y1 + 10 + next(200);
    item.ScaleFactor = 20;
    item.ShowBorder = i % 13 == 0 ? 0 : 1;
    item.FGColor = next(0xFFFFFF);
    item.BGColor = next(0xFFFFFF);
    item.BGTransparent = kind == 7 ? 1 : 0;
    item.Rounded = kind == 1 ? 1 + i % 5 : 0;
    item.Theta = kind == 2 ? 45 * (1 + i % 7) : kind == 6 ? 90 : 0;
    item.FillStyle = i % 3 == 0 ? i % 7 : 0;
    item.Selected = i % 11 == 0 ? 1 : 0;
    item.ShowDesc = i % 2;
    item.TextRot = i % 4 == 1 ? 1 : 0;
    item.TextPos = i % 3;
    item.DescColor = next(0xFFFFFF);
    common::SetFieldText(item.Desc, i % 5 == 1 ? "Sofa|Bed" : "Box " + std::to_string(i % 17));
    doc.Items.push_back(item);
  }
  doc.ItemCount = static_cast<int32_t>(doc.Items.size()) - 1;
  return doc;
}

// Whether two drawing states are the same in every field.
bool SameState(const SurfaceState& a, const SurfaceState& b) {
  return a.Foreground == b.Foreground && a.Background == b.Background && a.Pen == b.Pen && a.PenWidth == b.PenWidth &&
         a.Mix == b.Mix && a.Font == b.Font && a.TextPosition == b.TextPosition &&
         a.EndPointsIncluded == b.EndPointsIncluded;
}

// A small picture with transparent and half-transparent parts.
std::unique_ptr<Picture> TestPicture(int seed) {
  QImage image(17 + seed, 11 + 2 * seed, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, qRgba(x * 15, y * 20, 40 * seed, (x + y + seed) % 3 == 0 ? 0 : (x * 31) % 256));
    }
  }
  return std::make_unique<QtPicture>(image);
}

// A canvas on Qt surfaces with two pictures in its cache; reference: every repaint paints everything
// as QPainter does.
void MakeCanvas(CanvasState& canvas, bool reference) {
  for (auto* surface : {&canvas.Canvas, &canvas.MarksImage, &canvas.LinesImage}) {
    auto qt = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
    qt->SetReferencePainting(reference);
    *surface = std::move(qt);
  }
  for (int i = 1; i <= 2; ++i) canvas.Images.Slots.push_back({"picture" + std::to_string(i), TestPicture(i)});
}

// The items of MixedLayout, some with pictures, some selected, a few with the colours a damaged file
// may hold (outline and fill from the surface's colours, transparent hatch gaps).
LayoutDocument LayoutToChange() {
  LayoutDocument doc = MixedLayout();
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
    if (i % 9 == 0 && item.Shape != kShapeLine) {
      common::SetFieldText(item.Image, "picture");
      item.ShowImage = 1;
      item.ImagePos = 1 + i % 2;
    }
    if (i % 23 == 0) item.FGColor = kColorFromForeground;
    if (i % 29 == 0) item.BGColor = i % 2 == 0 ? kFillFromOutline : kTransparent;
    item.Selected = i % 17 == 0 ? 1 : 0;
  }
  return doc;
}

}  // namespace

class QtSurfaceFastPathsTest : public QObject {
  Q_OBJECT

 private slots:
  void shapesMatchTheReferencePainting_data() {
    QTest::addColumn<int>("shapeIndex");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("mix");
    const auto shapes = Shapes();
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
      for (const int width : {1, 3, 4}) {
        for (const int mix : {13, 10}) {
          const QByteArray name =
              shapes[i].first + " width " + QByteArray::number(width) + (mix == 10 ? " not-xor" : " copy");
          QTest::newRow(name.constData()) << i << width << mix;
        }
      }
    }
  }
  // Every shape in every fill, moved by whole pixels and cut at each edge, drawn three times (by
  // QPainter, rasterised into the span cache, from the cache), onto noise.
  void shapesMatchTheReferencePainting() {
    QFETCH(int, shapeIndex);
    QFETCH(int, penWidth);
    QFETCH(int, mix);
    const Shape shape = Shapes()[static_cast<std::size_t>(shapeIndex)].second;
    QtSurface fast(100, 90);
    QtSurface reference(100, 90);
    reference.SetReferencePainting(true);
    for (QtSurface* s : {&fast, &reference}) {
      s->SetPenWidth(penWidth);
      s->SetMixMode(static_cast<MixMode>(mix));
    }
    for (const Fill& fill : kFills) {
      for (const auto& offset : kOffsets) {
        for (int round = 0; round < 3; ++round) {
          for (QtSurface* s : {&fast, &reference}) {
            PaintNoise(*s);
            s->SetBackground(fill.background);
            Draw(*s, shape, offset[0], offset[1], 0x0080FF, fill.fill, fill.style);
          }
          const QString difference = FirstDifference(fast, reference);
          QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 at (%2, %3): %4")
                                                        .arg(QLatin1String(fill.name))
                                                        .arg(offset[0])
                                                        .arg(offset[1])
                                                        .arg(difference)));
        }
      }
    }
  }

  // The shapes spread over a large surface, near and far from the origin and past its right and
  // bottom edges, painted three times over.
  void spreadShapesMatchTheReferencePainting() {
    QtSurface fast(2400, 300);
    QtSurface reference(2400, 300);
    reference.SetReferencePainting(true);
    for (QtSurface* s : {&fast, &reference}) {
      s->SetPenWidth(3);
      s->SetBackground(0xDDDDDD);
    }
    const auto shapes = Shapes();
    for (int round = 0; round < 3; ++round) {
      for (QtSurface* s : {&fast, &reference}) s->Clear(0xFFFFFF);
      int n = 0;
      for (const auto& [name, shape] : shapes) {
        for (const double x : {0.0, 3.0, 250.0, 1023.0, 1999.0, 2311.0, 2340.0}) {
          for (const double y : {0.0, 5.0, 101.0, 230.0}) {
            const Fill& fill = kFills[static_cast<std::size_t>(n++) % kFills.size()];
            for (QtSurface* s : {&fast, &reference}) Draw(*s, shape, x, y, 0x202020 + n, fill.fill, fill.style);
          }
        }
        const QString difference = FirstDifference(fast, reference);
        QVERIFY2(difference.isEmpty(), qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + difference));
      }
    }
  }

  // Shapes dragged by whole pixels along rows across the canvas, through every power of two of x,
  // at heights below, across and above those of y: each is kept from the second place it is drawn
  // at and drawn from the cache at the places after that, which must give QPainter's pixels at each.
  void draggedShapesMatchTheReferencePainting_data() {
    QTest::addColumn<int>("y");
    for (const int y : {5, 300, 1000, 1355, 2100}) QTest::newRow(QByteArray::number(y).constData()) << y;
  }
  void draggedShapesMatchTheReferencePainting() {
    QFETCH(int, y);
    QtSurface fast(kCanvasSize, kCanvasSize);
    QtSurface reference(kCanvasSize, kCanvasSize);
    reference.SetReferencePainting(true);
    for (QtSurface* s : {&fast, &reference}) {
      PaintNoise(*s);
      s->SetPenWidth(3);
      s->SetBackground(0xDDDDDD);
    }
    // Rounded boxes and thin ellipses are the shapes whose pixels depend most on where they lie.
    std::vector<std::pair<QByteArray, Shape>> shapes;
    auto box = [&](const char* name, double w, double h, int32_t corner) {
      Shape shape;
      shape.x2 = w, shape.y2 = h, shape.corner = corner;
      shapes.emplace_back(name, shape);
    };
    box("rounded 27 x 25", 27, 25, 20);
    box("rounded 100 x 61", 100, 61, 35);
    box("rounded 9 x 70", 9, 70, 100);
    Shape ellipse;
    ellipse.kind = Shape::Ellipse;
    ellipse.x2 = 61, ellipse.y2 = 20;
    shapes.emplace_back("ellipse 61 x 20", ellipse);
    ellipse.x2 = 44, ellipse.y2 = 44;
    shapes.emplace_back("circle 44", ellipse);
    for (const auto& [name, shape] : Shapes()) {
      if (shape.kind == Shape::Polygon || shape.kind == Shape::Line) shapes.emplace_back(name, shape);
    }
    constexpr std::array<int32_t, 3> kColors{0x0000C0, 0x00A000, 0xA00000};
    int n = 0;
    for (const auto& [name, shape] : shapes) {
      for (double x = 2; x < 2300; x += 3) {
        const Fill& fill = kFills[static_cast<std::size_t>(n) % 3];  // no fill, solid, from the outline
        const int32_t color = kColors[static_cast<std::size_t>(n++) % kColors.size()];
        for (QtSurface* s : {&fast, &reference}) Draw(*s, shape, x, y, color, fill.fill, fill.style);
        const PixelRect around{static_cast<int32_t>(x) - 60, y - 60, static_cast<int32_t>(x) + 160, y + 160};
        const QString difference = FirstDifference(fast, reference, around);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("%1 at x %2: %3").arg(QLatin1String(name)).arg(x).arg(difference)));
      }
    }
  }

  // Texts in both directions over noise, written by QPainter the first time and from their glyph
  // coverage after that: overlapping and kerned glyphs, accents, scripts from other fonts, right to
  // left, combining marks, a colour emoji, texts cut by the surface's edges and by clips.
  void textMatchesTheReferencePainting_data() {
    QTest::addColumn<int>("clip");
    QTest::newRow("unclipped") << 0;
    QTest::newRow("clipped") << 1;
  }
  void textMatchesTheReferencePainting() {
    QFETCH(int, clip);
    QtSurface fast(300, 200);
    QtSurface reference(300, 200);
    reference.SetReferencePainting(true);
    const std::vector<PixelRect> rects{{0, 0, 300, 57}, {0, 57, 131, 120}, {131, 64, 300, 200}, {20, 150, 60, 200}};
    const char* const texts[] = {"Box",       " 12 ", "Sofa",  "Äpfel & Öl",           "AVAWAY Tj ff",
                                 "Ωμέγα Жук", "שלום", "مرحبا", "e\u0301a\u0308\u0323", "\U0001F642 Bed",
                                 "Box"};
    for (int round = 0; round < 3; ++round) {
      for (QtSurface* s : {&fast, &reference}) {
        PaintNoise(*s);
        if (clip != 0 && s == &fast) s->SetClip(rects);
        s->SetForeground(0x0000AA + 0x1100 * round);
        int i = 0;
        for (const char* text : texts) {
          const bool turned = (i + round) % 2 == 1;
          s->SetFont(turned ? SurfaceFont::Turned : SurfaceFont::Normal);
          s->SetBackground((i + round) % 4 == 3 ? 0xCCFFCC : kTransparent);
          s->MoveTo(-8 + 29 * i, turned ? 150 + i : 20 + 17 * i);
          s->Text(text);
          s->Text(text);  // on the next line
          ++i;
        }
        s->ClearClip();
      }
      for (int32_t y = 0; y < 200; ++y) {
        for (int32_t x = 0; x < 300; ++x) {
          const bool inside = clip == 0 || std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
                                return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                              });
          if (inside && fast.Pixels().At(x, y) != reference.Pixels().At(x, y)) {
            QFAIL(qPrintable(QStringLiteral("round %1 at (%2, %3)").arg(round).arg(x).arg(y)));
          }
        }
      }
      QCOMPARE(fast.MeasureText("Sofa").Width, reference.MeasureText("Sofa").Width);
    }
  }

  // The glyph coverage is kept for ordinary texts in both directions from the second time they are
  // asked for (a store that refused them would still paint right, through QPainter, only slowly).
  void ordinaryTextsAreKeptAsCoverage() {
    QtTextStore store;
    for (const char* text : {"Box", " 12 ", "Item 1234", "Äpfel & Öl", "Sofa|Bed", "Wide Two lines"}) {
      for (const bool turned : {false, true}) {
        QVERIFY(store.Coverage(text, turned) == nullptr);
        const TextCoverage* coverage = store.Coverage(text, turned);
        QVERIFY2(coverage != nullptr, text);
        QVERIFY(!coverage->Runs.empty());
        QCOMPARE(store.Coverage(text, turned), coverage);
      }
    }
  }

  // Every operation drawn under a clip of several rectangles (cutting through it, holding it whole,
  // missing it) gives the unclipped pixels inside the clip and leaves every other pixel alone.
  void clippedOperationsMatchUnclipped() {
    const std::unique_ptr<Picture> picture = TestPicture(3);
    common::PixelImage grid(300, 200, 0xFF102030u);
    for (int op = 0; op < 11; ++op) {
      for (int placement = 0; placement < 5; ++placement) {
        QtSurface clipped(300, 200);
        QtSurface plain(300, 200);
        PaintNoise(clipped);
        PaintNoise(plain);
        const common::PixelImage before = clipped.Pixels();
        const std::vector<PixelRect> clip =
            placement == 0   ? std::vector<PixelRect>{{0, 0, 300, 200}}
            : placement == 1 ? std::vector<PixelRect>{{0, 0, 300, 61}, {40, 61, 97, 130}, {150, 70, 300, 131}}
            : placement == 2 ? std::vector<PixelRect>{{52, 55, 53, 56}, {0, 150, 300, 200}}
            : placement == 3 ? std::vector<PixelRect>{{0, 0, 70, 74}, {0, 74, 60, 160}}
                             : std::vector<PixelRect>{{0, 0, 300, 3}};
        clipped.SetClip(clip);
        for (QtSurface* s : {&clipped, &plain}) {
          s->SetPenWidth(3);
          // Texts over their own background too, on alternate clips.
          const bool text = op >= 5 && op <= 7;
          s->SetBackground(op == 0 || (text && placement % 2 == 1) ? 0xCCDDEE : kTransparent);
          s->SetForeground(0x203040);
          s->SetFont(op == 6 ? SurfaceFont::Turned : SurfaceFont::Normal);
          // Drawn twice, so shapes come from the span cache the second time.
          for (int round = 0; round < 3; ++round) {
            switch (op) {
              case 0: s->Box(30, 40, 180, 120, 0x0000FF, 0, 0x00FF00, kHatchDiagonalCross); break;
              case 1: s->Box(30, 40, 180, 120, 0x0000FF, 40, 0x00FF00, kFillSolid); break;
              case 2: s->Ellipse(30.4, 40, 180, 121.5, 0x0000FF, 0x00AA00, kHatchCross); break;
              case 3: {
                const std::array<SurfacePoint, 4> points{{{100, 20}, {190, 90}, {110, 170}, {20, 95}}};
                s->Polygon(points, 0x0000FF, 0x00FF00, kFillSolid);
                break;
              }
              case 4:
                s->SetPenWidth(5);
                s->Line(20, 30, 250, 150, 0x0000FF);
                break;
              case 5:
                s->MoveTo(45, 50);
                s->Text("Sofa 12");
                s->MoveTo(-9, 191);
                s->Text("Edge");
                break;
              case 6:
                s->MoveTo(50, 150);
                s->Text("Äpfel Bed");
                break;
              case 7:
                s->MoveTo(45, 52);
                s->Text("Wide");
                s->Text("Two lines");
                break;
              case 8: s->DrawPicture(*picture, 40.5, 45.25, 130, 90); break;
              case 9:
                s->SetPenStyle(PenStyle::Dashed);
                s->SetPenWidth(1);
                s->SetMixMode(MixMode::NotXor);
                s->Box(30, 40, 180, 120, 0, 0, kNoFill, kFillSolid);
                break;
              default: s->CopyImage(grid); break;
            }
          }
        }
        for (int32_t y = 0; y < 200; ++y) {
          for (int32_t x = 0; x < 300; ++x) {
            const bool inside = std::any_of(clip.begin(), clip.end(), [&](const PixelRect& r) {
              return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            });
            const uint32_t expected = inside ? plain.Pixels().At(x, y) : before.At(x, y);
            if (clipped.Pixels().At(x, y) != expected) {
              QFAIL(qPrintable(QStringLiteral("op %1, clip %2: (%3, %4)").arg(op).arg(placement).arg(x).arg(y)));
            }
          }
        }
        QVERIFY(SameState(clipped.State(), plain.State()));
      }
    }
  }

  void partialRepaintsMatchFullRepaints_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("seed");
    for (int i = 0; i < static_cast<int>(kZoomLevels.size()); ++i) {
      const QByteArray name = QByteArray::number(kZoomLevels[static_cast<std::size_t>(i)].SF);
      QTest::newRow(name.constData()) << i << 11 + i;
    }
    QTest::newRow("100 again") << 2 << 5;
  }
  // After each change (moves of the selection as the mouse tools make them, selection, colours, the
  // order, items removed and added, descriptions, rubber bands drawn in not-xor, a view setting) the
  // canvas repainted where things changed has the pixels and the drawing state of a full repaint.
  void partialRepaintsMatchFullRepaints() {
    QFETCH(int, zoom);
    QFETCH(int, seed);
    LayoutDocument doc = LayoutToChange();
    EditorSettings settings;
    std::array<CanvasState, 2> canvases;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
      MakeCanvas(canvases[i], i == 1);
      SetZoom(canvases[i], settings, kZoomLevels[static_cast<std::size_t>(zoom)]);
    }
    EditorPort port;
    auto repaintAndCompare = [&](const QString& step) {
      for (CanvasState& canvas : canvases) DrawLayout(canvas, doc, settings, port);
      const QString difference = FirstDifference(*canvases[0].Canvas, *canvases[1].Canvas);
      QVERIFY2(difference.isEmpty(), qPrintable(step + QStringLiteral(": ") + difference));
      QVERIFY2(SameState(canvases[0].Canvas->State(), canvases[1].Canvas->State()), qPrintable(step));
    };
    repaintAndCompare(QStringLiteral("first paint"));
    repaintAndCompare(QStringLiteral("unchanged"));
    uint32_t random = static_cast<uint32_t>(seed);
    auto next = [&random](uint32_t range) {
      random = random * 1664525u + 1013904223u;
      return static_cast<int32_t>((random >> 8) % range);
    };
    auto anyItem = [&]() -> LayoutItem& {
      return doc.Items[static_cast<std::size_t>(1 + next(static_cast<uint32_t>(doc.ItemCount)))];
    };
    for (int step = 0; step < 40; ++step) {
      const int32_t kind = step < 8 ? 0 : next(10);
      QString name = QStringLiteral("step %1 kind %2").arg(step).arg(kind);
      switch (kind) {
        case 0: {  // a move step of the selection, as the mouse tools make it
          const int32_t dx = next(41) - 20, dy = next(41) - 20;
          for (int32_t i = 1; i <= doc.ItemCount; ++i) {
            LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
            if (item.Selected != 1) continue;
            item.X1 += dx;
            item.X2 += dx;
            item.Y1 += dy;
            item.Y2 += dy;
          }
          break;
        }
        case 1: {
          LayoutItem& item = anyItem();
          item.Selected = 1 - item.Selected;
          break;
        }
        case 2: {
          LayoutItem& item = anyItem();
          item.FGColor = next(4) == 0 ? kColorFromForeground : next(0xFFFFFF);
          item.BGColor = next(4) == 0 ? kTransparent : next(0xFFFFFF);
          item.FillStyle = next(8);
          break;
        }
        case 3: {  // to the front
          const auto from = static_cast<std::size_t>(1 + next(static_cast<uint32_t>(doc.ItemCount)));
          const LayoutItem item = doc.Items[from];
          doc.Items.erase(doc.Items.begin() + static_cast<std::ptrdiff_t>(from));
          doc.Items.insert(doc.Items.begin() + doc.ItemCount, item);
          break;
        }
        case 4:
          if (doc.ItemCount > 1) --doc.ItemCount;
          break;
        case 5: {
          LayoutItem item = anyItem();
          item.X1 += 30;
          item.X2 += 30;
          item.Selected = 1;
          doc.Items.insert(doc.Items.begin() + doc.ItemCount + 1, item);
          ++doc.ItemCount;
          break;
        }
        case 6: {  // rubber bands of each mouse tool, left on the canvas
          const double x = next(2400), y = next(2400);
          for (CanvasState& canvas : canvases) {
            Surface& s = *canvas.Canvas;
            s.SetMixMode(MixMode::NotXor);
            s.SetPenStyle(PenStyle::Dashed);
            s.SetPenWidth(1);
            s.Box(x, y, x + 150, y + 90, 0, 0, kNoFill, kFillSolid);
            s.SetPenStyle(PenStyle::Solid);
            s.SetPenWidth(3);
            s.Ellipse(x + 20, y - 40, x + 90, y + 30, 0, kNoFill, kFillSolid);
            s.SetPenWidth(5);
            s.Line(x, y, x - 120, y + 200, 0);
            s.SetMixMode(MixMode::Copy);
            s.SetPenWidth(3);
          }
          break;
        }
        case 7: {
          LayoutItem& item = anyItem();
          item.TextRot = next(2);
          item.TextPos = next(3);
          item.ShowDesc = 1;
          item.DescColor = next(0xFFFFFF);  // the items after it start from another foreground
          common::SetFieldText(item.Desc, next(2) == 0 ? "Wide|Two lines" : "Äpfel");
          break;
        }
        case 8: settings.ShowDesc = 1 - settings.ShowDesc; break;
        default: name += QStringLiteral(" (nothing)"); break;
      }
      repaintAndCompare(name);
    }
  }

  // A drag of the selection through the mouse tools, every step repainted where it changed.
  void moveStepsMatchFullRepaints() {
    LayoutDocument doc = LayoutToChange();
    EditorSettings settings;
    std::array<CanvasState, 2> canvases;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
      MakeCanvas(canvases[i], i == 1);
      SetZoom(canvases[i], settings, kZoomLevels[2]);
    }
    EditorPort port;
    DragState drag;
    MouseContext mouse{doc, settings, drag, canvases[0], port, {}};
    // Press on a selected item's body, then drag it around.
    const LayoutItem* grabbed = nullptr;
    for (int32_t i = doc.ItemCount; i >= 1 && grabbed == nullptr; --i) {
      const LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
      if (item.Selected == 1 && item.Shape == kShapeBox && item.Theta == 0 && item.X2 - item.X1 > 40) grabbed = &item;
    }
    QVERIFY(grabbed != nullptr);
    const CanvasPoint press{(grabbed->X1 + grabbed->X2) / 2, (grabbed->Y1 + grabbed->Y2) / 2};
    OnCanvasMouseDown(mouse, press, false);
    for (CanvasState& canvas : canvases) DrawLayout(canvas, doc, settings, port);
    for (int step = 1; step <= 12; ++step) {
      const CanvasPoint to{press.x + 13 * step, press.y + (step % 3 == 0 ? -25 : 9) * step};
      const Refresh refresh = OnCanvasMouseMove(mouse, to, true, step % 4 == 0);
      QVERIFY(refresh & kRefreshCanvas);
      for (CanvasState& canvas : canvases) DrawLayout(canvas, doc, settings, port);
      const QString difference = FirstDifference(*canvases[0].Canvas, *canvases[1].Canvas);
      QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + difference));
    }
  }

  void layoutMatchesTheReferencePainting_data() {
    QTest::addColumn<int>("zoom");
    for (int i = 0; i < static_cast<int>(kZoomLevels.size()); ++i) {
      QTest::newRow(QByteArray::number(kZoomLevels[static_cast<std::size_t>(i)].SF).constData()) << i;
    }
  }
  // A layout of every kind of item, turned, selected, hatched, described, some past the canvas
  // edges, painted by DrawLayout at each zoom level; the second repaint fills the span cache, the
  // third draws from it, with the grid as marks and as lines.
  void layoutMatchesTheReferencePainting() {
    QFETCH(int, zoom);
    const LayoutDocument doc = MixedLayout();
    std::array<CanvasState, 2> canvases;
    EditorSettings settings;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
      for (auto* surface : {&canvases[i].Canvas, &canvases[i].MarksImage, &canvases[i].LinesImage}) {
        auto qt = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
        qt->SetReferencePainting(i == 1);
        *surface = std::move(qt);
      }
      SetZoom(canvases[i], settings, kZoomLevels[static_cast<std::size_t>(zoom)]);
    }
    EditorPort port;
    for (int round = 0; round < 4; ++round) {
      for (CanvasState& canvas : canvases) DrawLayout(canvas, doc, settings, port);
      const QString difference = FirstDifference(*canvases[0].Canvas, *canvases[1].Canvas);
      QVERIFY2(difference.isEmpty(), qPrintable(difference));
      settings.GridLines = round % 2;
    }
  }
};

}  // namespace editor

QTEST_MAIN(editor::QtSurfaceFastPathsTest)
#include "qt_surface_fast_paths_test.moc"
