// The edit history in real X windows (xvfb-run, xdotool). The editor program draws a box and drags
// it with the mouse; Alt+Backspace puts the box back, Ctrl+Y moves it again and Ctrl+S saves it. Three
// more edits by key (duplicate, rotate, delete), then the editor is killed with SIGKILL once its
// autosave holds them. The next start, an editor window of this test on the same program folder,
// says the changes were recovered, and Alt+Backspace three times brings back the saved layout, byte
// for byte, reading as unchanged.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <optional>

#include "editor/document/document_files.h"
#include "editor/document/layout_file.h"
#include "editor/shell/autosave.h"
#include "editor/shell/qt/main_window.h"

namespace {

// Runs xdotool and returns its standard output; warns when it does not finish or fails (the checks
// that follow then fail).
QByteArray Xdo(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  if (!process.waitForFinished(15000) || process.exitCode() != 0)
    qWarning("xdotool %s failed: %s", qPrintable(arguments.join(' ')), process.readAllStandardError().constData());
  return process.readAllStandardOutput();
}

QString Number(int value) { return QString::number(value); }

// The top left corner of the canvas of the editor window wid on the screen. Without a window manager
// the window has no frame: the menu bar is at its top and the client area below it, the window being
// taller than the kept 700 by the menu bar. The canvas sits at (5, 120) of the client area with both
// side columns hidden.
QPoint CanvasOrigin(const QString& wid) {
  int x = 0, y = 0, height = 0;
  const QByteArray geometry = Xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), wid});
  for (const QByteArray& line : geometry.split('\n')) {
    if (line.startsWith("X=")) x = line.mid(2).toInt();
    if (line.startsWith("Y=")) y = line.mid(2).toInt();
    if (line.startsWith("HEIGHT=")) height = line.mid(7).toInt();
  }
  return {x + 5, y + height - 700 + 120};
}

// A left-button drag on the canvas from one point to another through a few points between.
void DragOnCanvas(QPoint canvas, QPoint from, QPoint to) {
  const auto moveTo = [&](QPoint p) {
    const QPoint screen = canvas + p;
    Xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), Number(screen.x()), Number(screen.y())});
  };
  moveTo(from);
  Xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
  for (int step = 1; step < 8; ++step) moveTo(from + (to - from) * step / 8);
  moveTo(to);
  Xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void PressKey(const QString& wid, const QString& key) {
  Xdo({QStringLiteral("key"), QStringLiteral("--window"), wid, QStringLiteral("--clearmodifiers"), key});
}

std::optional<editor::LayoutFileContents> ReadLayout(const std::filesystem::path& path) {
  common::Result<editor::LayoutFileContents> contents = editor::ReadLayoutFile(path);
  if (!contents) return std::nullopt;
  return std::move(*contents);
}

// Whether the layout file at path holds one live item: a box at these corners.
bool HoldsBox(const std::filesystem::path& path, int x1, int y1, int x2, int y2) {
  const std::optional<editor::LayoutFileContents> layout = ReadLayout(path);
  if (!layout || layout->ItemCount != 1 || layout->Items.size() < 2) return false;
  const editor::LayoutItem& box = layout->Items[1];
  return box.Shape == editor::kShapeBox && box.X1 == x1 && box.Y1 == y1 && box.X2 == x2 && box.Y2 == y2;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr qsizetype kHeaderDirty = static_cast<qsizetype>(editor::kHeaderDirtyOffset);
constexpr int kWaitMs = 20000;  // the autosave writes after two idle seconds; the machine may be busy

}  // namespace

class HistoryEndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void undoRedoSaveAndAHistoryThatOutlivesAKill() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const std::filesystem::path root = folder.toStdString();
    const std::filesystem::path session = root / editor::kSessionFile;
    const QString saved = folder + QStringLiteral("/layouts/untitled.dat");
    QVERIFY(QFile::copy(QStringLiteral(ROOMVALE_PROGRAM), folder + QStringLiteral("/roomvale")));
    {
      QFile ini(folder + QStringLiteral("/roomvale.ini"));
      QVERIFY(ini.open(QIODevice::WriteOnly));
      ini.write(
          "[All]\r\nLeft= 0\r\nTop= 0\r\nWidth= 900\r\nHeight= 700\r\nSF= 20\r\nPPC= 20\r\nFPC= 1\r\n"
          "DrawMode= 2\r\nAutoSelectMode= 1\r\nSnapToGrid= 1\r\nSnapHalf= 0\r\nShowLibrary= 0\r\n"
          "ShowListView= 0\r\n");
    }

    QProcess program;
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(folder + QStringLiteral("/roomvale"), {});
    QVERIFY(program.waitForStarted());
    const QString wid =
        QString::fromLatin1(Xdo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral("^Roomvale")})
                                .split('\n')
                                .value(0)
                                .trimmed());
    QVERIFY2(!wid.isEmpty(), "the editor's window did not appear");
    Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), wid});
    const QPoint canvas = CanvasOrigin(wid);

    // Points a few pixels from grid points, so the canvas's border cannot change where they snap: the
    // box is drawn from (40, 40) to (120, 80), then taken at (80, 60) and dropped at (140, 100).
    DragOnCanvas(canvas, {41, 39}, {121, 79});
    DragOnCanvas(canvas, {81, 61}, {141, 101});
    QTRY_VERIFY_WITH_TIMEOUT(HoldsBox(session, 100, 80, 180, 120), kWaitMs);
    PressKey(wid, QStringLiteral("alt+BackSpace"));
    QTRY_VERIFY_WITH_TIMEOUT(HoldsBox(session, 40, 40, 120, 80), kWaitMs);
    PressKey(wid, QStringLiteral("ctrl+y"));
    QTRY_VERIFY_WITH_TIMEOUT(HoldsBox(session, 100, 80, 180, 120), kWaitMs);
    PressKey(wid, QStringLiteral("ctrl+s"));
    QTRY_VERIFY_WITH_TIMEOUT(HoldsBox(saved.toStdString(), 100, 80, 180, 120), kWaitMs);
    const QByteArray savedBytes = FileBytes(saved);

    // Duplicate the box, rotate the copy, delete it: one live box again, the copy on the undo stack.
    PressKey(wid, QStringLiteral("ctrl+d"));
    PressKey(wid, QStringLiteral("ctrl+w"));
    PressKey(wid, QStringLiteral("Delete"));
    const auto holdsTheEdits = [&] {
      const std::optional<editor::LayoutFileContents> layout = ReadLayout(session);
      return layout && layout->ItemCount == 1 && layout->Items.size() == 3 && layout->Dirty == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(holdsTheEdits(), kWaitMs);
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGKILL), 0);
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    // The next start, as the program starts it: in its program folder, the session restored.
    QVERIFY(QDir::setCurrent(folder));
    editor::MainWindow window{root};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString notice =
        QString::fromLatin1(editor::kRecoveredText.data(), static_cast<qsizetype>(editor::kRecoveredText.size()));
    QVERIFY(window.StatusPart(0)->text() == notice || window.StatusPart(1)->text() == notice);
    const editor::LayoutDocument& doc = window.State().Document;
    QCOMPARE(doc.ItemCount, 1);
    QCOMPARE(doc.Dirty, 1);

    const QString own = Number(static_cast<int>(window.winId()));
    Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), own});
    for (int undo = 0; undo < 3; ++undo) PressKey(own, QStringLiteral("alt+BackSpace"));
    QTRY_COMPARE_WITH_TIMEOUT(doc.Items.size(), std::size_t{2}, kWaitMs);
    QCOMPARE(doc.Dirty, 0);  // back where the file was saved
    // Saved again: the same bytes, written anew.
    const QDateTime savedAt = QFileInfo(saved).lastModified();
    PressKey(own, QStringLiteral("ctrl+s"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saved).lastModified() != savedAt, kWaitMs);
    // A save writes the header's Dirty word as the layout had it: 1 the first time, 0 now that the
    // layout reads as unchanged. The rest is byte for byte the saved layout.
    QByteArray again = FileBytes(saved);
    QCOMPARE(again.size(), savedBytes.size());
    QCOMPARE(again.mid(kHeaderDirty, 4), QByteArray("\0\0\0\0", 4));
    QCOMPARE(savedBytes.mid(kHeaderDirty, 4), QByteArray("\1\0\0\0", 4));
    again.replace(kHeaderDirty, 4, savedBytes.mid(kHeaderDirty, 4));
    QCOMPARE(again, savedBytes);
  }
};

QTEST_MAIN(HistoryEndToEndTest)
#include "history_e2e_test.moc"
