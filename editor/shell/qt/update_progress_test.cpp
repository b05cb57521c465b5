#include "editor/shell/qt/update_progress.h"

#include <QProgressBar>
#include <QTest>

namespace editor {

class UpdateProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void showsCentredCountsAndCloses() {
    QWidget owner;
    owner.resize(890, 720);
    owner.move(100, 100);
    owner.show();
    {
      UpdateProgressWindow progress(&owner);
      progress.Show();
      QVERIFY(progress.Window()->isVisible());
      QCOMPARE(progress.Window()->size(), QSize(170, 90));
      QCOMPARE(progress.Window()->pos(), owner.mapToGlobal(owner.rect().center()) - QPoint(85, 45));
      QCOMPARE(progress.Bar()->geometry(), QRect(10, 50, 150, 20));
      progress.SetPercent(37);
      QCOMPARE(progress.Bar()->value(), 37);
      progress.SetPercent(140);
      QCOMPARE(progress.Bar()->value(), 100);
      progress.Close();
      QVERIFY(!progress.Window()->isVisible());
    }
    // The owner going first leaves the port harmless.
    auto* shortLived = new QWidget;
    UpdateProgressWindow orphan(shortLived);
    delete shortLived;
    orphan.Show();
    orphan.SetPercent(5);
    orphan.Close();
  }
};

}  // namespace editor

QTEST_MAIN(editor::UpdateProgressTest)
#include "update_progress_test.moc"
