// The online update in the main window: the download runs while the window's event loop goes on, and
// a close that comes meanwhile (an end signal) cancels the download and closes the window after.
#include <QAbstractButton>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "editor/features/loopback_http_server_test_support.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/main_window.h"
#include "editor/shell/qt/update_progress.h"

class OnlineUpdateWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void aCloseDuringTheDownloadCancelsItAndClosesAfter() {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    std::ofstream(folder / "roomvale") << "old program";
    std::filesystem::create_directories(folder / "tempfiles");
    std::filesystem::current_path(folder);  // the editor's working names are relative to its folder
    editor::testing::LoopbackHttpServer server;
    const std::string body(20000, 'p');
    server.SetReply("GET /files/roomvale.ver", editor::testing::LoopbackHttpServer::Ok("1.3"));
    server.SetReply("HEAD /files/roomvale.new", "HTTP/1.0 200 OK\r\nContent-Length: 20000\r\n\r\n");
    // A byte every 2 ms: some 40 s for the whole file, so only Cancel ends it in time.
    server.SetReply("GET /files/roomvale.new", editor::testing::LoopbackHttpServer::Ok(body), {.TrickleEveryMs = 2});

    editor::MainWindow window(folder);
    window.show();
    window.State().ExecutableFolder = folder;
    window.State().Settings.UpdateHost = server.HostAndPort();
    window.State().Settings.UpdateKey = std::string(64, 'a');
    const int32_t drawMode = window.Settings().DrawMode;

    QStringList boxes;
    bool closeSent = false;
    bool commandDuringDownloadIgnored = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &window, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes << box->text();
        box->button(QMessageBox::Ok)->click();
        return;
      }
      auto* progress = static_cast<editor::UpdateProgressWindow*>(window.UpdateProgress());
      if (closeSent || !progress->Busy() || progress->Bar()->value() == 0) return;
      window.RunCommand(editor::kCmdBoxMode);
      commandDuringDownloadIgnored = window.Settings().DrawMode == drawMode;
      closeSent = true;
      window.close();  // as an end signal does
      QVERIFY(window.isVisible());
    });
    watch.start(5);
    window.RunCommand(editor::kCmdOnlineUpdate);
    watch.stop();

    QVERIFY(closeSent);
    QVERIFY(commandDuringDownloadIgnored);
    QCOMPARE(boxes, QStringList{QStringLiteral("Update available. Download and install?")});
    QVERIFY(!window.isVisible());
    QCOMPARE(window.State().UpdatePending, 0);
    QVERIFY(!std::filesystem::exists(folder / "roomvale.new"));
  }
};

QTEST_MAIN(OnlineUpdateWindowTest)
#include "online_update_window_test.moc"
