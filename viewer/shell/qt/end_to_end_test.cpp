// The two programs together in real X windows: the editor, started on a saved session of two boxes,
// runs its 3D command; the viewer it starts shows the blocks, and closing the viewer writes its
// settings with the scene as the current file. Runs under xvfb-run with xdotool and ImageMagick.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <map>

#include "common/ini_profile.h"
#include "common/text_field.h"
#include "editor/document/item_fixture_test.h"
#include "editor/document/layout_file.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/main_window.h"

namespace {

editor::LayoutItem Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* desc) {
  editor::LayoutItem item = editor::testing::MakeItem(editor::kShapeBox, {x1, y1, x2, y2}, desc);
  item.ZPosition = 20;
  item.ZHeight = 50;
  item.BGColor = 16777215;
  item.ShowBorder = 1;
  return item;
}

QString Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(15000)) return QStringLiteral("timed out");
  if (output) *output = process.readAllStandardOutput();
  return process.exitCode() == 0 ? QString() : QString::fromLocal8Bit(process.readAllStandardError());
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT
 private slots:
  void editorExportsAndTheViewerShowsTheBlocks() {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(QDir(folder).mkpath(QStringLiteral("3d")) && QDir(folder).mkpath(QStringLiteral("tempfiles")));
    const QString viewer = folder + QStringLiteral("/3d/cubestead");
    QVERIFY(QFile::copy(QStringLiteral(CUBESTEAD_PROGRAM), viewer));

    editor::LayoutDocument session;
    session.Items.push_back(Box(40, 40, 240, 140, "Sofa"));
    session.Items.push_back(Box(260, 60, 360, 200, "Table"));
    session.ItemCount = 2;
    const auto written =
        editor::WriteLayoutFile(std::filesystem::path(folder.toStdString()) / "tempfiles/session.dat", session);
    QVERIFY2(written.Ok(), written.Reason().c_str());

    // The editor as its program starts it: in its program folder, with the session restored.
    QVERIFY(QDir::setCurrent(folder));
    editor::MainWindow editorWindow(folder.toStdString());
    editorWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editorWindow));
    QCOMPARE(editorWindow.State().Document.ItemCount, 2);
    editorWindow.RunCommand(editor::kCmdView3D);

    const QString scene = folder + QStringLiteral("/3d/roomvale.3db");
    QVERIFY(QFile::exists(scene));
    QByteArray sceneText;
    {
      QFile file(scene);
      QVERIFY(file.open(QIODevice::ReadOnly));
      sceneText = file.readAll();
    }
    QVERIFY(sceneText.startsWith("Cubestead\r\n0, 0, 0,  380, 220, 20,"));
    QVERIFY(sceneText.contains(",Table,") && sceneText.indexOf(",Table,") < sceneText.indexOf(",Sofa,"));

    // The viewer's window, by its caption.
    const QString caption = QStringLiteral("^Cubestead  v1\\.1     ") + QRegularExpression::escape(scene) + '$';
    QString window;
    auto findWindow = [&] {
      QByteArray found;
      Run(QStringLiteral("xdotool"),
          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), caption}, &found);
      window = QString::fromLatin1(found).split('\n', Qt::SkipEmptyParts).value(0).trimmed();
      return !window.isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(findWindow(), 20000);

    // The exported layout seen from the front right above, shaded: surfaces in several shades of the
    // default dark red (TriangleColor 128) on a black background.
    std::map<int, int> shades;  // red value of the dark red pixels: how many
    int background = 0;
    auto countPixels = [&] {
      // Without a window id import would wait for a click on the screen.
      if (window.isEmpty()) return false;
      QByteArray png;
      if (!Run(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")}, &png).isEmpty())
        return false;
      const QImage shot = QImage::fromData(png, "PNG");
      shades.clear();
      background = 0;
      for (int y = 90; y < shot.height() - 30; ++y)
        for (int x = 0; x < shot.width(); ++x) {
          const QColor c = shot.pixelColor(x, y);
          if (c.green() == 0 && c.blue() == 0 && c.red() > 0 && c.red() <= 128) ++shades[c.red()];
          background += c == QColor(0, 0, 0) ? 1 : 0;
        }
      int faces = 0;
      for (const auto& [red, count] : shades) faces += count > 300 ? 1 : 0;
      return faces >= 3 && background > 2000;
    };
    QTRY_VERIFY_WITH_TIMEOUT(countPixels(), 10000);

    // Ending the viewer closes its window as the user would, which writes its settings.
    QByteArray pidText;
    QVERIFY(Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), window}, &pidText).isEmpty());
    const pid_t pid = static_cast<pid_t>(pidText.trimmed().toLongLong());
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, SIGTERM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 10000);
    const common::IniProfile settings =
        common::ReadIniProfile(std::filesystem::path(folder.toStdString()) / "3d/cubestead.ini");
    QCOMPARE(QString::fromStdString(common::GetProfileString(settings, "All", "CurrentFileName", "")), scene);
    // Shading and exact visibility were on for that run only.
    QCOMPARE(common::GetProfileString(settings, "All", "Shading", "absent"), std::string("absent"));
    QCOMPARE(common::GetProfileString(settings, "All", "DepthBuffer", "absent"), std::string("absent"));
  }
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
