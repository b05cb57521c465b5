#include <QTemporaryDir>
#include <QtTest>

#include "common/ini_profile.h"
#include "viewer/shell/qt/viewer_window.h"

class ViewerWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void createsTheSettingsFileOnClose() {
    QTemporaryDir dir;
    std::filesystem::path folder = dir.path().toStdString();
    {
      viewer::ViewerWindow window(folder);
      QCOMPARE(window.windowTitle(), QStringLiteral("Cubestead  1.1"));
      window.show();
      window.close();
    }
    common::IniProfile p = common::ReadIniProfile(folder / "cubestead.ini");
    QCOMPARE(common::GetProfileString(p, "All", "Width", ""), std::string("700"));
    QVERIFY(common::IniProfileText(p).find("[Colors]") != std::string::npos);
  }
};

QTEST_MAIN(ViewerWindowTest)
#include "viewer_window_test.moc"
