// An editor process with an unsaved box is killed with SIGKILL after its autosave; the next start
// shows the box, still marked changed, and says the changes were recovered. The test program runs
// itself a second time as that editor process.
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdlib>

#include "editor/document/document_files.h"
#include "editor/document/layout_file.h"
#include "editor/shell/autosave.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/main_window.h"

namespace {

constexpr const char* kChildFolderVariable = "RV_RECOVERY_CHILD_FOLDER";

// Puts one box on the editor's clipboard file, so Paste adds an unsaved box to the layout.
void PrepareClipboard(const std::filesystem::path& folder) {
  editor::LayoutDocument clip;
  editor::AddDrawnItem(clip, editor::EditorSettings{}, editor::kShapeBox, {20, 40, 100, 80});
  std::filesystem::create_directories(folder / "tempfiles");
  if (const auto written = editor::WriteLayoutFile(folder / editor::kClipboardFile, clip); !written)
    qFatal("%s", written.Reason().c_str());
}

void AddUnsavedBox(editor::MainWindow& window, const std::filesystem::path& folder) {
  PrepareClipboard(folder);
  window.RunCommand(editor::kCmdPaste);
}

// The editor process: pastes a box, waits for the autosave to write it, says so, and waits to be killed.
int RunChild(const char* folder) {
  std::filesystem::current_path(folder);  // the editor's working names are relative to its folder
  editor::MainWindow window{std::filesystem::path(folder)};
  window.show();
  AddUnsavedBox(window, folder);
  if (window.State().Document.ItemCount != 1 || window.State().Document.Dirty != 1) return 3;
  const std::filesystem::path session = std::filesystem::path(folder) / editor::kSessionFile;
  for (int waited = 0; waited < 20000; waited += 100) {
    QTest::qWait(100);
    const common::Result<editor::LayoutFileContents> contents = editor::ReadLayoutFile(session);
    if (contents && contents->ItemCount == 1) {
      std::printf("AUTOSAVED\n");
      std::fflush(stdout);
      for (;;) QTest::qWait(1000);
    }
  }
  return 4;
}

bool ShowsRecoveryNotice(const editor::MainWindow& window) {
  const QString notice =
      QString::fromLatin1(editor::kRecoveredText.data(), static_cast<int>(editor::kRecoveredText.size()));
  return window.StatusPart(0)->text() == notice || window.StatusPart(1)->text() == notice;
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT
 private slots:
  void killedEditorComesBackWithItsChanges() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFolderVariable, dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray output;
    auto autosaved = [&] {
      output += child.readAllStandardOutput();
      return output.contains("AUTOSAVED") || child.state() == QProcess::NotRunning;
    };
    QTRY_VERIFY_WITH_TIMEOUT(autosaved(), 30000);
    QCOMPARE(child.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    std::filesystem::current_path(dir.path().toStdString());
    editor::MainWindow window{std::filesystem::path(dir.path().toStdString())};
    window.show();
    const editor::LayoutDocument& doc = window.State().Document;
    QCOMPARE(doc.ItemCount, 1);
    QCOMPARE(doc.Items[1].Shape, int32_t{editor::kShapeBox});
    QCOMPARE(doc.Dirty, 1);
    QVERIFY(ShowsRecoveryNotice(window));
  }

  void closedEditorStartsWithoutTheNotice() {
    QTemporaryDir dir;
    std::filesystem::path folder = dir.path().toStdString();
    std::filesystem::current_path(folder);
    {
      editor::MainWindow window{folder};
      window.show();
      AddUnsavedBox(window, folder);
      window.close();  // "Save Session" is on by default: the session keeps the box
    }
    editor::MainWindow again{folder};
    again.show();
    QCOMPARE(again.State().Document.ItemCount, 1);
    QVERIFY(!ShowsRecoveryNotice(again));
  }
};

int main(int argc, char** argv) {
  if (const char* folder = std::getenv(kChildFolderVariable)) {
    QApplication app(argc, argv);
    return RunChild(folder);
  }
  QApplication app(argc, argv);
  RecoveryTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "recovery_test.moc"
