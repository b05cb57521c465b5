// The editor in the desktop's language. CTest runs this twice: in the C locale, where no catalogue is
// loaded and every text stays the English one of the tables and the core, and with
// LANG=de_DE.UTF-8, where the toolbars, the menu bar, the boxes and the status bar speak German
// and the longer captions still fit their buttons and the window.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "common/qt/compact_input_box.h"
#include "common/qt/ui_translations.h"
#include "common/ui_text.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/item_dialog.h"
#include "editor/shell/qt/main_window.h"
#include "editor/shell/qt/translations_test_support.h"

using editor::MainWindow;

namespace {

bool German() { return QLocale::system().language() == QLocale::German; }

// A text as the running locale shows it.
struct Shown {
  const char* English;
  const char* German;
  QString Now() const { return QString::fromUtf8(::German() ? German : English); }
};

std::filesystem::path FolderOf(const QTemporaryDir& dir) { return dir.path().toStdString(); }

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The program's own catalogue is there for German, and for nothing in the C locale.
    QCOMPARE(common::InstallTranslations(QStringLiteral(RV_EDITOR_TRANSLATIONS), QStringLiteral("roomvale")), German());
  }

  void toolbarsAndMenuBarSpeakTheLanguage() {
    MainWindow window(FolderOf(dir_));
    struct Button {
      int32_t Command;
      Shown Caption;
      Shown ToolTip;
    };
    const Button buttons[] = {
        {editor::kCmdOpen, {"Open", "Öffnen"}, {"Open Existing Layout", "Vorhandenes Layout öffnen"}},
        {editor::kCmdSaveAs, {"SaveAs", "Speichern unter"}, {"Save Layout As", "Layout speichern unter"}},
        {editor::kCmdShowRuler, {"Ruler", "Lineal"}, {"Dipslay Ruler in Layout", "Lineal im Layout anzeigen"}},
        {editor::kCmdShowGrid, {"Grid", "Raster"}, {"Show Grid Marks", "Rasterpunkte anzeigen"}},
        {editor::kCmdSnap,
         {"Snap", "Einrasten"},
         {"Set Coordinates to Grid Values", "Koordinaten am Raster einrasten"}},
        {editor::kCmdSettings, {"Settings", "Einstellungen"}, {"Settings", "Einstellungen"}},
        {editor::kCmdRestore,
         {"Restore", "Zurückholen"},
         {"Restore Last Removed Item", "Zuletzt entferntes Element wiederherstellen"}},
    };
    for (const Button& b : buttons) {
      QAction* action = window.ButtonAction(b.Command);
      QVERIFY2(action != nullptr, b.Caption.English);
      QCOMPARE(action->text(), b.Caption.Now());
      QCOMPARE(action->toolTip(), b.ToolTip.Now());
    }
    const Shown titles[] = {{"&File", "&Datei"}, {"&Edit", "&Bearbeiten"}, {"&View", "&Ansicht"}};
    const QList<QAction*> menus = window.menuBar()->actions();
    for (std::size_t i = 0; i < std::size(titles); ++i)
      QCOMPARE(menus[static_cast<qsizetype>(i)]->text(), titles[i].Now());
    QAction* grid = window.MenuBarAction(editor::kCmdShowGrid);
    QVERIFY(grid != nullptr);
    QCOMPARE(grid->text().section(QLatin1Char('\t'), 0, 0), Shown({"Grid", "Raster"}).Now());
    // The library's own first category; the catalogue's categories stay as written.
    QVERIFY(window.CategoryBox()->count() > 1);
    QCOMPARE(window.CategoryBox()->itemText(0), Shown({"All", "Alle"}).Now());
    // Undo names no step before the first change.
    QAction* undo = window.MenuBarAction(editor::kCmdUndo);
    QVERIFY(undo != nullptr);
    QCOMPARE(undo->text().section(QLatin1Char('\t'), 0, 0), Shown({"Undo", "Rückgängig"}).Now());
  }

  void questionBoxSpeaksTheLanguage() {
    // Clear asks first (AskConfirmation is on by default): caption, question and Qt's own buttons.
    MainWindow window(FolderOf(dir_));
    window.show();
    QString caption, question, yes, no;
    QTimer::singleShot(0, &window, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      caption = box->windowTitle();
      question = box->text();
      yes = box->button(QMessageBox::Yes)->text();
      no = box->button(QMessageBox::No)->text();
      box->button(QMessageBox::No)->click();
    });
    window.RunCommand(editor::kCmdClear);
    QCOMPARE(caption, Shown({"Clear Drawing", "Zeichnung leeren"}).Now());
    QCOMPARE(question, Shown({"Clear all content?", "Gesamten Inhalt löschen?"}).Now());
    QCOMPARE(yes.remove(QLatin1Char('&')), Shown({"Yes", "Ja"}).Now());
    QCOMPARE(no.remove(QLatin1Char('&')), Shown({"No", "Nein"}).Now());
  }

  void composedTextTakesItsArgumentsWhereTheLanguagePutsThem() {
    MainWindow window(FolderOf(dir_));
    const std::string text = common::FillIn(window.Translated(common::UiText::tr("%1 items imported")), {"12"});
    QCOMPARE(QString::fromStdString(text), Shown({"12 items imported", "12 Elemente importiert"}).Now());
    // The status bar shows a whole text of the catalogue translated, and a composed one as it came.
    window.SetStatusText(1, "New file created!");
    QCOMPARE(window.StatusPart(1)->text(), Shown({"New file created!", "Neue Datei angelegt!"}).Now());
    window.SetStatusText(1, text);
    QCOMPARE(window.StatusPart(1)->text(), QString::fromStdString(text));
    // A text the catalogue does not hold, a file name say, is shown as it stands.
    QCOMPARE(window.Translated("kitchen.dat"), std::string("kitchen.dat"));
  }

  void captionsFitTheirButtonsAndTheWindow() {
    MainWindow window(FolderOf(dir_));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The English rows fit the default width, which stays; a longer language widens the window.
    const editor::EditorSettings defaults;
    if (German()) QVERIFY(window.frameGeometry().width() > defaults.Width);
    else QCOMPARE(window.frameGeometry().width(), defaults.Width);
    for (int row = 0; row < 2; ++row) {
      QToolBar* bar = window.Toolbar(row);
      // Every button stays on the row: none is moved into the extension menu.
      if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        QVERIFY2(!more->isVisible(), qPrintable(QStringLiteral("row %1 overflows").arg(row)));
      for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (button->defaultAction() == nullptr || !button->isVisible()) continue;
        const QString text = button->defaultAction()->text();
        // The caption is drawn whole: the button is as wide as its text.
        QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(text), qPrintable(text));
        // And the button lies within the window's width.
        const QPoint right = button->mapTo(&window, QPoint(button->width(), 0));
        QVERIFY2(right.x() <= window.width(), qPrintable(text));
      }
    }
  }

  void dialogTextsFitTheirControls() {
    // The properties dialog and the one-line input box are laid out at fixed sizes: every label, check
    // box and button shows its whole text, and no two controls overlap.
    editor::LayoutItem item;
    item.Shape = editor::kShapeBox;
    editor::ItemDialog properties(item, {}, {});
    QCOMPARE(properties.windowTitle(), Shown({"Edit Layout Item", "Layoutelement bearbeiten"}).Now());
    common::CompactInputBox input(nullptr, "Enter New Z Values (Z0:Z)", "", "0:8");
    QCOMPARE(input.windowTitle(), Shown({"Enter New Z Values (Z0:Z)", "Neue Z-Werte eingeben (Z0:Z)"}).Now());
    for (QWidget* dialog : {static_cast<QWidget*>(&properties), static_cast<QWidget*>(&input)}) {
      const QStringList cut = TextsCutShort(*dialog);
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }
  }

  void catalogueIsCompleteAndKeepsTheParts() {
    // Every text of the German catalogues is translated, with the same %1 .. %9 parts, tabs and menu
    // letters (&) as its English source, so no filled-in part and no shortcut column is lost.
    for (const char* name : {"roomvale_de.ts", "cubestead_de.ts"}) {
      const QList<CatalogueMessage> messages = ReadCatalogue(QStringLiteral(RV_CATALOGUE_FOLDER "/") + name);
      QVERIFY2(!messages.isEmpty(), name);
      for (const CatalogueMessage& m : messages) {
        QVERIFY2(m.Finished && !m.Translation.isEmpty(), qPrintable(m.Source));
        QCOMPARE(PartsOf(m.Translation), PartsOf(m.Source));
        QCOMPARE(m.Translation.count(QLatin1Char('\t')), m.Source.count(QLatin1Char('\t')));
        QCOMPARE(m.Translation.contains(QLatin1Char('&')), m.Source.contains(QLatin1Char('&')));
      }
    }
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
