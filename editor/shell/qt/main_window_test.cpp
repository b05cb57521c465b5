/*
 * Drives a real MainWindow, built on a temporary program folder, and checks what comes out in its
 * settings, document, widgets and files. Input goes in as a user would give it, through clicks,
 * keys, menus, drops and accessible actions, or through RunCommand, which takes the same way to
 * the dispatcher. Settings are read while the window is built, so a test writes its roomvale.ini
 * first. Calls that open a menu or a modal dialog do not return until it closes, so the code that
 * inspects and closes it is queued on a zero timer beforehand. Many tests share one folder, and
 * files left there by one are found by the next.
 */
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <fstream>

#include "common/ini_profile.h"
#include "common/qt/accessibility_test_support.h"
#include "common/qt/compact_input_box.h"
#include "common/text_field.h"
#include "editor/shell/commands.h"
#include "editor/shell/qt/canvas_widget.h"
#include "editor/shell/qt/content_list_widget.h"
#include "editor/shell/qt/library_panel.h"
#include "editor/shell/qt/main_window.h"
#include "editor/shell/qt/message_boxes.h"

using editor::MainWindow;
using editor::MenuId;

namespace {

std::filesystem::path FolderOf(const QTemporaryDir& dir) { return dir.path().toStdString(); }

// Replaces the whole settings file, since WriteOnly truncates what an earlier test left. The file
// is flushed and closed when the QFile goes out of scope, so the text is on disk before the caller
// builds its window. A failed open marks the test as failed but returns from this helper only.
void WriteIni(const QTemporaryDir& dir, const char* text) {
  QFile file(dir.filePath(QStringLiteral("roomvale.ini")));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// Puts a box straight into the document, past the drawing tools and commands, so nothing on screen
// follows until the caller refills the list or runs a command. With 20 units to the foot, the 50
// by 25 box measures 2' 6" by 1' 3", the sizes the tests expect to read.
void AddBox(MainWindow& window, const char* desc, int32_t selected) {
  editor::LayoutDocument& doc = window.State().Document;
  editor::LayoutItem item;
  item.Shape = editor::kShapeBox;
  item.X2 = 50;
  item.Y2 = 25;
  item.ScaleFactor = 20;
  item.Selected = selected;
  common::SetFieldText(item.Desc, desc);
  // Items counts from 1 and slot 0 is a filler. Sizing the vector to ItemCount + 1 makes sure the
  // new item lands at index ItemCount + 1: in an empty document it becomes size 1, and the push
  // fills Items[1].
  doc.Items.resize(static_cast<std::size_t>(doc.ItemCount) + 1);
  doc.Items.push_back(item);
  ++doc.ItemCount;
}

// Separators come out as "-", so that a comparison sees where they stand as well as the entries'
// order.
QStringList EntryTexts(const QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return texts;
}

// Runs open() and, once its menu is up, reads the entries of menu and closes it.
QStringList TextsOfShownMenu(QMenu* menu, const std::function<void()>& open) {
  // The timer's function fills this by reference. That holds because open() does not return before
  // the menu has closed, so the variable outlives its use.
  QStringList texts;
  QTimer::singleShot(0, menu, [&] {
    texts = EntryTexts(menu);
    menu->close();
  });
  // Blocks in the menu's own event loop, where the queued function runs. Queued after this call,
  // it would never get its turn and the test would hang.
  open();
  return texts;
}

}  // namespace

// The test functions run in the order they are declared and share dir_, so settings and layouts
// written by one are still there for the next. A test that depends on default settings or on an
// empty folder makes a QTemporaryDir of its own.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test function and each data row. It also brings the current
  // directory back from a test that had moved it to its own folder, which is deleted when that
  // test ends.
  void init() {
    QVERIFY(dir_.isValid());
    // The working files are named relative to the program folder, the editor's current directory.
    QDir::setCurrent(dir_.path());
  }

