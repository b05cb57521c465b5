#include <QTemporaryDir>
#include <QtTest>

#include "common/ini_profile.h"
#include "editor/shell/qt/main_window.h"

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void createsTheSettingsFileOnClose() {
    QTemporaryDir dir;
    std::filesystem::path folder = dir.path().toStdString();
    {
      editor::MainWindow window(folder);
      QCOMPARE(window.windowTitle(), QStringLiteral("Roomvale 1.22"));
      window.show();
      window.close();
    }
    common::IniProfile p = common::ReadIniProfile(folder / "roomvale.ini");
    QCOMPARE(common::GetProfileString(p, "All", "Width", ""), std::string("890"));
    QVERIFY(common::IniProfileText(p).find("Left= 100") != std::string::npos);
    QVERIFY(common::IniProfileText(p).find("[Custom]") != std::string::npos);
    QVERIFY(common::IniProfileText(p).find("Debug") == std::string::npos);
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
