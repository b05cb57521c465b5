#include "editor/shell/qt/update_progress.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace editor {
namespace {

// Work that shows a percentage and then runs until it is cancelled, as a stalled download does.
void RunUntilCancelled(BackgroundTask& task) {
  task.SetPercent(40);
  while (!task.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

class UpdateProgressTest : public QObject {
  Q_OBJECT

 private slots:
  // The field and the bar lie where they did before the Cancel strip; the field is centred.
  void showsCentredCountsAndCloses() {
    QWidget owner;
    owner.resize(890, 720);
    owner.move(100, 100);
    owner.show();
    {
      UpdateProgressWindow progress(&owner);
      progress.Show();
      QVERIFY(progress.Window()->isVisible());
      QCOMPARE(progress.Window()->windowModality(), Qt::ApplicationModal);
      QCOMPARE(progress.Field()->geometry(), QRect(0, 0, 170, 90));
      QCOMPARE(progress.Window()->pos(), owner.mapToGlobal(owner.rect().center()) - QPoint(85, 45));
      QCOMPARE(progress.Bar()->geometry(), QRect(10, 50, 150, 20));
      const QRect button = progress.CancelButton()->geometry();
      QVERIFY(button.top() >= 90 && QRect(QPoint(0, 0), progress.Window()->size()).contains(button));
      QCOMPARE(progress.CancelButton()->text(), QStringLiteral("Cancel"));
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
    orphan.Cancel();
    orphan.Close();
  }

  // While the download runs, the event loop runs: timers fire, the bar follows the download, and
  // Cancel (the button or Escape) ends it.
  void waitKeepsTheLoopRunningAndCancelEndsTheDownload_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
  }
  void waitKeepsTheLoopRunningAndCancelEndsTheDownload() {
    QFETCH(bool, escape);
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    UpdateProgressWindow progress(&owner);
    progress.Show();
    BackgroundTask task(RunUntilCancelled);
    int barSeen = -1;
    bool busySeen = false;
    QTimer poke;
    poke.setInterval(10);
    connect(&poke, &QTimer::timeout, &owner, [&] {
      if (task.Percent() == 0 || progress.Bar()->value() == 0) return;  // not shown yet
      barSeen = progress.Bar()->value();
      busySeen = progress.Busy();
      poke.stop();
      if (escape) QTest::keyClick(progress.Window(), Qt::Key_Escape);
      else progress.CancelButton()->click();
    });
    poke.start();
    progress.WaitFor(task);
    QVERIFY(task.Finished());
    QVERIFY(task.Cancelled());
    QCOMPARE(barSeen, 40);
    QVERIFY(busySeen);
    QVERIFY(!progress.Busy());
    progress.Close();
  }

  // Ending the event loop from outside (the application quitting under the wait) cancels the
  // download and waits for it. Last: the quit request stays set for every later nested loop.
  void quittingUnderTheWaitCancelsTheDownload() {
    UpdateProgressWindow progress(nullptr);
    progress.Show();
    BackgroundTask task(RunUntilCancelled);
    QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
    progress.WaitFor(task);
    QVERIFY(task.Finished());
    QVERIFY(task.Cancelled());
    progress.Close();
  }
};

}  // namespace editor

QTEST_MAIN(editor::UpdateProgressTest)
#include "update_progress_test.moc"
