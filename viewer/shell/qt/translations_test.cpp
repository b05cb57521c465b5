// The viewer in the desktop's language. CTest runs this in the C locale, where every text stays the
// English one, and with LANG=de_DE.UTF-8, where the toolbar, the menu bar and the status bar are German.
#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "common/qt/ui_translations.h"
#include "viewer/scene/mesh_colors.h"
#include "viewer/shell/qt/viewer_window.h"
#include "viewer/shell/viewer_commands.h"

using viewer::ViewerWindow;
namespace cmd = viewer::cmd;

namespace {

bool German() { return QLocale::system().language() == QLocale::German; }

struct Shown {
  const char* English;
  const char* German;
  QString Now() const { return QString::fromUtf8(::German() ? German : English); }
};

}  // namespace

class ViewerTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(common::InstallTranslations(QStringLiteral(RV_VIEWER_TRANSLATIONS), QStringLiteral("cubestead")),
             German());
  }

  void toolbarMenusAndStatusSpeakTheLanguage() {
    QTemporaryDir dir;
    ViewerWindow window(dir.path().toStdString(), {});
    struct Button {
      int32_t Command;
      Shown Caption;
      Shown ToolTip;
    };
    const Button buttons[] = {
        {cmd::kOpen, {"Open", "Öffnen"}, {"Open Existing Cubestead File", "Vorhandene Cubestead-Datei öffnen"}},
        {cmd::kSurfaces, {"Surfaces", "Flächen"}, {"Display Surfaces Only", "Nur Flächen anzeigen"}},
        {cmd::kColors, {"Colors", "Farben"}, {"Cycle Through/Select Colors", "Farben durchlaufen/auswählen"}},
    };
    for (const Button& b : buttons) {
      QToolButton* button = window.ToolButton(b.Command);
      QVERIFY2(button != nullptr, b.Caption.English);
      QCOMPARE(button->text(), b.Caption.Now());
      QCOMPARE(button->toolTip(), b.ToolTip.Now());
      // The caption is drawn whole.
      QVERIFY2(button->sizeHint().width() >= button->fontMetrics().horizontalAdvance(button->text()),
               b.Caption.English);
    }
    const QList<QAction*> menus = window.menuBar()->actions();
    QVERIFY(menus.size() >= 2);
    QCOMPARE(menus[0]->text(), Shown({"&File", "&Datei"}).Now());
    QCOMPARE(menus[1]->text(), Shown({"&View", "&Ansicht"}).Now());
    // A composed status text: the template is translated, the numbers filled in as they are written.
    window.SetStatusText(0, viewer::ShapeStatisticsText(12, 20, &window));
    bool found = false;
    for (QLabel* label : window.findChildren<QLabel*>())
      found =
          found ||
          label->text() ==
              Shown({"Unique Points:  12      Triangles:  20", "Verschiedene Punkte:  12      Dreiecke:  20"}).Now();
    QVERIFY(found);
  }
};

QTEST_MAIN(ViewerTranslationsTest)
#include "translations_test.moc"
