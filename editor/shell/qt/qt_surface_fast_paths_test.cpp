// The fast paths of the Qt surface (span fills for square boxes and hatches, cached spans of
// ellipses, rounded boxes, polygons and lines, laid-out texts kept per direction) against the
// reference painting, where QPainter rasterises every shape each time: pixel for pixel, over tables
// of shapes, sizes, positions (whole-pixel moves, clipping at every edge), pens, mix modes and fill
// styles, and whole layouts at every zoom level.

#include <QtTest>

#include <array>
#include <vector>

#include "common/text_field.h"
#include "editor/canvas/canvas_view.h"
#include "editor/shell/qt/qt_surface.h"
#include "editor/shell/qt/surface_noise_test.h"

namespace editor {
namespace {

using testing::PaintNoise;

// The first pixel where two surfaces differ, as text; empty when they are equal.
QString FirstDifference(const Surface& fast, const Surface& reference) {
  const common::PixelImage& a = fast.Pixels();
  const common::PixelImage& b = reference.Pixels();
  if (a.Width != b.Width || a.Height != b.Height) return QStringLiteral("sizes differ");
  for (int32_t y = 0; y < a.Height; ++y) {
    for (int32_t x = 0; x < a.Width; ++x) {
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
    case Shape::Line:
      s.Line(shape.x1 + dx, shape.y1 + dy, shape.x2 + dx, shape.y2 + dy, outline);
      break;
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
  for (const auto& [name, r] : std::vector<std::pair<const char*, std::array<double, 4>>>{
           {"circle", {10, 10, 70, 70}},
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
  for (const auto& [name, r] : std::vector<std::pair<const char*, std::array<double, 4>>>{
           {"line diagonal", {5, 8, 80, 60}},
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
constexpr std::array<std::array<double, 2>, 9> kOffsets{{
    {0, 0}, {1, 0}, {0, 1}, {7, 3}, {-45, 0}, {0, -40}, {55, 0}, {0, 48}, {-60, -55}}};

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

  void textMatchesTheReferencePainting() {
    QtSurface fast(300, 200);
    QtSurface reference(300, 200);
    reference.SetReferencePainting(true);
    for (int round = 0; round < 3; ++round) {
      for (QtSurface* s : {&fast, &reference}) {
        PaintNoise(*s);
        s->SetForeground(0x0000AA);
        int i = 0;
        for (const char* text : {"Box", " 12 ", "Sofa", "Box", "Äpfel & Öl", "Box"}) {
          s->SetFont(i % 2 == 0 ? SurfaceFont::Normal : SurfaceFont::Turned);
          s->SetBackground(i % 3 == 0 ? kTransparent : 0xCCFFCC);
          s->MoveTo(-8 + 47 * i, i % 2 == 0 ? 20 + 30 * i : 150);
          s->Text(text);
          s->Text(text);  // on the next line
          ++i;
        }
      }
      const QString difference = FirstDifference(fast, reference);
      QVERIFY2(difference.isEmpty(), qPrintable(difference));
      QCOMPARE(fast.MeasureText("Sofa").Width, reference.MeasureText("Sofa").Width);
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
