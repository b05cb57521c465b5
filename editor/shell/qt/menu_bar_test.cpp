// The main window's menu bar: every command of the toolbars, their arrows' menus, the canvas and
// content-list menus and the keys is in it with its keys; its check marks follow the toolbar's; each
// key is bound once; and the window keeps the client area a kept size gives.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "common/ini_profile.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/commands.h"
#include "editor/shell/history_commands.h"
#include "editor/shell/qt/library_panel.h"
#include "editor/shell/qt/main_window.h"

using editor::MainWindow;

namespace {

std::filesystem::path FolderOf(const QTemporaryDir& dir) { return dir.path().toStdString(); }

// Every action of menu and its submenus that sends a command, with the titles that lead to it.
void CollectEntries(QMenu* menu, const QString& path, QList<QPair<QString, QAction*>>& out) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (QMenu* sub = action->menu()) {
      CollectEntries(sub, path + '/' + sub->title(), out);
      continue;
    }
    out.append({path + '/' + action->text(), action});
  }
}

QList<QPair<QString, QAction*>> MenuBarEntries(MainWindow& window) {
  QList<QPair<QString, QAction*>> entries;
  for (QAction* top : window.menuBar()->actions())
    if (top->menu() != nullptr) CollectEntries(top->menu(), top->menu()->title(), entries);
  return entries;
}

// The menu-bar entry that carries out command (itself or a number of the same action), or null.
QAction* EntryFor(MainWindow& window, int32_t command) {
  for (const auto& [path, action] : MenuBarEntries(window))
    if (action->data().isValid() && editor::SameAction(action->data().toInt(), command)) return action;
  return nullptr;
}

QList<QKeySequence> KeysOf(int32_t command) {
  QList<QKeySequence> keys;
  for (const std::string& key : editor::AcceleratorKeys(command)) keys << QKeySequence(QString::fromStdString(key));
  return keys;
}

// Every command a button, an arrow's menu, a context menu or a key sends.
std::vector<std::pair<int32_t, QString>> CommandsOfTheTables() {
  std::vector<std::pair<int32_t, QString>> commands;
  for (auto row : {editor::FirstToolbarRow(), editor::SecondToolbarRow()})
    for (const editor::ToolbarButton& b : row)
      if (b.Command != 0) commands.emplace_back(b.Command, QString::fromLatin1(b.Caption));
  for (auto menu : {editor::SettingsMenu(), editor::ZoomMenu(), editor::HelpMenu(), editor::CanvasMenu(),
                    editor::ContentListMenu()})
    for (const editor::MenuEntry& e : menu)
      if (e.Command != 0) commands.emplace_back(e.Command, QString::fromLatin1(e.Text));
  for (auto table : {editor::AcceleratorTable(), editor::AddedAccelerators()})
    for (const editor::Accelerator& a : table) commands.emplace_back(a.Command, QString::fromLatin1(a.Key));
  return commands;
}

// The texts of the entries of menu as it opens.
QStringList TextsOfOpenedMenu(QMenu* menu) {
  QStringList texts;
  QTimer::singleShot(0, menu, [&] {
    for (QAction* a : menu->actions()) texts << a->text();
    menu->close();
  });
  menu->exec(QPoint(0, 0));
  return texts;
}

}  // namespace

class MenuBarTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
  }

  void holdsEveryCommandWithItsKeys() {
    MainWindow window(FolderOf(dir_));
    window.show();
    QStringList titles;
    for (QAction* top : window.menuBar()->actions()) titles << top->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Draw", "&Arrange", "&Tools", "&Help"}));
    for (const auto& [command, name] : CommandsOfTheTables()) {
      QAction* entry = EntryFor(window, command);
      QVERIFY2(entry != nullptr, qPrintable(name));
      // Greyed only where there is nothing to undo or redo.
      QVERIFY2(entry->isEnabled() == editor::HistoryCommandEnabled(window.State(), command), qPrintable(name));
      // The entry shows every key of its action, and what it shows is the key that works.
      QCOMPARE(entry->shortcuts(), KeysOf(entry->data().toInt()));
      QCOMPARE(KeysOf(entry->data().toInt()), KeysOf(command));
    }
    // The arrows' lists of layouts are submenus of File, rebuilt from the folder each time.
    QMenu* file = window.menuBar()->actions().front()->menu();
    QMenu* openList = nullptr;
    QMenu* importList = nullptr;
    for (QAction* a : file->actions()) {
      if (a->menu() && a->text() == QStringLiteral("Open Layout")) openList = a->menu();
      if (a->menu() && a->text() == QStringLiteral("Import Layout")) importList = a->menu();
    }
    QVERIFY(openList != nullptr && importList != nullptr);
    QCOMPARE(TextsOfOpenedMenu(openList), QStringList{QStringLiteral("No layout files found!")});
    QFile(dir_.filePath(QStringLiteral("layouts/den.dat"))).open(QIODevice::WriteOnly);
    QCOMPARE(TextsOfOpenedMenu(openList), QStringList{QStringLiteral("den")});
    QCOMPARE(TextsOfOpenedMenu(importList), QStringList{QStringLiteral("den")});
    // An entry runs its command: View > Grid hides the grid and the toolbar's Grid rises with it.
    QAction* grid = window.MenuBarAction(editor::kCmdShowGrid);
    const int32_t before = window.Settings().ShowGrid;
    grid->trigger();
    QCOMPARE(window.Settings().ShowGrid, before ^ 1);
    QCOMPARE(window.ButtonAction(editor::kCmdShowGrid)->isChecked(), window.Settings().ShowGrid != 0);
    QCOMPARE(grid->isChecked(), window.Settings().ShowGrid != 0);
  }

  // The check and group buttons and the menu bar show the same state after each press of either.
  void checkMarksFollowTheToolbar() {
    MainWindow window(FolderOf(dir_));
    window.show();
    std::vector<int32_t> checks;
    for (auto row : {editor::FirstToolbarRow(), editor::SecondToolbarRow()})
      for (const editor::ToolbarButton& b : row)
        if (b.Kind == editor::ButtonKind::Check || b.Kind == editor::ButtonKind::Group) checks.push_back(b.Command);
    QCOMPARE(checks.size(), std::size_t(11));
    auto agree = [&](const char* after) {
      for (int32_t c : checks) {
        QAction* entry = window.MenuBarAction(c);
        QVERIFY2(entry != nullptr && entry->isCheckable(), after);
        QVERIFY2(entry->isChecked() == window.ButtonAction(c)->isChecked(),
                 qPrintable(QStringLiteral("%1 after %2").arg(entry->text(), QString::fromLatin1(after))));
        QVERIFY2(entry->isChecked() == editor::IsButtonPressed(window.Settings(), c), after);
      }
    };
    agree("start");
    for (int32_t c : checks) {
      QTest::mouseClick(window.ToolButton(c), Qt::LeftButton);
      agree("a button");
      window.MenuBarAction(c)->trigger();
      agree("a menu entry");
    }
    // The Settings submenu's "Show Ruler" and "Snap To Grid" share their settings with the buttons.
    window.RunCommand(editor::kCmdShowRulerMenu);
    agree("Show Ruler");
    window.RunCommand(editor::kCmdSnapToGrid);
    agree("Snap To Grid");
    // The zoom levels under View > Zoom: exactly the entry of SF.
    window.RunCommand(editor::kCmdZoom200);
    QStringList zoomChecked;
    for (const auto& [path, action] : MenuBarEntries(window))
      if (path.startsWith(QStringLiteral("&View/Zoom/")) && action->isChecked()) zoomChecked << action->text();
    QCOMPARE(zoomChecked, QStringList{QStringLiteral("200%")});
  }

  // A key bound twice would fire neither binding (Qt calls it ambiguous) or both.
  void everyKeyIsBoundOnce() {
    MainWindow window(FolderOf(dir_));
    window.show();
    QMap<QString, int> bound;
    for (QAction* action : window.findChildren<QAction*>())
      for (const QKeySequence& key : action->shortcuts()) ++bound[key.toString()];
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) ++bound[shortcut->key().toString()];
    for (auto it = bound.cbegin(); it != bound.cend(); ++it) QVERIFY2(it.value() == 1, qPrintable(it.key()));
    for (auto table : {editor::AcceleratorTable(), editor::AddedAccelerators()})
      for (const editor::Accelerator& a : table)
        QVERIFY2(bound.contains(QKeySequence(QString::fromLatin1(a.Key)).toString()), a.Key);
    // Keys work once through the menu bar: Ctrl+D duplicates one box into two, not three.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.RunCommand(editor::kCmdBoxMode);
    editor::LayoutDocument& doc = window.State().Document;
    editor::LayoutItem box;
    box.Shape = editor::kShapeBox;
    box.X2 = 40;
    box.Y2 = 40;
    box.ScaleFactor = 20;
    box.Selected = 1;
    doc.Items.resize(2);
    doc.Items[1] = box;
    doc.ItemCount = 1;
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(doc.ItemCount, 2);
    // Ctrl+K, bound to Tools > Search Library, opens the field; the panel's menu holds the same entry.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(window.LibrarySearch()->isVisible());
    QVERIFY(window.LibraryPanel()->actions().contains(window.MenuBarAction(editor::kCmdSearchLibrary)));
  }

  // Edit > Undo and Redo name the step they take and are greyed without one; the keys take it, and
  // Ctrl+Z undoes only once "Ctrl+Z Undoes Any Change" is checked (the Remove button still removes).
  void undoAndRedoNameTheirStep() {
    MainWindow window(FolderOf(dir_));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAction* undo = window.MenuBarAction(editor::kCmdUndo);
    QAction* redo = window.MenuBarAction(editor::kCmdRedo);
    QVERIFY(undo != nullptr && redo != nullptr);
    QCOMPARE(undo->text(), QStringLiteral("Undo"));
    QVERIFY(!undo->isEnabled());
    editor::LayoutDocument& doc = window.State().Document;
    editor::LayoutItem box;
    box.Shape = editor::kShapeBox;
    box.X2 = box.Y2 = 40;
    box.ScaleFactor = 20;
    box.Selected = 1;
    doc.Items.resize(2);
    doc.Items[1] = box;
    doc.ItemCount = 1;
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);  // rotate
    QCOMPARE(doc.Items[1].Theta, 45);
    QCOMPARE(undo->text(), QStringLiteral("Undo Rotate"));
    QVERIFY(undo->isEnabled());
    QTest::keyClick(&window, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(doc.Items[1].Theta, 0);
    QCOMPARE(redo->text(), QStringLiteral("Redo Rotate"));
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(doc.Items[1].Theta, 45);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing more to redo
    QCOMPARE(doc.Items[1].Theta, 45);

    // Classic Ctrl+Z removes the last added item; Undo brings it back.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.ItemCount, 0);
    QCOMPARE(undo->text(), QStringLiteral("Undo Remove Last Added"));
    undo->trigger();
    QCOMPARE(doc.ItemCount, 1);
    QAction* standard = window.MenuBarAction(editor::kCmdStandardUndo);
    QVERIFY(standard != nullptr && standard->isCheckable() && !standard->isChecked());
    standard->trigger();
    QVERIFY(standard->isChecked());
    QCOMPARE(window.Settings().StandardUndo, 1);
    QCOMPARE(undo->shortcuts().value(0), QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(!window.MenuBarAction(editor::kCmdRemove)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.ItemCount, 1);
    QCOMPARE(doc.Items[1].Theta, 0);
    QTest::mouseClick(window.ToolButton(editor::kCmdRemove), Qt::LeftButton);
    QCOMPARE(doc.ItemCount, 0);
    standard->trigger();
    QCOMPARE(window.MenuBarAction(editor::kCmdRemove)->shortcuts(),
             QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});

    // Edit > History lists the steps, newest first; choosing one goes back to it.
    QMenu* history = nullptr;
    for (QAction* a : window.menuBar()->actions()[1]->menu()->actions())
      if (a->menu() && a->text() == QStringLiteral("History")) history = a->menu();
    QVERIFY(history != nullptr);
    const QStringList steps = TextsOfOpenedMenu(history);
    QCOMPARE(steps.front(), QStringLiteral("Remove Last Added"));
    QCOMPARE(steps.back(), QStringLiteral("Start"));
    history->actions().back()->trigger();
    QCOMPARE(doc.ItemCount, 1);
    QCOMPARE(doc.Items[1].Theta, 0);
  }

  // The menu bar lies above the client area: a kept size gives the client area it gave without it
  // (the window is taller by the menu bar), and the size written back is the size read.
  void theClientAreaKeepsItsKeptSize() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile ini(dir.filePath(QStringLiteral("roomvale.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[All]\r\nLeft= 40\r\nTop= 30\r\nWidth= 700\r\nHeight= 560\r\n");
    ini.close();
    {
      MainWindow window(FolderOf(dir));
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      const QRect frame = window.frameGeometry();
      const int margins = frame.height() - window.height();
      const int bar = window.menuBar()->height();
      QVERIFY(bar > 0);
      QCOMPARE(window.menuBar()->geometry().bottom() + 1, window.ClientArea()->y());
      QCOMPARE(frame.height(), 560 + bar);
      QCOMPARE(window.ClientArea()->size(), QSize(700 - (frame.width() - window.width()), 560 - margins));
      QCOMPARE(window.CanvasView()->y(), 120);  // client coordinates, below the toolbars as before
      window.close();
    }
    const common::IniProfile p = common::ReadIniProfile(FolderOf(dir) / "roomvale.ini");
    QCOMPARE(common::GetProfileString(p, "All", "Width", ""), std::string("700"));
    QCOMPARE(common::GetProfileString(p, "All", "Height", ""), std::string("560"));
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
