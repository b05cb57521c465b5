// Tools > Measure in a real X window: the X server's pointer (xdotool) clicks two corners of a
// cube's top face, and the viewer's status bar reads their distance. Runs under xvfb-run.

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <fstream>

#include "viewer/shell/qt/drawing_area.h"
#include "viewer/shell/qt/viewer_window.h"
#include "viewer/shell/viewer_commands.h"

namespace {

// The ASCII STL file of the cube from (0, 0, 0) to (side, side, side).
std::string CubeStl(float side) {
  const float s = side;
  const float c[8][3] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
  const int faces[12][3] = {{0, 3, 2}, {0, 2, 1}, {4, 0, 1}, {4, 1, 5}, {7, 4, 5}, {7, 5, 6},
                            {3, 7, 6}, {3, 6, 2}, {2, 6, 5}, {2, 5, 1}, {3, 0, 4}, {3, 4, 7}};
  std::string text = "solid cube\n";
  for (const auto& f : faces) {
    text += "facet normal 0 0 0\nouter loop\n";
    for (int k : f)
      text +=
          "vertex " + std::to_string(c[k][0]) + " " + std::to_string(c[k][1]) + " " + std::to_string(c[k][2]) + "\n";
    text += "endloop\nendfacet\n";
  }
  return text + "endsolid cube\n";
}

// The drawing-area pixel of the model's point at the place (model coordinates).
QPoint PixelOf(const viewer::ViewerApp& app, float x, float y, float z) {
  for (std::size_t i = 1; i < app.Model.Points.size(); ++i) {
    const viewer::MeshPoint& p = app.Model.Points[i];
    if (p.Orig == viewer::Vec3f{x, y, z})
      return QPoint(static_cast<int>(std::lround(app.View.DrawOrigin.x + p.Pos.x)),
                    static_cast<int>(std::lround(app.View.DrawOrigin.y + p.Pos.y)));
  }
  return {};
}

// A click of the X pointer at the screen point.
QString ClickAt(const QPoint& screen) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
                 QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")});
  if (!xdotool.waitForFinished(10000)) return QStringLiteral("xdotool timed out");
  return xdotool.exitCode() == 0 ? QString() : QString::fromLocal8Bit(xdotool.readAllStandardError());
}

}  // namespace

class MeasureEndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void twoClicksOnACubeReadTheirDistance() {
    QTemporaryDir dir;
    std::ofstream(dir.filePath(QStringLiteral("cubestead.ini")).toStdString()) << "[All]\r\nUnits= 2\r\n";
    const std::string cube = dir.filePath(QStringLiteral("cube.stl")).toStdString();
    std::ofstream(cube) << CubeStl(100);
    viewer::ViewerWindow window(dir.path().toStdString(), {cube});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Dispatch(viewer::cmd::kMeasure);

    // Seen from the top: two opposite corners of the top face, 4 pixels inside it.
    const QPoint a = PixelOf(window.App(), 0, 0, 100), b = PixelOf(window.App(), 100, 100, 100);
    QVERIFY(a != b);
    const QPoint in((b.x() > a.x() ? 4 : -4), (b.y() > a.y() ? 4 : -4));
    QCOMPARE(ClickAt(window.Drawing()->mapToGlobal(a + in)), QString());
    QTRY_COMPARE_WITH_TIMEOUT(window.ToolLabel()->text(), QStringLiteral("Measure: click a second point"), 5000);
    QCOMPARE(ClickAt(window.Drawing()->mapToGlobal(b - in)), QString());
    QTRY_VERIFY_WITH_TIMEOUT(window.ToolLabel()->text().startsWith(QStringLiteral("Distance: ")), 5000);

    // "Distance: 136.20 mm   dx: 96.30 mm   dy: 96.30 mm   dz: 0.00 mm": the face's diagonal less
    // the two insets, flat on the face.
    const QStringList words = window.ToolLabel()->text().split(' ', Qt::SkipEmptyParts);
    QCOMPARE(words.size(), 12);
    const double distance = words[1].toDouble(), dx = words[4].toDouble(), dy = words[7].toDouble();
    QVERIFY2(distance > 125 && distance < 141.43, qPrintable(window.ToolLabel()->text()));
    QVERIFY2(std::fabs(std::fabs(dx) - std::fabs(dy)) < 1.5, qPrintable(window.ToolLabel()->text()));
    QCOMPARE(std::fabs(words[10].toDouble()), 0.0);
    QCOMPARE(words[11], QStringLiteral("mm"));
    QVERIFY(std::fabs(std::hypot(dx, dy) - distance) < 0.02);
    qInfo("%s", qPrintable(window.ToolLabel()->text()));
  }
};

QTEST_MAIN(MeasureEndToEndTest)
#include "measure_end_to_end_test.moc"