  // Starts from an empty folder, so the values read back are the defaults and the working folders
  // are ones the window made itself.
  void createsTheSettingsFileOnClose() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    std::filesystem::path folder = FolderOf(dir);
    {
      MainWindow window(folder);
      QVERIFY(window.windowTitle().startsWith(QStringLiteral("Roomvale 1.22          ")));
      QVERIFY(window.windowTitle().endsWith(QStringLiteral("layouts/untitled.dat")));
      window.show();
      window.close();
    }
    // Read after the inner scope has ended, when the window is both closed and destroyed and the
    // file is final.
    common::IniProfile p = common::ReadIniProfile(folder / "roomvale.ini");
    // The file writes a blank after the equals sign, as in "Left= 100", while GetProfileString
    // hands the value back without it.
    QCOMPARE(common::GetProfileString(p, "All", "Width", ""), std::string("890"));
    QVERIFY(common::IniProfileText(p).find("Left= 100") != std::string::npos);
    QVERIFY(common::IniProfileText(p).find("[Custom]") != std::string::npos);
    QVERIFY(common::IniProfileText(p).find("Debug") == std::string::npos);
    for (const char* name : {"3d", "files", "icons", "tempfiles", "images", "layouts"})
      QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(name))).isDir(), name);
  }

  // The kept numbers lie far outside any screen, in position and in size. The window has to come
  // up no larger than the screen and where it can still be reached.
  void aKeptPlacementFromADamagedFileStaysOnScreenAndSmall() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    std::filesystem::path folder = FolderOf(dir);
    // Binary mode keeps the line ends exactly as written, on each platform.
    std::ofstream(folder / "roomvale.ini", std::ios::binary)
        << "[All]\r\nLeft= -99999\r\nTop= 5000\r\nWidth= 99999\r\nHeight= 99999\r\n";
    MainWindow window(folder);
    window.show();
    QCoreApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The larger of the two is the limit, because on a test screen narrower than 890 pixels the
    // default window width is still allowed.
    QVERIFY2(window.frameGeometry().width() <= qMax(screen.width(), 890), "no frame beyond the screens");
    QVERIFY2(window.frameGeometry().height() <= qMax(screen.height(), 720), "no frame beyond the screens");
    // Asks that a strip of 50 by 10 pixels at the frame's top left corner touches the screen. A
    // check of the whole frame would also pass with nothing but a far edge showing.
    QVERIFY(screen.intersects(QRect(window.frameGeometry().topLeft(), QSize(50, 10))));
  }

  // Compares the built widgets with the button tables entry by entry, then checks the layout of
  // the two rows and the drawing modes' exclusive group.
  void toolbarsHoldEveryButtonWithItsKind() {
    MainWindow window(FolderOf(dir_));
    int buttons = 0;
    for (auto row : {editor::FirstToolbarRow(), editor::SecondToolbarRow()})
      for (const editor::ToolbarButton& b : row) {
        if (b.Kind == editor::ButtonKind::Separator) continue;
        ++buttons;
        QToolButton* button = window.ToolButton(b.Command);
        QVERIFY2(button != nullptr, b.Caption);
        QCOMPARE(button->text(), QString::fromLatin1(b.Caption));
        QCOMPARE(button->toolTip(), QString::fromLatin1(b.ToolTip));
        QVERIFY(!button->icon().pixmap(24, 24).isNull());
        // Both directions are checked: a drop-down button has the split arrow, and a button of
        // another kind must not have it.
        QCOMPARE(button->popupMode() == QToolButton::MenuButtonPopup, b.Kind == editor::ButtonKind::DropDown);
        QCOMPARE(button->isCheckable(), b.Kind == editor::ButtonKind::Check || b.Kind == editor::ButtonKind::Group);
      }
    // The loop visits what the tables list and would not notice an entry missing from them. The
    // fixed total does, so it changes whenever a button is added or removed.
    QCOMPARE(buttons, 31);
    // At the default window size both rows show every button, with no overflow menu.
    window.show();
    QVERIFY(window.Toolbar(0)->sizeHint().width() <= window.ClientArea()->width());
    QVERIFY(window.Toolbar(1)->sizeHint().width() <= window.ClientArea()->width());
    // The rows are 60 pixels apart: the first ends above 60 and the second above 120, which is
    // where the canvas starts.
    QCOMPARE(window.Toolbar(1)->y(), 60);
    QVERIFY(window.Toolbar(0)->geometry().bottom() < 60);
    QVERIFY(window.Toolbar(1)->geometry().bottom() < 120);
    QCOMPARE(window.StatusPart(0)->text(), QString());
    QCOMPARE(window.StatusPart(1)->text(), QStringLiteral("Welcome to Roomvale!"));
    QCOMPARE(window.StatusPart(0)->width(), 200);
    // The font checks need Tahoma itself. Without this file Qt would substitute another family and
    // the comparison would say nothing about the window.
    if (QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
      QCOMPARE(QFontInfo(window.StatusPart(1)->font()).family(), QStringLiteral("Tahoma"));
      QVERIFY(QFontInfo(window.LibraryLabel()->font()).bold());
      QCOMPARE(QFontInfo(window.ContentList()->font()).pointSize(), 10);
    }
    // The drawing modes: exactly one pressed, following DrawMode.
    window.RunCommand(editor::kCmdCircleMode);
    for (int32_t cmd : {editor::kCmdSelectMode, editor::kCmdBoxMode, editor::kCmdCircleMode, editor::kCmdLineMode})
      QCOMPARE(window.ButtonAction(cmd)->isChecked(), cmd == editor::kCmdCircleMode);
    // This time the change comes from a click on the button. Setting and pressed look have to
    // agree whichever way the command arrives.
    QTest::mouseClick(window.ToolButton(editor::kCmdSelectMode), Qt::LeftButton);
    QCOMPARE(window.Settings().DrawMode, 0);
    QVERIFY(window.ButtonAction(editor::kCmdSelectMode)->isChecked());
    QVERIFY(!window.ButtonAction(editor::kCmdCircleMode)->isChecked());
  }

  // The button is split: its main part runs the command and the arrow opens the menu. The check
  // mark has to follow without the menu being opened.
  void pressingSettingsTogglesGridLinesAndItsCheckMark() {
    MainWindow window(FolderOf(dir_));
    window.show();
    QAction* gridLines = nullptr;
    for (QAction* a : window.Menu(MenuId::Settings)->actions())
      if (a->text() == QStringLiteral("Grid Lines")) gridLines = a;
    QVERIFY(gridLines != nullptr);
    // The test relies on grid lines being off at the start, so an earlier test must not leave them
    // on in the shared folder's settings.
    QCOMPARE(window.Settings().GridLines, 0);
    QVERIFY(!gridLines->isChecked());
    QToolButton* settings = window.ToolButton(editor::kCmdSettings);
    // The button itself, not its arrow on the right.
    QTest::mouseClick(settings, Qt::LeftButton, {}, QPoint(8, settings->height() / 2));
    QCOMPARE(window.Settings().GridLines, 1);
    QVERIFY(gridLines->isChecked());
    QTest::mouseClick(settings, Qt::LeftButton, {}, QPoint(8, settings->height() / 2));
    QCOMPARE(window.Settings().GridLines, 0);
    QVERIFY(!gridLines->isChecked());
  }

  // SF 20 is full size, so the percentage is SF times 5: 4 gives 20% and 60 gives 300%. SF 25
  // would be 125%, for which the menu has no entry, so nothing may be checked.
  void zoomMenuChecksTheEntryOfSF_data() {
    QTest::addColumn<int>("sf");
    QTest::addColumn<QString>("checked");
    QTest::newRow("20%") << 4 << "20%";
    QTest::newRow("50%") << 10 << "50%";
    QTest::newRow("100%") << 20 << "100%";
    QTest::newRow("200%") << 40 << "200%";
    QTest::newRow("300%") << 60 << "300%";
    QTest::newRow("SF 25") << 25 << "";
  }
  void zoomMenuChecksTheEntryOfSF() {
    QFETCH(int, sf);
    QFETCH(QString, checked);
    // The temporary byte array behind constData() lives until the end of this statement, which
    // covers the call.
    WriteIni(dir_, QStringLiteral("[All]\r\nSF= %1\r\n").arg(sf).toLatin1().constData());
    MainWindow window(FolderOf(dir_));
    QCOMPARE(window.Settings().SF, sf);
    QStringList checkedEntries;
    for (QAction* a : window.Menu(MenuId::Zoom)->actions())
      if (a->isChecked()) checkedEntries << a->text();
    // Compares the whole list of checked entries, so a second check mark left standing fails as
    // surely as a missing one.
    QCOMPARE(checkedEntries, checked.isEmpty() ? QStringList{} : QStringList{checked});
  }

  // The entries are read while the menu is up, because it is filled from the folder when it is
  // pressed. Files made after the window was built have to appear.
  void layoutMenusListTheLayoutsFolderAtEachPress() {
    MainWindow window(FolderOf(dir_));
    window.show();
    for (int32_t command : {editor::kCmdOpen, editor::kCmdImport}) {
      QToolButton* button = window.ToolButton(command);
      QMenu* menu = button->menu();
      const QStringList texts = TextsOfShownMenu(menu, [button] { button->showMenu(); });
      // Holds only while the shared layouts folder is empty, so a test that saves a layout there
      // has to come later than this one.
      QCOMPARE(texts, QStringList{QStringLiteral("No layout files found!")});
    }
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The folder exists because the window made it.
    QFile(dir_.filePath(QStringLiteral("layouts/kitchen.dat"))).open(QIODevice::WriteOnly);
    QFile(dir_.filePath(QStringLiteral("layouts/bath.dat"))).open(QIODevice::WriteOnly);
    QToolButton* open = window.ToolButton(editor::kCmdOpen);
    const QStringList texts = TextsOfShownMenu(open->menu(), [open] { open->showMenu(); });
    // The names come sorted and without their extension: bath stands first although it was created
    // second.
    QCOMPARE(texts, (QStringList{QStringLiteral("bath"), QStringLiteral("kitchen")}));

    // A name with "&" shows as it is (a menu takes a lone "&" for a mnemonic) and opens its file.
    const QString named = dir_.filePath(QStringLiteral("layouts/Tom & Jerry.dat"));
    {
      QFile file(named);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(320, '\0'));  // a layout of no items
    }
    // Found while the menu is open and triggered after it has closed, so the entries have to
    // outlive the closing and last until the menu is filled again.
    QAction* entry = nullptr;
    QTimer::singleShot(0, open->menu(), [&] {
      for (QAction* a : open->menu()->actions())
        if (a->text().contains(QStringLiteral("Jerry"))) entry = a;
      open->menu()->close();
    });
    open->showMenu();
    QVERIFY(entry != nullptr);
    // iconText() is the text with its mnemonic marks taken out. An entry written as "Tom && Jerry"
    // gives "Tom & Jerry", while a lone "&" would have vanished.
    QCOMPARE(entry->iconText(), QStringLiteral("Tom & Jerry"));
    entry->trigger();
    QCOMPARE(QString::fromStdString(window.State().Document.FileName), named);
  }

  // The canvas starts 5 pixels from the left. The library column pushes it 105 further and the
  // content list 205, so both together give 5 + 105 + 205 = 315.
  void canvasFollowsThePanelSwitches_data() {
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("x");
    QTest::newRow("both") << 1 << 1 << 315;
    QTest::newRow("library") << 1 << 0 << 110;
    QTest::newRow("list") << 0 << 1 << 210;
    QTest::newRow("neither") << 0 << 0 << 5;
  }
  void canvasFollowsThePanelSwitches() {
    QFETCH(int, library);
    QFETCH(int, list);
    QFETCH(int, x);
    MainWindow window(FolderOf(dir_));
    window.show();
    // These commands toggle, so each is sent only where the setting differs from the wanted one.
    // The starting state depends on the settings found in the shared folder.
    if (window.Settings().ShowLibrary != library) window.RunCommand(editor::kCmdShowLibrary);
    if (window.Settings().ShowListView != list) window.RunCommand(editor::kCmdShowContent);
    QCOMPARE(window.CanvasView()->x(), x);
    QCOMPARE(window.CanvasView()->y(), 120);
    QCOMPARE(window.ContentList()->isVisible(), list == 1);
    QCOMPARE(window.CategoryBox()->isVisible(), library == 1);
    QCOMPARE(window.ButtonAction(editor::kCmdShowLibrary)->isChecked(), library == 1);
    for (QSize size : {QSize(1000, 700), QSize(640, 480)}) {
      window.resize(size);
      QCoreApplication::processEvents();
      const QWidget* client = window.ClientArea();
      QCOMPARE(window.CanvasView()->x(), x);
      // QRect::right() is the last pixel inside the rectangle, one less than left plus width,
      // hence the + 1. A margin of 5 pixels stays free on the right.
      QCOMPARE(window.CanvasView()->geometry().right() + 1, client->width() - 5);
      // Of the 145 pixels, 120 lie above the canvas with the toolbars and 25 below it.
      QCOMPARE(window.CanvasView()->height(), client->height() - 145);
    }
  }

  void acceleratorsReachTheirCommands() {
    MainWindow window(FolderOf(dir_));
    window.show();
    window.activateWindow();
    // Shortcuts are delivered to the active window, so keys sent before it is active could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The box is selected because Ctrl+D has to have something to duplicate.
    AddBox(window, "Desk", 1);
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window.State().Document.ItemCount, 2);
    // AddBox did not touch the list, so both rows come from the refill that the command itself
    // brings about.
    QCOMPARE(window.ContentList()->rowCount(), 2);
    QTest::keyClick(&window, Qt::Key_Delete);
    QCOMPARE(window.State().Document.ItemCount, 1);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // A document that was never given a name is saved under its untitled name, without a dialog
    // that would hold up the test.
    QVERIFY(QFileInfo::exists(dir_.filePath(QStringLiteral("layouts/untitled.dat"))));
  }

  // Ctrl+L and F1 on a desktop without a program for text files or web pages: the listing and the
  // help show in read-only windows of the editor. Whether the desktop could is what its opener's exit
  // status says; the test's openers answer at once.
  void listingAndHelpShowInTheEditorWhereTheDesktopCannotOpenThem_data() {
    // The standard commands "false" and "true" serve as openers: they ignore their arguments and
    // exit at once with failure and success.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no opener") << QString() << true;
    QTest::newRow("the opener fails") << QStandardPaths::findExecutable(QStringLiteral("false")) << true;
    QTest::newRow("the opener opens them") << QStandardPaths::findExecutable(QStringLiteral("true")) << false;
  }
  void listingAndHelpShowInTheEditorWhereTheDesktopCannotOpenThem() {
    QFETCH(QString, opener);
    QFETCH(bool, shown);
    MainWindow window(FolderOf(dir_));
    window.Desktop().Opener = opener;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    AddBox(window, "Stühle", 0);
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F1);
    // The openers run as separate processes, and whether the editor shows its own window depends
    // on how they exit. Looking before the count is back at zero could miss a window still to
    // come.
    QTRY_COMPARE(window.Desktop().RunningOpeners(), 0);
    QPlainTextEdit* listing = window.Desktop().TextWindow(QStringLiteral("itemlist.txt"));
    QPlainTextEdit* help = window.Desktop().TextWindow(QStringLiteral("Online Help"));
    QCOMPARE(listing != nullptr, shown);
    QCOMPARE(help != nullptr, shown);
    if (!shown) return;
    QVERIFY(listing->isVisible() && listing->isReadOnly());
    QVERIFY(listing->toPlainText().startsWith(QStringLiteral("Number Items:   1/")));
    // The umlaut shows that the text passes through the listing file and back into the window with
    // its encoding intact.
    QVERIFY(listing->toPlainText().contains(QStringLiteral("\nDesc:\t\tStühle\n")));
    QVERIFY(help->isVisible() && help->isReadOnly());
    QVERIFY(help->toPlainText().contains(QStringLiteral("/sw/roomvale.htm could not be opened")));
    QVERIFY(help->toPlainText().contains(QStringLiteral("\nRoomvale  v1.22\n")));
  }

  // Assistive technology works a toolbar button through its accessible actions: each of them but the
  // arrow's runs the button's command, as a click does, and the pressed look follows the setting.
  void toolbarButtonsRunTheirCommandsThroughTheirAccessibleActions() {
    MainWindow window(FolderOf(dir_));
    window.Desktop().Opener = QStandardPaths::findExecutable(QStringLiteral("true"));  // Help: a browser opens it
    // Stands in for the print dialog and answers as Cancel does, so the printing buttons run their
    // command but print nothing.
    window.PrintDialogOverride = [](QPrinter&) { return false; };
    window.show();
    AddBox(window, "Desk", 1);
    // Running the buttons opens menus and dialogs that would block doAction(). This object has to
    // exist before the loop and live through it, closing them and counting the menus.
    const common::testing::ClosesDialogs closer;
    for (auto row : {editor::FirstToolbarRow(), editor::SecondToolbarRow()})
      for (const editor::ToolbarButton& b : row) {
        if (b.Kind == editor::ButtonKind::Separator) continue;
        QToolButton* button = window.ToolButton(b.Command);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(face->text(QAccessible::Name), QString::fromLatin1(b.Caption));
        QCOMPARE(face->text(QAccessible::Description), QString::fromLatin1(b.ToolTip));
        QAccessibleActionInterface* actions = face->actionInterface();
        const QStringList names = actions->actionNames();
        QCOMPARE(names.first(), QAccessibleActionInterface::pressAction());
        QCOMPARE(names.contains(QAccessibleActionInterface::toggleAction()), button->isCheckable());
        QCOMPARE(names.contains(QAccessibleActionInterface::showMenuAction()), b.Kind == editor::ButtonKind::DropDown);
        for (const QString& name : names) {
          // Moving the focus is an action Qt offers as well, but it runs no command and has
          // nothing to count.
          if (name == QAccessibleActionInterface::setFocusAction()) continue;
          const bool opensTheMenu = name == QAccessibleActionInterface::showMenuAction();
          // A fresh spy for each action counts that action alone. The menu action must trigger
          // nothing and the others exactly once, so a toggle that fired both as a press and as a
          // check change would fail.
          QSignalSpy ran(window.ButtonAction(b.Command), &QAction::triggered);
          const int menusBefore = closer.MenusClosed();
          actions->doAction(name);
          QVERIFY2(ran.count() == (opensTheMenu ? 0 : 1), qPrintable(QString::fromLatin1(b.Caption) + ' ' + name));
          if (opensTheMenu) QCOMPARE(closer.MenusClosed(), menusBefore + 1);
          // The expected look is worked out from the settings after the command has run, so the
          // check holds for toggles and for the mode group alike.
          if (button->isCheckable())
            QVERIFY2(button->isChecked() == editor::IsButtonPressed(window.Settings(), b.Command), b.Caption);
        }
      }
    // Toggle on the Box button chose the box tool, and only its button of the four shows pressed.
    QAccessible::queryAccessibleInterface(window.ToolButton(editor::kCmdBoxMode))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(window.Settings().DrawMode, 2);
    for (int32_t mode : {editor::kCmdSelectMode, editor::kCmdCircleMode, editor::kCmdLineMode})
      QVERIFY(!window.ToolButton(mode)->isChecked());
    QVERIFY(window.ToolButton(editor::kCmdBoxMode)->isChecked());
  }

  void everyControlHasAnAccessibleName() {
    // Both panels are switched on so that their controls are on show when the window is searched.
    WriteIni(dir_, "[All]\r\nShowListView= 1\r\nShowLibrary= 1\r\n");
    MainWindow window(FolderOf(dir_));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Comparing the joined names with an empty string makes a failure print which controls lack a
    // name.
    QCOMPARE(common::testing::UnnamedControls(window).join(", "), QString());
  }

  // Rows run opposite to the items: with three items, row 0 shows item 3 and row 2 shows item 1.
  // Widget rows count from 0, while HighlightedRow() counts from 1.
  void contentListShowsNewestFirstAndItsCheckBoxesFollowSelected() {
    WriteIni(dir_, "[All]\r\nShowListView= 1\r\n");
    MainWindow window(FolderOf(dir_));
    window.show();
    AddBox(window, "one", 0);
    AddBox(window, "two", 1);
    AddBox(window, "three", 0);
    window.FillList();
    editor::ContentListWidget* list = window.ContentList();
    QCOMPARE(list->columnCount(), 3);
    QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Size (Ft)"));
    QCOMPARE(list->columnWidth(0), 90);
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("three"));
    QCOMPARE(list->item(2, 0)->text(), QStringLiteral("one"));
    // 50 units at 20 to the foot are 2.5 feet, or 2' 6", and 25 are 1.25 feet, or 1' 3".
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral(" 2' 6\" x 1' 3\""));
    QVERIFY(list->RowChecked(1));
    QCOMPARE(window.HighlightedRow(), 1);
    // The top row's check box toggles item 3.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CheckBoxRect(0).center());
    QCOMPARE(window.State().Document.Items[3].Selected, 1);
    QVERIFY(list->RowChecked(0));
    // Elsewhere on a row: the item's summary in the status bar.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2, 1)).center());
    QCOMPARE(window.StatusPart(1)->text(), QStringLiteral("one:    2' 6\" x 1' 3\"     ( 30\" x 15\")"));
    // The click on the text moved the highlight but left the item's selection alone, which only
    // the check box changes.
    QCOMPARE(window.State().Document.Items[1].Selected, 0);
    QCOMPARE(window.HighlightedRow(), 3);
    window.RunCommand(editor::kCmdDeleteHighlighted);
    // Highlighted row 3 of 3 is item 1, "one". Once it is gone the others move down a place, so
    // "two" is item 1 and stands in the last row.
    QCOMPARE(window.State().Document.ItemCount, 2);
    QCOMPARE(list->item(1, 0)->text(), QStringLiteral("two"));
    // Refilled with as many rows: the texts and check boxes follow, the top row is highlighted.
    list->selectRow(1);
    common::SetFieldText(window.State().Document.Items[1].Desc, "deux");
    window.State().Document.Items[1].Selected = 0;
    window.State().Document.Items[2].Selected = 1;
    window.FillList();
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->item(1, 0)->text(), QStringLiteral("deux"));
    QVERIFY(!list->RowChecked(1));
    QVERIFY(list->RowChecked(0));
    // The second row was selected before the refill, so a 1 here shows that refilling moves the
    // highlight back to the top even when the number of rows stays the same.
    QCOMPARE(window.HighlightedRow(), 1);
  }

  // The expected point is worked out twice, by the function the window uses and by hand, so a
  // change to that function alone does not pass unnoticed.
  void messageBoxesSitWhereCenterOverMainSays() {
    MainWindow window(FolderOf(dir_));
    window.show();
    window.move(100, 100);
    window.resize(890, 720);
    QCoreApplication::processEvents();
    QPoint seen;
    // Runs inside the message box's own event loop. Clicking No ends that loop and lets
    // ShowMessage return.
    QTimer::singleShot(0, &window, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      seen = box->pos();
      box->button(QMessageBox::No)->click();
    });
    const auto answer = window.ShowMessage("Exit Roomvale", "File has changed.", common::MessageButtons::YesNoCancel,
                                           common::MessageIcon::Question);
    QCOMPARE(answer, common::MessageAnswer::No);
    QCOMPARE(seen, editor::CenterOverMainPoint(window));
    const QRect frame = window.frameGeometry();
    // The box counts as 200 by 200 whatever its real size. A frame of 890 by 720 at (100, 100)
    // gives 100 + 345 = 445 across and 100 + 260 = 360 down.
    QCOMPARE(seen, QPoint(frame.x() + (frame.width() - 200) / 2, frame.y() + (frame.height() - 200) / 2));
  }

  void messageTextIsShownAsWritten() {
    // An item listing whose description looks like markup keeps its lines and its angle brackets.
    MainWindow window(FolderOf(dir_));
    QString shown;
    // Starts at the value that must not come back, so the comparison fails if the label was never
    // found.
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, &window, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // The name is the one Qt gives the text label inside a QMessageBox, which has no accessor
      // for it.
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        format = label->textFormat();
        shown = label->text();
      }
      box->button(QMessageBox::Ok)->click();
    });
    window.ShowMessage("Show Item Properties", "Desc:\t\t<b>Sofa</b>\r\nShape:\t\tBox", common::MessageButtons::Ok,
                       common::MessageIcon::Information);
    QVERIFY(Qt::mightBeRichText(shown));  // what a label left to decide would have drawn as markup
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, QStringLiteral("Desc:\t\t<b>Sofa</b>\r\nShape:\t\tBox"));
  }

  // Checks the box on its own first, then through InputBox(), where the Compact flag has to bring
  // up this same class.
  void compactInputBoxShowsTitleFieldAndButtonsOnly() {
    MainWindow window(FolderOf(dir_));
    common::CompactInputBox box(&window, "Z Values", "Enter Z0:Z", "20:50");
    QCOMPARE(box.width(), 200);
    QCOMPARE(box.Field()->width(), 100);
    QCOMPARE(box.Field()->text(), QStringLiteral("20:50"));
    const auto buttons = box.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    // Both buttons share x and width, so they stand one above the other, to the right of the
    // 100-pixel field.
    for (QPushButton* b : buttons) {
      QCOMPARE(b->x(), 120);
      QCOMPARE(b->width(), 60);
    }
    QVERIFY(box.findChildren<QLabel*>().isEmpty());
    common::InputBoxRequest request;
    request.Title = "Z Values";
    request.DefaultText = "20:50";
    request.Compact = true;
    // If another kind of box came up, the cast would give null and the check would fail. Accepting
    // it makes the text in the field the result of InputBox().
    QTimer::singleShot(0, &window, [] {
      auto* shown = qobject_cast<common::CompactInputBox*>(QApplication::activeModalWidget());
      QVERIFY(shown != nullptr);
      shown->Field()->setText(QStringLiteral("-:80"));
      shown->accept();
    });
    QCOMPARE(window.InputBox(request), std::optional<std::string>("-:80"));
  }

  void printListWritesAPdfWhereThereIsNoPrinter() {
    MainWindow window(FolderOf(dir_));
    // Sixty items are more than one page holds, so the listing has to break onto a second.
    for (int i = 0; i < 60; ++i) AddBox(window, "Chair", 0);
    const QString pdf = dir_.filePath(QStringLiteral("list.pdf"));
    // Takes the place of the dialog and does what a user would choose there, a PDF file as the
    // output. Returning true lets the printing go on.
    window.PrintDialogOverride = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    window.RunCommand(editor::kCmdPrintList);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Counts the page objects in the raw PDF. The line end in the pattern keeps out the page tree,
    // whose type is "/Pages".
    QCOMPARE(file.readAll().count("/Type /Page\n") + 0, qsizetype(2));
    window.PrintDialogOverride = [](QPrinter&) { return false; };
    window.RunCommand(editor::kCmdPrintList);  // cancelled: nothing happens
  }

  void f10OpensTheDebugTraceWindow() {
    MainWindow window(FolderOf(dir_));
    window.show();
    QVERIFY(window.TraceWindow() == nullptr);
    window.RunCommand(editor::kCmdTrace);
    QVERIFY(window.TraceWindow() != nullptr);
    QVERIFY(window.TraceWindow()->isVisible());
    QCOMPARE(window.TraceWindow()->windowTitle(), QStringLiteral("Debug"));
    // An ordinary command is run so that there is something to trace: it refreshes the menus and
    // redraws the layout, and both routines leave their names.
    window.RunCommand(editor::kCmdShowGrid);
    const QString trace = window.TraceWindow()->toPlainText();
    QVERIFY(trace.contains(QStringLiteral("SetMenus")));
    QVERIFY(trace.contains(QStringLiteral("DrawLayout")));
    window.RunCommand(editor::kCmdTrace);
    // Closing only hides the window. The pointer read here is still valid, which would not be so
    // had the window been deleted.
    QVERIFY(!window.TraceWindow()->isVisible());
  }

  void drawingABoxOnTheCanvasAddsItAndPaintsIt() {
    MainWindow window(FolderOf(dir_));
    window.show();
    window.RunCommand(editor::kCmdBoxMode);
    QCOMPARE(window.Canvas()->cursor().shape(), Qt::CrossCursor);
    editor::CanvasWidget* canvas = window.Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(40, 40));
    // Built by hand so that it reads as a drag: no button caused the event, but the left one is
    // held down.
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 90), canvas->mapToGlobal(QPointF(140, 90)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(140, 90));
    const editor::LayoutDocument& doc = window.State().Document;
    QCOMPARE(doc.ItemCount, 1);
    QCOMPARE(doc.Items[1].Shape, int32_t(editor::kShapeBox));
    QCOMPARE(window.State().Document.Dirty, 1);
    QCOMPARE(window.ContentList()->rowCount(), 1);
    // Auto select mode: back to the select tool after drawing.
    QCOMPARE(window.Settings().DrawMode, 0);
    QVERIFY(window.ButtonAction(editor::kCmdSelectMode)->isChecked());
    // The box's outline is on the canvas surface, and what the widget shows is that surface.
    const common::PixelImage& pixels = window.State().Canvas.Canvas->Pixels();
    const QImage shown = canvas->grab(QRect(0, 0, 200, 200)).toImage();
    // (40, 70) lies on the left edge of the box, which starts at x 40, and (90, 70) well inside
    // it. Differing colours mean the outline was drawn.
    QVERIFY(pixels.At(40, 70) != pixels.At(90, 70));
    // The alpha byte is set on both sides, because the two images may fill it differently and only
    // the colour matters.
    QCOMPARE(shown.pixel(40, 70) | 0xFF000000u, pixels.At(40, 70) | 0xFF000000u);

    // Scrolled: the box lands where it is drawn on the canvas, whatever part of it is in view.
    window.CanvasView()->horizontalScrollBar()->setValue(400);
    window.CanvasView()->verticalScrollBar()->setValue(200);
    // The scroll bars move the view, and the canvas state has to learn of it, as drawing covers
    // the part in view.
    QCOMPARE(window.State().Canvas.ViewOrigin, (editor::CanvasPoint{400, 200}));
    window.RunCommand(editor::kCmdBoxMode);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(447, 236));
    QMouseEvent scrolledMove(QEvent::MouseMove, QPointF(538, 291), canvas->mapToGlobal(QPointF(538, 291)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &scrolledMove);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(538, 291));
    QCOMPARE(doc.ItemCount, 2);
    // Each coordinate goes to the nearest multiple of 20: 447 to 440, 236 to 240, 538 to 540 and
    // 291 to 300. Mouse positions count from the canvas's corner, so the scroll offset is not
    // added.
    QCOMPARE((editor::ItemRect{doc.Items[2].X1, doc.Items[2].Y1, doc.Items[2].X2, doc.Items[2].Y2}),
             (editor::ItemRect{440, 240, 540, 300}));  // snapped to the 20-pixel grid
  }

  void theLibraryColumnShowsTheStarterLibraryAndAddsPictures() {
    MainWindow window(FolderOf(dir_));
    window.show();
    // The window put this file into the folder itself, as the test supplies no library.
    QVERIFY(QFileInfo::exists(dir_.filePath(QStringLiteral("files/library.txt"))));
    QComboBox* box = window.CategoryBox();
    QVERIFY(box->count() > 1);
    QCOMPARE(box->itemText(0), QStringLiteral("All"));
    QCOMPARE(box->currentIndex(), 0);  // LastCat 1
    // Changes the box as a user's choice would, and the state and the panel's contents have to
    // follow from its signal.
    box->setCurrentIndex(1);
    QCOMPARE(window.State().Categories.Selected, 1);
    QVERIFY(!window.LibraryPanel()->Layout().Members.empty());
    // A double click on the first picture puts it into the layout.
    QWidget* surface = window.LibraryPanel()->viewport();
    QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(window.State().Document.ItemCount, 1);
    QCOMPARE(window.State().Document.Dirty, 1);
    QCOMPARE(window.ContentList()->rowCount(), 1);
    // Ctrl+K opens the search field over the label; what is typed narrows the panel.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    editor::LibrarySearchField* search = window.LibrarySearch();
    QVERIFY(search->isVisible());
    QVERIFY(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("toilet"));
    QCOMPARE(window.State().LibrarySearch, std::string("toilet"));
    QCOMPARE(window.LibraryPanel()->Layout().Members.size(), std::size_t(1));
    // Escape ends the search as well as hiding the field: the text is cleared and the panel shows
    // more than the one match again.
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(!search->isVisible());
    QVERIFY(window.State().LibrarySearch.empty());
    QVERIFY(window.LibraryPanel()->Layout().Members.size() > 1);
    window.close();
    common::IniProfile p = common::ReadIniProfile(FolderOf(dir_) / "roomvale.ini");
    // The file counts categories from 1 and the box from 0, so the entry at index 1 is kept as 2.
    QCOMPARE(common::GetProfileString(p, "All", "LastCat", ""), std::string("2"));
  }

  // A picture dropped on the canvas joins the layout with its corner at the drop point, snapped to
  // the grid; a drop that carries no library entry of this editor is refused.
  void aLibraryPictureDroppedOnTheCanvasStandsWhereItIsDropped() {
    QTemporaryDir dir;  // a folder of its own: no session of an earlier test comes back
    QDir::setCurrent(dir.path());
    // Fixes the scale and the grid that the coordinates below depend on, with the category set to
    // the one that lists everything.
    WriteIni(dir, "[All]\r\nPPC= 20\r\nSF= 20\r\nFPC= 1\r\nLastCat= 1\r\n");
    MainWindow window(FolderOf(dir));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const editor::ImageLibrary& library = window.State().Library;
    const int32_t entry = window.LibraryPanel()->Layout().Members.at(0);
    QWidget* canvas = window.findChild<editor::CanvasWidget*>();
    QVERIFY(canvas != nullptr);
    // Sends the enter and the drop event as a drag does, and reports success only if the canvas
    // accepted both.
    auto drop = [&](QMimeData* data, QPoint at, Qt::KeyboardModifiers modifiers) {
      QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, modifiers);
      QApplication::sendEvent(canvas, &enter);
      QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, modifiers);
      QApplication::sendEvent(canvas, &dropped);
      return enter.isAccepted() && dropped.isAccepted();
    };
    // No QDrag takes over the data here, so the test owns it and can use it for both drops.
    std::unique_ptr<QMimeData> ours(editor::LibraryEntryMimeData(entry));
    QVERIFY(drop(ours.get(), QPoint(327, 133), Qt::NoModifier));
    QCOMPARE(window.State().Document.ItemCount, 1);
    const editor::LayoutItem& item = window.State().Document.Items[1];
    QCOMPARE(common::FieldText(item.Desc), library.Entries[static_cast<std::size_t>(entry)].Desc);
    // The nearest grid points are 320 for 327 and 140 for 133. The second drop, with Ctrl held,
    // skips the snapping and keeps 327 and 133.
    QCOMPARE((std::array{item.X1, item.Y1}), (std::array{320, 140}));
    QCOMPARE(window.State().Document.Dirty, 1);
    QVERIFY(drop(ours.get(), QPoint(327, 133), Qt::ControlModifier));
    QCOMPARE((std::array{window.State().Document.Items[2].X1, window.State().Document.Items[2].Y1}),
             (std::array{327, 133}));
    // The text could pass for an entry number. It has to be refused all the same, since the kind
    // of data decides and not what it says.
    QMimeData text;
    text.setText(QStringLiteral("1"));
    QVERIFY(!drop(&text, QPoint(100, 100), Qt::NoModifier));
    QCOMPARE(window.State().Document.ItemCount, 2);
  }

  void doubleClickingAListRowOpensItsPropertiesDialog() {
    WriteIni(dir_, "[All]\r\nShowListView= 1\r\n");
    MainWindow window(FolderOf(dir_));
    window.show();
    AddBox(window, "one", 0);
    AddBox(window, "two", 0);
    window.FillList();
    editor::ContentListWidget* list = window.ContentList();
    QString title;
    // Queued before the double click, which does not return until the dialog has closed. Rejecting
    // it leaves the item as it was.
    QTimer::singleShot(0, &window, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog != nullptr);
      title = dialog->windowTitle();
      static_cast<QDialog*>(dialog)->reject();
    });
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 1)).center());
    QCOMPARE(title, QStringLiteral("Edit Layout Item"));
  }

  // The sizes are one, two and three times the 24 pixels of a toolbar icon, as on screens with a
  // higher scale. The width check shows that the icon really comes out at the size asked for.
  void iconsRenderAtEveryScale() {
    for (const char* name : editor::ToolbarIconNames()) {
      const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name)));
      for (int size : {24, 48, 72}) {
        const QImage image = icon.pixmap(size, size).toImage();
        QVERIFY2(!image.isNull() && image.width() == size, name);
      }
    }
    QVERIFY(!QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(64, 64).isNull());
  }

  // The selection's part of the status bar appears with its first text; View > Units turns the read-outs
  // and the content list's headings to metric; M takes the measuring tool.
  void unitsAreaAndTheMeasuringTool() {
    QTemporaryDir dir;  // no session of the other tests
    QDir::setCurrent(dir.path());
    WriteIni(dir, "[All]\r\nShowListView= 1\r\n");
    MainWindow window(FolderOf(dir));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.StatusPart(2)->isVisible());
    AddBox(window, "rug", 0);  // 2' 6" x 1' 3"
    window.RunCommand(editor::kCmdSelectAll);
    QVERIFY(window.StatusPart(2)->isVisible());
    // 2.5 by 1.25 feet is 3.125 square feet, shown with one decimal. In metric that is about 0.290
    // square metres, shown as 0.29.
    QCOMPARE(window.StatusPart(2)->text(), QStringLiteral("Area: 3.1 sq ft"));
    QCOMPARE(window.StatusPart(0)->width(), 200);

    QMenu* units = nullptr;
    // The Units submenu has no MenuId, so it is looked up by its text through the menu bar.
    for (QAction* top : window.menuBar()->actions())
      if (top->text() == QStringLiteral("&View"))
        for (QAction* a : top->menu()->actions())
          if (a->menu() != nullptr && a->text() == QStringLiteral("Units")) units = a->menu();
    QVERIFY(units != nullptr);
    QCOMPARE(units->actions().size(), 2);
    QAction* feet = units->actions()[0];
    QAction* metric = units->actions()[1];
    QCOMPARE(metric->text(), QStringLiteral("Metres and Centimetres"));
    QVERIFY(feet->isCheckable() && feet->isChecked() && !metric->isChecked());
    metric->trigger();
    // The two entries exclude each other, so choosing one has to clear the other.
    QVERIFY(metric->isChecked() && !feet->isChecked());
    QCOMPARE(window.StatusPart(2)->text(), QString::fromUtf8("Area: 0.29 m\u00b2"));
    editor::ContentListWidget* list = window.ContentList();
    QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Size (m)"));
    QCOMPARE(list->horizontalHeaderItem(2)->text(), QStringLiteral("Size (cm)"));
    // 2.5 feet are 0.762 m and 1.25 feet 0.381 m. The item's own numbers stay as they are and only
    // the read-out changes.
    QCOMPARE(list->item(0, 1)->text(), QStringLiteral("0.76 m x 0.38 m"));
    window.RunCommand(editor::kCmdUnselectAll);
    QVERIFY(!window.StatusPart(2)->isVisible());

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_M);
    QCOMPARE(window.Settings().DrawMode, int32_t{editor::kModeMeasure});
    QVERIFY(window.MenuBarAction(editor::kCmdMeasureMode)->isChecked());
    QVERIFY(!window.MenuBarAction(editor::kCmdSelectMode)->isChecked());
    // Measuring is a drawing mode like the others, so taking it releases the select button on the
    // toolbar too.
    QVERIFY(!window.ButtonAction(editor::kCmdSelectMode)->isChecked());
    // A text field takes its M as a letter.
    window.RunCommand(editor::kCmdSelectMode);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    editor::LibrarySearchField* search = window.LibrarySearch();
    QVERIFY(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("mirror"));
    QCOMPARE(window.State().LibrarySearch, std::string("mirror"));
    // The M of "mirror" would have switched to measuring had the window's key taken it before the
    // field.
    QCOMPARE(window.Settings().DrawMode, int32_t{editor::kModeSelect});
  }

 private:
  // Lives as long as the test object, across all its tests, and removes the folder with everything
  // in it at the end.
  QTemporaryDir dir_;
};

// Supplies main() with the QApplication that widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
