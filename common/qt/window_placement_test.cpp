#include "common/qt/window_placement.h"

#include <QTest>
#include <climits>

namespace common {

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void keptPlacementsStayVisibleAndUsable() {
    const QList<QRect> screens = {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    struct Case {
      QRect kept;
      QRect placed;
    };
    const Case cases[] = {
        {{100, 100, 700, 550}, {100, 100, 700, 550}},    // an ordinary placement stays
        {{1700, 50, 800, 600}, {1700, 50, 800, 600}},    // on the second screen
        {{-300, 20, 800, 600}, {-300, 20, 800, 600}},    // partly off the left edge, title bar shown
        {{5000, 3000, 800, 600}, {100, 100, 800, 600}},  // a screen that has gone
        {{-99999, 1, 1, 22}, {100, 100, 200, 150}},      // damaged numbers
        {{100, 995, 700, 550}, {100, 100, 700, 550}},    // only the bottom edge of the title bar shows
        {{4000, 0, 1800, 1200}, {0, 0, 1800, 1200}},     // larger than the screen: its corner
    };
    for (const Case& c : cases) {
      QCOMPARE(VisiblePlacement(c.kept.x(), c.kept.y(), c.kept.width(), c.kept.height(), screens), c.placed);
    }
    const QRect extreme = VisiblePlacement(INT_MIN, INT_MAX, INT_MAX, INT_MIN, screens);
    QCOMPARE(extreme.topLeft(), QPoint(0, 100));
    QCOMPARE(extreme.height(), kMinimumFrameHeight);
  }
};

}  // namespace common

QTEST_MAIN(common::WindowPlacementTest)
#include "window_placement_test.moc"
