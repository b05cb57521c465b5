/*
 * Builds the editor's main window and connects its controls to the editor functions, which work on
 * the shared state_ and get the window itself as their port. Menu entries, toolbar buttons and
 * shortcuts all end in RunCommand, which handles two commands itself and passes the rest to
 * DispatchCommand; mouse, list and library events go straight to their own functions. Results come
 * back through the port methods, such as SetMenus, ManagePanels, ResizeWindow and Present, which
 * bring the controls in line with state_. The constructor builds all controls before StartEditor
 * runs, and closeEvent keeps the window's place, finishes the editor and releases the folder lock.
 */
#include "editor/shell/qt/main_window.h"

#include <algorithm>

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "common/qt/accessible_buttons.h"
#include "common/qt/fonts.h"
#include "common/qt/qt_colors.h"
#include "common/qt/ui_translations.h"
#include "common/qt/window_placement.h"
#include "editor/canvas/image_cache.h"
#include "editor/document/content_list.h"
#include "editor/shell/commands.h"
#include "editor/shell/dispatcher.h"
#include "editor/shell/history_commands.h"
#include "editor/shell/panel_geometry.h"
#include "editor/shell/qt/canvas_widget.h"
#include "editor/shell/qt/content_list_widget.h"
#include "editor/shell/qt/item_dialog.h"
#include "editor/shell/qt/library_panel.h"
#include "editor/shell/qt/message_boxes.h"
#include "editor/shell/qt/print_preview.h"
#include "editor/shell/qt/qt_printer_port.h"
#include "editor/shell/qt/qt_surface.h"
#include "editor/shell/qt/update_progress.h"

namespace editor {
namespace {

// In pixels. The bar is placed by hand in ResizeWindow, so a client area 600 high puts its top at
// 600 - 22 = 578.
constexpr int kStatusBarHeight = 22;

// Toolbar buttons as narrow as their caption needs: the platform style's extra side padding goes, so
// both rows fit the default window like the classic flat toolbar.
class CompactToolButtonStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    // The platform's height is kept and only the width replaced. The size passed in is that of the
    // bare content: one 40 wide gives 42, unless the icon size plus 6 is more, so a button with a
    // very short caption still has room for its icon.
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ToolButton) result.setWidth(std::max(size.width() + 2, kToolbarIconSize + 6));
    return result;
  }
};

void Place(QWidget* widget, const PanelRect& r) { widget->setGeometry(r.X, r.Y, r.Width, r.Height); }

}  // namespace

MainWindow::MainWindow(std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), QtUiPort(*this, QUrl(QStringLiteral("qrc:/sounds/camera.wav"))) {
  state_.ProgramFolder = std::move(programFolder);
  state_.ExecutableFolder = QCoreApplication::applicationDirPath().toStdString();
  setWindowTitle(QStringLiteral("Roomvale ") + QString::fromLatin1(kVersionText));
  setWindowIcon(QIcon(QStringLiteral(":/icons/logo.svg")));
  // The toolbars, panels and status bar are children of this plain widget and are placed by
  // coordinates, not by a layout. The menu bar lies outside it, so y = 0 is just below the menu
  // bar.
  client_ = new QWidget(this);
  setCentralWidget(client_);
  resize(800, 600);
  // Message and input boxes over the middle of the window as CenterOverMain says; the colour dialog
  // at (200, 200) of the client area, the file dialogs at (100, 100) of the window.
  Desktop().PlaceDialog = [this](common::DialogKind kind) -> std::optional<QPoint> {
    switch (kind) {
      case common::DialogKind::Message:
      case common::DialogKind::Input: return CenterOverMainPoint(*this);
      case common::DialogKind::Color: return client_->mapToGlobal(QPoint(200, 200));
      case common::DialogKind::File: return mapToGlobal(QPoint(100, 100));
    }
    // Reached by a kind without a case above; an empty result gives no position for it.
    return std::nullopt;
  };
  common::UseCommandButtonAccessibility();
  // The order counts: the toolbar's drop-down buttons take their menus from BuildMenus, the
  // library panel borrows an action of the menu bar, the accelerators look for menu bar entries to
  // bind to, and NameControls reads labels that BuildPanels makes.
  BuildMenus();
  BuildMenuBar();
  BuildToolbars();
  BuildPanels();
  BuildAccelerators();
  NameControls();
  // The canvas and its two grid images, drawn off screen and shown in one step.
  state_.Canvas.Canvas = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  state_.Canvas.MarksImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  state_.Canvas.LinesImage = std::make_unique<QtSurface>(kCanvasSize, kCanvasSize);
  // The image cache gets a plain pointer to a member of the window, so it must not load pictures
  // once the window is gone.
  state_.Canvas.Images.Loader = &pictureLoader_;
  clock_.start();
  // A missing catalogue gets the starter one; one that cannot be written is tried again at the next start.
  (void)InstallStarterLibraryAtStart(state_.ProgramFolder);
  // The lock tells whether another editor already uses this folder. Without the lock the run mark
  // is left alone, here and in closeEvent: the mark belongs to the other editor, and its presence
  // would look like a run that was killed.
  state_.SecondEditor = !LockProgramFolder(state_.ProgramFolder, folderLock_);
  const bool killedBefore = !state_.SecondEditor && MarkRunStarted(state_.ProgramFolder);
  StartEditor(state_, *this);
  HistoryChanged();
  // killedBefore is false in a second editor, so at most one of these two texts is set. The
  // recovery text also needs a document with unsaved changes.
  if (killedBefore && state_.Document.Dirty != 0) SetStatusText(1, std::string(kRecoveredText));
  if (state_.SecondEditor) SetStatusText(1, std::string(kSecondEditorText));
  PrimeAutosave(autosave_, state_, NowMs());
  // On the application, not on one widget: eventFilter has to see the canvas's keys before the
  // canvas does, the resizing of client_, and input to any widget for the autosave's time of last
  // input.
  qApp->installEventFilter(this);
  auto* autosaveTimer = new QTimer(this);
  connect(autosaveTimer, &QTimer::timeout, this, &MainWindow::AutosaveNow);
  autosaveTimer->start(1000);
  PlaceAsKept();
}

MainWindow::~MainWindow() {
  // Taken off first, so that events sent while the members and child widgets are destroyed no
  // longer reach eventFilter.
  qApp->removeEventFilter(this);
  // A normal close has released the lock already; this call covers a window destroyed without one.
  UnlockProgramFolder(folderLock_);
  // The trace window has no parent, so Qt does not delete it along with this window.
  if (traceWindow_) delete traceWindow_.data();
}

void MainWindow::OpenCommandLineLayout(const std::filesystem::path& path) {
  // The namespace is needed here and in the other methods that share a name with a free function:
  // inside the class the method hides the function.
  editor::OpenCommandLineLayout(state_, *this, path);
}

void MainWindow::RunCommand(int32_t command) {
  // During an update DispatchCommand has not returned yet, while the event loop still delivers
  // clicks and keys. A second command would then run inside the first, so it is dropped.
  if (updateProgress_ && updateProgress_->Busy()) return;
  // The window's own commands: the search field is a control of the window, and Exit is its close
  // command, which runs the closing sequence.
  if (command == kCmdSearchLibrary) {
    OpenLibrarySearch();
    return;
  }
  if (command == kCmdExit) {
    close();
    return;
  }
  DispatchCommand(state_, *this, command);
  // A close asked for while the update downloaded (the download was cancelled then) happens now.
  if (closeAfterUpdate_) {
    // Cleared before close(), because the closing sequence can be refused; a flag left set would
    // close the window after the next, unrelated command.
    closeAfterUpdate_ = false;
    close();
  }
}

// --- Building the controls ---------------------------------------------------------------------

QAction* MainWindow::AddCommandEntry(QMenu* menu, int32_t command, const char* text) {
  QAction* action = menu->addAction(common::UiTr(text));
  // SetMenus reads the number back from here for the entries kept in checkableEntries_, which is a
  // plain list without commands.
  action->setData(command);
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  return action;
}

QMenu* MainWindow::BuildMenu(std::span<const MenuEntry> entries) {
  auto* menu = new QMenu(this);
  menu->setFont(common::TahomaFont());
  for (const MenuEntry& e : entries) {
    // Command 0 stands for a separator line.
    if (e.Command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = AddCommandEntry(menu, e.Command, e.Text);
    // The helpers say "not mine" in different ways: a null pointer for toggled settings, 0 for a
    // zoom scale, and a negative number for print scale and units, where 0 is a valid answer.
    if (ToggledSetting(e.Command) != nullptr || ZoomScaleOfCommand(e.Command) != 0 ||
        PrintScaleOfCommand(e.Command) >= 0 || UnitsOfCommand(e.Command) >= 0) {
      action->setCheckable(true);
      // A list and not a map by command, since BuildMenu serves both the pop-up menus and the menu
      // bar's submenus: two actions may carry the same command, and both need their check mark.
      checkableEntries_.push_back(action);
    }
  }
  return menu;
}

void MainWindow::BuildMenus() {
  menus_[MenuId::Settings] = BuildMenu(SettingsMenu());
  menus_[MenuId::Zoom] = BuildMenu(ZoomMenu());
  menus_[MenuId::Help] = BuildMenu(HelpMenu());
  menus_[MenuId::Canvas] = BuildMenu(CanvasMenu());
  menus_[MenuId::ContentList] = BuildMenu(ContentListMenu());
  for (MenuId id : {MenuId::Open, MenuId::Import}) {
    auto* menu = new QMenu(this);
    menu->setFont(common::TahomaFont());
    // Built afresh from the layouts folder each time the arrow opens it.
    const int32_t command = id == MenuId::Open ? kCmdOpen : kCmdImport;
    connect(menu, &QMenu::aboutToShow, this, [this, menu, command] { RebuildLayoutMenu(menu, command); });
    menus_[id] = menu;
  }
}

// Fills the menu bar from its table. An entry is a fixed submenu, a list built when it opens, a
// separator or a command, tested in that order. Where a command has a canvas key, the key is added
// to its text after a tab, which Qt shows in the shortcut column without binding anything.
void MainWindow::BuildMenuBar() {
  QMenuBar* bar = menuBar();
  bar->setFont(common::TahomaFont());
  bar->setAccessibleName(tr("Menu bar"));
  for (const MenuBarMenu& m : MenuBar()) {
    QMenu* menu = bar->addMenu(common::UiTr(m.Title));
    menu->setFont(common::TahomaFont());
    auto* drawModes = new QActionGroup(menu);
    drawModes->setExclusive(true);
    for (const MenuBarEntry& e : m.Entries) {
      // Submenus and listed menus are dealt with before the test for command 0, so their Command
      // value plays no part and they are not taken for separators.
      if (!e.Submenu.empty()) {
        QMenu* submenu = BuildMenu(e.Submenu);
        submenu->setTitle(common::UiTr(e.Text));
        menu->addMenu(submenu);
        continue;
      }
      if (e.Listed == ListedMenu::History) {
        QMenu* submenu = menu->addMenu(common::UiTr(e.Text));
        connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { RebuildHistoryMenu(submenu); });
        continue;
      }
      if (e.Listed != ListedMenu::None) {
        QMenu* submenu = menu->addMenu(common::UiTr(e.Text));
        const int32_t command = e.Listed == ListedMenu::OpenLayouts ? kCmdOpen : kCmdImport;
        connect(submenu, &QMenu::aboutToShow, this, [this, submenu, command] { RebuildLayoutMenu(submenu, command); });
        continue;
      }
      if (e.Command == 0) {
        menu->addSeparator();
        continue;
      }
      const int32_t command = e.Command;
      QAction* action = AddCommandEntry(menu, command, e.Text);
      action->setCheckable(IsCheckCommand(command));
      // The four tools, of which one is checked, as their buttons are.
      if (command == kCmdSelectMode || command == kCmdBoxMode || command == kCmdCircleMode || command == kCmdLineMode)
        drawModes->addAction(action);
      // Only entries that run a command are recorded. MenuBarAction returns null for others, and
      // its callers check for that.
      menuBarActions_[command] = action;
      // The canvas's own keys are shown, not bound: they act only while the canvas has the focus.
      for (const Accelerator& k : CanvasKeys())
        if (k.Command == command)
          action->setText(action->text() + QLatin1Char('\t') +
                          QKeySequence(QString::fromLatin1(k.Key)).toString(QKeySequence::NativeText));
    }
  }
}

void MainWindow::RebuildLayoutMenu(QMenu* menu, int32_t command) {
  // The menu owns the actions added to it, so clear() deletes them together with their
  // connections, and old entries cannot pile up.
  menu->clear();
  const auto& entries = editor::RebuildLayoutMenu(state_, command);
  for (const LayoutMenuEntry& e : entries) {
    // "&&" shows one "&": a lone one would mark a mnemonic and vanish from a name like "Tom & Jerry".
    QString text = QString::fromStdString(e.Text);
    QAction* action = menu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The number is copied for the lambda, which runs long after the loop's reference to the entry
    // has gone.
    const int32_t entryCommand = e.Command;
    connect(action, &QAction::triggered, this, [this, entryCommand] { RunCommand(entryCommand); });
  }
}

// Lists the history steps anew each time the submenu opens, with the current step checked. A click
// also toggles the check mark of the entry itself, but that is gone with the next rebuild.
void MainWindow::RebuildHistoryMenu(QMenu* menu) {
  menu->clear();
  for (const HistoryMenuEntry& e : editor::RebuildHistoryMenu(state_, *this)) {
    QAction* action = menu->addAction(common::UiTr(e.Text));
    action->setCheckable(true);
    action->setChecked(e.Current);
    if (e.Undone) {  // steps that Redo would do again
      QFont font = action->font();
      font.setItalic(true);
      action->setFont(font);
    }
    const int32_t entryCommand = e.Command;
    connect(action, &QAction::triggered, this, [this, entryCommand] { RunCommand(entryCommand); });
  }
}

// Brings the Undo and Redo entries of the menu bar up to date with the history. The entries also
// carry the keys BuildAccelerators bound to them, and Qt does not fire the shortcut of a disabled
// action, so disabling an entry stops its key too.
void MainWindow::HistoryChanged() {
  for (int32_t command : {int32_t{kCmdUndo}, int32_t{kCmdRedo}}) {
    if (QAction* entry = MenuBarAction(command)) {
      entry->setText(QString::fromStdString(HistoryCommandText(state_, command, this)));
      entry->setEnabled(HistoryCommandEnabled(state_, command));
    }
  }
}

// Moves the keys whose meaning depends on the StandardUndo setting to the entry they now belong
// to. It compares each key's command under the current setting with that under the opposite one.
// If a key means A at 0 and B at 1, then at 1 it is taken from A and put first on B. A repeated
// call changes nothing more, so SetMenus can call it at each refresh.
void MainWindow::PlaceSwitchedKeys() {
  EditorSettings other = state_.Settings;
  // Flips 0 to 1 and 1 to 0, in the copy only; the real settings stay as they are.
  other.StandardUndo ^= 1;
  for (const Accelerator& a : AcceleratorTable()) {
    const int32_t now = AcceleratorCommand(state_.Settings, a);
    const int32_t otherwise = AcceleratorCommand(other, a);
    // A key with the same meaning under both settings stays where BuildAccelerators bound it.
    if (now == otherwise) continue;
    QAction* from = MenuBarAction(otherwise);
    QAction* to = MenuBarAction(now);
    // With an entry missing on either side there is nothing to move between, and the key keeps its
    // present binding.
    if (from == nullptr || to == nullptr) continue;
    const QKeySequence key(QString::fromLatin1(a.Key));
    // The key has to leave the old entry: Qt treats a key held by two enabled actions of one
    // window as ambiguous and triggers neither. Other keys of the entry are kept, since
    // setShortcuts replaces the whole list.
    QList<QKeySequence> fromKeys = from->shortcuts();
    fromKeys.removeAll(key);
    from->setShortcuts(fromKeys);
    QList<QKeySequence> toKeys = to->shortcuts();
    if (!toKeys.contains(key)) toKeys.prepend(key);  // shown beside the entry, as it is its key now
    to->setShortcuts(toKeys);
  }
}

// Makes one toolbar row as a child of client_ at height y. It is not docked in the main window, so
// Qt does not stretch it; ResizeWindow sets its width.
QToolBar* MainWindow::BuildToolbarRow(std::span<const ToolbarButton> buttons, int y) {
  auto* bar = new QToolBar(client_);
  bar->setFloatable(false);
  bar->setMovable(false);
  bar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setFont(common::TahomaFont());
  // Flat rows packed like the classic toolbar: the buttons' own padding is the only gap.
  bar->setContentsMargins(0, 0, 0, 0);
  if (bar->layout() != nullptr) bar->layout()->setSpacing(0);
  bar->move(0, y);
  // Buttons of kind Group exclude each other within this row only, as each row has a group of its
  // own.
  auto* drawModes = new QActionGroup(bar);
  drawModes->setExclusive(true);
  for (const ToolbarButton& b : buttons) {
    if (b.Kind == ButtonKind::Separator) {
      auto* gap = new QFrame(bar);
      gap->setFrameShape(QFrame::VLine);
      gap->setFrameShadow(QFrame::Sunken);
      gap->setFixedWidth(kToolbarSeparatorWidth);
      bar->addWidget(gap);
      continue;
    }
    auto* action = new QAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(b.Icon))),
                               common::UiTr(b.Caption), bar);
    action->setToolTip(common::UiTr(b.ToolTip));
    const int32_t command = b.Command;
    action->setData(command);
    if (b.Kind == ButtonKind::Check || b.Kind == ButtonKind::Group) action->setCheckable(true);
    if (b.Kind == ButtonKind::Group) drawModes->addAction(action);
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    buttonActions_[command] = action;
    if (b.Kind == ButtonKind::DropDown) {
      // The button is made by hand to get a split button: its main part runs the command and the
      // arrow at its side opens the menu.
      auto* button = new QToolButton(bar);
      button->setDefaultAction(action);
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button->setIconSize(bar->iconSize());
      button->setPopupMode(QToolButton::MenuButtonPopup);
      // A drop-down command not named here gets the Zoom menu, so a new drop-down button needs a
      // case of its own.
      const MenuId menu = command == kCmdOpen       ? MenuId::Open
                          : command == kCmdImport   ? MenuId::Import
                          : command == kCmdSettings ? MenuId::Settings
                          : command == kCmdHelp     ? MenuId::Help
                                                    : MenuId::Zoom;
      button->setMenu(menus_[menu]);
      bar->addWidget(button);
      // The bar got a finished widget here and not the action, so widgetForAction could not find
      // this button later; ToolButton looks in this map first.
      dropDownButtons_[command] = button;
    } else {
      bar->addAction(action);
    }
  }
  if (compactStyle_ == nullptr) {
    // One style object serves both rows. setStyle does not take ownership, so the window is made
    // its parent and deletes it.
    compactStyle_ = new CompactToolButtonStyle;
    compactStyle_->setParent(this);
  }
  // Done after the loop, because the bar makes the buttons while actions are added. Each button is
  // set by itself, since a style set on the bar would not pass to its children.
  for (QToolButton* button : bar->findChildren<QToolButton*>()) button->setStyle(compactStyle_);
  bar->adjustSize();
  return bar;
}

void MainWindow::BuildToolbars() {
  toolbar1_ = BuildToolbarRow(FirstToolbarRow(), 0);
  toolbar2_ = BuildToolbarRow(SecondToolbarRow(), kSecondToolbarTop);
}

// Makes the list, status bar, library column and canvas view, and connects them. The coordinates
// given here are starting values; ManagePanels and ResizeWindow place most of the panels again
// from PanelGeometry.
void MainWindow::BuildPanels() {
  listLabel_ = new QLabel(tr("Layout Content"), client_);
  listLabel_->setFont(common::TahomaFont(true));
  listLabel_->setGeometry(110, kPanelTop, 150, 15);
  list_ = new ContentListWidget(client_);
  list_->setFont(common::TahomaFont());
  list_->setGeometry(110, 140, 200, 80);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->OnClick = [this](int row, bool onCheckBox) { ContentListClicked(state_, *this, row, onCheckBox); };
  list_->OnActivate = [this] { ContentListActivated(state_, *this); };
  // A scroll area reports this point in the coordinates of its viewport, not of the whole widget,
  // so it is mapped through the viewport. With the widget itself the menu would open too high, by
  // the height of the column header.
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](QPoint p) { ShowContextMenu(MenuId::ContentList, list_->viewport()->mapToGlobal(p)); });

  // A child of client_ and not the main window's own status bar, so it must be placed by hand like
  // the panels.
  statusBar_ = new QStatusBar(client_);
  statusBar_->setSizeGripEnabled(false);
  statusBar_->setFont(common::TahomaFont());
  status_[0] = new QLabel(statusBar_);
  status_[0]->setFixedWidth(200);
  status_[1] = new QLabel(tr("Welcome to Roomvale!"), statusBar_);
  statusBar_->addWidget(status_[0]);
  // The stretch of 1 gives this part all the width that the fixed first part and the selection's
  // part leave.
  statusBar_->addWidget(status_[1], 1);
  // The selection's part (its area, a move's clearance) at the right; shown only while it has a text,
  // so the two parts keep their places until something is selected.
  status_[2] = new QLabel(statusBar_);
  statusBar_->addPermanentWidget(status_[2]);
  status_[2]->hide();

  libraryLabel_ = new QLabel(tr("Library"), client_);
  libraryLabel_->setFont(common::TahomaFont(true));
  libraryLabel_->setGeometry(5, kPanelTop, 100, 15);
  categoryBox_ = new QComboBox(client_);
  categoryBox_->setFont(common::TahomaFont());
  categoryBox_->setEditable(false);
  categoryBox_->setMaxVisibleItems(20);
  categoryBox_->setGeometry(5, 140, 100, 25);
  connect(categoryBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The box also emits this signal when code fills it or changes its index. Before the editor
    // runs, such changes are no choice of the user's and are ignored.
    if (state_.Phase == ShellPhase::Running) CategoryChanged(state_, *this, index);
  });
  libraryPanel_ = new editor::LibraryPanel(client_);
  libraryPanel_->setFont(common::TahomaFont());
  libraryPanel_->setGeometry(5, 175, 100, 80);
  connect(libraryPanel_, &LibraryPanel::surfaceDoubleClicked, this,
          [this](int x, int y) { LibraryDoubleClicked(state_, *this, x, y); });
  OpenListBelow(*categoryBox_);
  // The search field opens over the label row (Ctrl+K, or the panel's context menu).
  librarySearch_ = new LibrarySearchField(client_);
  librarySearch_->setFont(common::TahomaFont());
  librarySearch_->setGeometry(5, 117, 100, 21);
  connect(librarySearch_, &LibrarySearchField::searchChanged, this,
          [this](const QString& text) { LibrarySearchChanged(state_, *this, text.toStdString()); });
  // The panel's right-click menu holds the menu bar's "Search Library", key and all.
  if (QAction* search = MenuBarAction(kCmdSearchLibrary)) libraryPanel_->addAction(search);
  libraryPanel_->setContextMenuPolicy(Qt::ActionsContextMenu);

  canvasView_ = new QScrollArea(client_);
  canvasView_->setFrameShape(QFrame::StyledPanel);
  canvasView_->setFrameShadow(QFrame::Sunken);
  // Made without a parent; setWidget below hands it to the scroll area, which then owns and
  // deletes it.
  canvas_ = new CanvasWidget;
  canvas_->setFont(common::TahomaFont());
  // The canvas takes the focus at a press and for its keys; the view around it is no stop of its own.
  canvas_->setFocusPolicy(Qt::StrongFocus);
  canvasView_->setFocusPolicy(Qt::NoFocus);
  canvas_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(canvas_, &CanvasWidget::mouseMessage, this, [this](const CanvasMouseMessage& message) {
    CanvasMouse(state_, *this, message);
    canvas_->setCursor(CanvasShowsCrossHair(state_.Settings) ? Qt::CrossCursor : Qt::ArrowCursor);
  });
  connect(canvas_, &QWidget::customContextMenuRequested, this,
          [this](QPoint p) { ShowContextMenu(MenuId::Canvas, canvas_->mapToGlobal(p)); });
  AcceptLibraryDrops(*canvas_, [this](int32_t entry, CanvasPoint point, bool ctrl) {
    LibraryDropped(state_, *this, entry, point, ctrl);
  });
  canvasView_->setWidget(canvas_);
  canvasView_->setGeometry(205, 125, 400, 400);
  // Keeps the scroll position in state_. Both the user's scrolling and ScrollCanvasTo arrive here
  // through the bars' signals, so ViewOrigin holds the value the bar accepted, already limited to
  // its range.
  auto followScroll = [this] {
    state_.Canvas.ViewOrigin = {canvasView_->horizontalScrollBar()->value(), canvasView_->verticalScrollBar()->value()};
  };
  connect(canvasView_->horizontalScrollBar(), &QScrollBar::valueChanged, this, followScroll);
  connect(canvasView_->verticalScrollBar(), &QScrollBar::valueChanged, this, followScroll);
}

void MainWindow::NameControls() {
  toolbar1_->setAccessibleName(tr("Toolbar, first row"));
  toolbar2_->setAccessibleName(tr("Toolbar, second row"));
  // The name looked for is the one Qt gives its own button for entries that do not fit the row. It
  // is an internal name, so a bar without such a child is simply passed over.
  for (QToolBar* bar : {toolbar1_, toolbar2_})
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
      more->setAccessibleName(tr("More buttons"));
  list_->setAccessibleName(listLabel_->text());
  list_->horizontalHeader()->setAccessibleName(tr("Layout Content columns"));
  categoryBox_->setAccessibleName(tr("Library category"));
  libraryPanel_->setAccessibleName(libraryLabel_->text());
  // A name the field already has is kept.
  if (librarySearch_->accessibleName().isEmpty()) librarySearch_->setAccessibleName(tr("Search Library"));
  canvasView_->setAccessibleName(tr("Canvas"));
  canvas_->setAccessibleName(tr("Canvas"));
  statusBar_->setAccessibleName(tr("Status bar"));
  // The parts' names are their texts; what each holds is their description.
  status_[0]->setAccessibleDescription(tr("Pointer position"));
  status_[1]->setAccessibleDescription(tr("Messages"));
  status_[2]->setAccessibleDescription(tr("Selection area and clearance"));
}

// Binds the keys by the commands in the tables, without looking at the settings. Where
// StandardUndo gives a key another meaning, PlaceSwitchedKeys moves it when SetMenus runs.
void MainWindow::BuildAccelerators() {
  // Each key is bound once: to the menu bar's entry of its command, or of a command of the same
  // action, which then shows the key; a key whose command has no entry gets a shortcut of its own.
  for (auto table : {AcceleratorTable(), AddedAccelerators()})
    for (const Accelerator& a : table) {
      const QKeySequence key(QString::fromLatin1(a.Key));
      QAction* entry = nullptr;
      // The loop does not stop at the first match: if several entries run the same action, the
      // last one in the map's order gets the key.
      for (const auto& [command, action] : menuBarActions_)
        if (SameAction(command, a.Command)) entry = action;
      if (entry != nullptr) {
        // setShortcuts replaces the list, so the new key is added to those already there. The menu
        // shows the first one, which puts the keys of AcceleratorTable ahead of the added ones.
        QList<QKeySequence> keys = entry->shortcuts();
        keys.push_back(key);
        entry->setShortcuts(keys);
        continue;
      }
      auto* shortcut = new QShortcut(key, this);
      shortcut->setContext(Qt::WindowShortcut);
      const int32_t command = a.Command;
      connect(shortcut, &QShortcut::activated, this, [this, command] { RunCommand(command); });
    }
}

// Opens a pop-up menu at a point of the screen. The id must be one that BuildMenus has filled, as
// the lookup would yield a null pointer for another.
void MainWindow::ShowContextMenu(MenuId id, QPoint globalPos) {
  // Comes before popup(), which returns at once: the chosen command arrives later through
  // RunCommand, which carries no position.
  ContextMenuRequested(state_, globalPos.x(), globalPos.y());
  menus_[id]->popup(globalPos);
}

void MainWindow::AutosaveNow() {
  // The timer keeps firing while a modal dialog runs its own event loop, when a command may be
  // half done. Such ticks are skipped, and the next one is a second away.
  if (state_.Phase != ShellPhase::Running || QApplication::activeModalWidget() != nullptr) return;
  AutosaveTick(autosave_, state_, *this, NowMs(), lastInputMs_);
}

// Finds the button on screen for a command, or null. Drop-down buttons come from their own map,
// and the others are asked of the bar that made them.
QToolButton* MainWindow::ToolButton(int32_t command) const {
  if (auto it = dropDownButtons_.find(command); it != dropDownButtons_.end()) return it->second;
  QAction* action = ButtonAction(command);
  if (action == nullptr) return nullptr;
  for (QToolBar* bar : {toolbar1_, toolbar2_})
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) return button;
  return nullptr;
}

// Uses find, as MenuBarAction and Menu do: the index operator would add an empty entry for an
// unknown command, and SetMenus would then call through its null pointer.
QAction* MainWindow::ButtonAction(int32_t command) const {
  auto it = buttonActions_.find(command);
  return it == buttonActions_.end() ? nullptr : it->second;
}

QAction* MainWindow::MenuBarAction(int32_t command) const {
  auto it = menuBarActions_.find(command);
  return it == menuBarActions_.end() ? nullptr : it->second;
}

void MainWindow::OpenLibrarySearch() {
  // The field belongs to the library column, so a hidden column is shown first. This goes through
  // the command, so the setting changes the same way as from the menu.
  if (state_.Settings.ShowLibrary == 0) RunCommand(kCmdShowLibrary);
  librarySearch_->Open();
}

QMenu* MainWindow::Menu(MenuId id) const {
  auto it = menus_.find(id);
  return it == menus_.end() ? nullptr : it->second;
}

// --- Window events -------------------------------------------------------------------------------

bool MainWindow::CanvasKeyEvent(QKeyEvent* event) {
  // Returning true means the key is used up; false lets it go on to the canvas and the shortcuts.
  // The keypad flag is dropped because it comes with the keypad's arrows, and on macOS with the
  // ordinary ones, which would otherwise fail the modifier test below.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  // Ctrl+Tab and Ctrl+Shift+Tab move the focus on from the canvas, which takes Tab itself.
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && ctrl) {
    // The focus moves at the press alone, or one keystroke would move it twice. The release is
    // used up as well, so the canvas never sees half of the pair.
    if (event->type() == QEvent::KeyPress)
      focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
    return true;
  }
  // Combinations with Alt or Meta are left to the menus and the system.
  if ((modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) != 0) return false;
  CanvasKeyMessage key;
  switch (event->key()) {
    case Qt::Key_Left: key.Key = CanvasKey::Left; break;
    case Qt::Key_Right: key.Key = CanvasKey::Right; break;
    case Qt::Key_Up: key.Key = CanvasKey::Up; break;
    case Qt::Key_Down: key.Key = CanvasKey::Down; break;
    case Qt::Key_Tab: key.Key = modifiers == Qt::NoModifier ? CanvasKey::Tab : CanvasKey::Other; break;
    case Qt::Key_Backtab: key.Key = CanvasKey::BackTab; break;
    case Qt::Key_Escape: key.Key = CanvasKey::Escape; break;
    default: return false;
  }
  // Held back during an update for the same reason as commands in RunCommand. Moving the focus,
  // handled above, still works.
  if (updateProgress_ && updateProgress_->Busy()) return false;
  key.Release = event->type() == QEvent::KeyRelease;
  key.AutoRepeat = event->isAutoRepeat();
  key.Shift = (modifiers & Qt::ShiftModifier) != 0;
  key.Ctrl = ctrl;
  return CanvasKeyboard(state_, *this, key);
}

// Sees the events of all the application's objects before they do. Only keys the canvas used up
// are stopped here; the rest go on after the time of input is noted.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The widget already has its new size when this event is sent, so ResizeWindow can read it. The
  // event is not used up.
  if (watched == client_ && event->type() == QEvent::Resize) ResizeWindow();
  // Caught before the widget's own handling, in which Qt would take Tab to move the focus.
  if (watched == canvas_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      CanvasKeyEvent(static_cast<QKeyEvent*>(event))) {
    // The return below skips the switch that notes the time for other input, so it is noted here.
    lastInputMs_ = NowMs();
    event->accept();
    return true;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel: lastInputMs_ = NowMs(); break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Places the window from the kept settings. It runs in the constructor and again at the first
// show, because the width of the frame is not known until the window is on screen.
void MainWindow::PlaceAsKept() {
  const EditorSettings defaults;
  // The kept size is the frame without the menu bar (see MenuBarHeight).
  const int menuBar = common::MenuBarHeight(*this);
  int width = state_.Settings.Width;
  // A window of the default width grows to show both toolbar rows whole, where the language's
  // captions are longer than the English ones (which fit it); a width the user chose is kept.
  if (width == defaults.Width) {
    // Zero until the window has been shown. The hints are for the inside, so the frame is added:
    // with a default width of 800, a hint of 820 and a frame of 16 the result is 836. A user who
    // picks exactly the default width counts as not having chosen one.
    const int frame = frameGeometry().width() - geometry().width();
    width = std::max({width, toolbar1_->sizeHint().width() + frame, toolbar2_->sizeHint().width() + frame});
  }
  const QSize size = common::SizeWithinScreens(width, state_.Settings.Height + menuBar,
                                               QSize(defaults.Width, defaults.Height + menuBar));
  common::ApplyOuterPlacement(*this, state_.Settings.Left, state_.Settings.Top, size.width(), size.height());
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // At the first show only; a window hidden and shown again stays where the user left it.
  if (!placed_) {
    // Now the frame margins are known: size the outer frame as the settings ask.
    placed_ = true;
    PlaceAsKept();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The editor must be finished once only. Qt may send another close event, for instance when the
  // application quits, and that one is just accepted.
  if (finished_) {
    event->accept();
    return;
  }
  // The dispatcher is inside the update, waiting for its download: stop that first and close once
  // the update has returned (an end signal closes the window this way; the desktop's close button
  // is held back by the modal progress window).
  if (updateProgress_ && updateProgress_->Busy()) {
    updateProgress_->Cancel();
    closeAfterUpdate_ = true;
    event->ignore();
    return;
  }
  // EndWindow sets endingNow_ to skip the request, which could otherwise refuse the close. In both
  // cases the steps below still run.
  if (!endingNow_ && !RequestClose(state_, *this)) {
    event->ignore();
    return;
  }
  // A window that is maximized, say, has no frame worth keeping, so the earlier values stay in the
  // settings for the next start.
  const bool normal = common::HasNormalPlacement(*this);
  if (normal) {
    const QRect frame = frameGeometry();
    state_.Settings.Left = frame.x();
    state_.Settings.Top = frame.y();
    state_.Settings.Width = frame.width();
    // PlaceAsKept adds the menu bar again, so it is taken off here: a frame of 620 with a bar of
    // 20 is kept as 600 and comes back as 620. Without this the window would grow at each start.
    state_.Settings.Height = frame.height() - common::MenuBarHeight(*this);
  }
  std::string error;
  FinishEditor(state_, *this, normal, error);
  // Before the unlock: an editor starting in between would get the lock, still find the mark and
  // take this run for a killed one.
  if (!state_.SecondEditor) MarkRunFinished(state_.ProgramFolder);
  UnlockProgramFolder(folderLock_);
  finished_ = true;
  // It is a top-level window of its own, and left open it would keep the application running after
  // the main window has closed.
  if (traceWindow_) traceWindow_->close();
  event->accept();
}

// --- The view refreshes ------------------------------------------------------------------------

void MainWindow::FillList() {
  // Headings and rows both follow the units in the settings, so they are set together; otherwise a
  // change of units could leave the two disagreeing.
  const auto [first, second] = SizeColumnHeadings(state_.Settings.Units);
  list_->SetSizeHeadings(first, second);
  list_->SetRows(ContentListRows(state_.Document, state_.Settings));
}

// Sets each check mark from the settings. A click toggles a checkable action by itself, whatever
// the command then did, so this puts the mark right. setChecked does not emit triggered, the
// signal the commands hang on, so no command runs from here.
void MainWindow::SetMenus() {
  for (const auto& [command, action] : buttonActions_)
    if (action->isCheckable()) action->setChecked(IsButtonPressed(state_.Settings, command));
  for (QAction* action : checkableEntries_)
    action->setChecked(IsMenuEntryChecked(state_.Settings, action->data().toInt()));
  for (const auto& [command, action] : menuBarActions_)
    if (action->isCheckable()) action->setChecked(IsMenuBarEntryChecked(state_.Settings, command));
  PlaceSwitchedKeys();
  canvas_->setCursor(state_.Settings.DrawMode < 2 ? Qt::ArrowCursor : Qt::CrossCursor);
}

// Shows or hides the panels as the settings say and places what moves when a column appears or
// goes. ResizeWindow uses the same PanelGeometry but also sets the sizes that depend on the
// window.
void MainWindow::ManagePanels() {
  const PanelLayout p = PanelGeometry(client_->width(), client_->height(), state_.Settings.ShowLibrary != 0,
                                      state_.Settings.ShowListView != 0);
  listLabel_->setVisible(p.ContentVisible);
  list_->setVisible(p.ContentVisible);
  libraryLabel_->setVisible(p.LibraryVisible);
  categoryBox_->setVisible(p.LibraryVisible);
  libraryPanel_->setVisible(p.LibraryVisible);
  librarySearch_->SetColumnVisible(p.LibraryVisible);
  Place(listLabel_, p.ContentLabel);
  // Moved without a new size; ResizeWindow sets that.
  list_->move(p.ContentList.X, p.ContentList.Y);
  Place(canvasView_, p.Canvas);
}

void MainWindow::ResizeWindow() {
  if (list_ == nullptr) return;  // still building
  // A resized view gets new scroll ranges, which can cut the position short. It is therefore read
  // first and set again at the end, as far as the new range allows.
  const QPoint scroll(canvasView_->horizontalScrollBar()->value(), canvasView_->verticalScrollBar()->value());
  const int w = client_->width();
  const int h = client_->height();
  const PanelLayout p = PanelGeometry(w, h, state_.Settings.ShowLibrary != 0, state_.Settings.ShowListView != 0);
  Place(list_, p.ContentList);
  Place(libraryPanel_, p.LibraryPanel);
  Place(canvasView_, p.Canvas);
  // The rows are not docked, so they must be told their width. Buttons that no longer fit go
  // behind Qt's extension button.
  toolbar1_->setFixedWidth(w);
  toolbar2_->setFixedWidth(w);
  statusBar_->setGeometry(0, h - kStatusBarHeight, w, kStatusBarHeight);
  canvasView_->horizontalScrollBar()->setValue(scroll.x());
  canvasView_->verticalScrollBar()->setValue(scroll.y());
  client_->update();
}

void MainWindow::Present() {
  // Hands over the address of the surface's pixels, or null while there is no surface. update()
  // merely schedules the painting, so several calls in a row end in one repaint.
  canvas_->SetPixels(state_.Canvas.Canvas ? &state_.Canvas.Canvas->Pixels() : nullptr);
  canvas_->SetBackground(common::ToQColor(state_.Settings.BGColor));
  canvas_->update();
}

// --- The rest of the port ------------------------------------------------------------------------

void MainWindow::SetStatusText(int part, const std::string& text) {
  // Part 0 holds the pointer position, 1 the messages and 2 the selection's text.
  StatusPart(part)->setText(common::UiTr(text));
  if (part == 2) status_[2]->setVisible(!text.empty());
}

common::PrinterPort* MainWindow::BeginPrint(const common::PrintRequest& request) {
  // Passed on before each job, so a change of the override takes effect with the next print. Both
  // kinds of printing share printJob_, which EndPrint or AbortPrint closes.
  printJob_.DialogOverride = PrintDialogOverride;
  return printJob_.Begin(*this, request, state_.ProgramFolder / "tempfiles");
}

void MainWindow::EndPrint() { printJob_.End(); }

PagePrinter* MainWindow::BeginPagePrint(const common::PrintRequest& request) {
  printJob_.DialogOverride = PrintDialogOverride;
  return printJob_.Begin(*this, request, state_.ProgramFolder / "tempfiles");
}

void MainWindow::AbortPrint() { printJob_.Abort(); }

std::optional<int32_t> MainWindow::ShowPrintPreview(const common::PrintRequest& request, int32_t scale,
                                                    const PreviewPainter& paint) {
  return RunPrintPreview(*this, request, state_.ProgramFolder / "tempfiles", scale, paint, PrintPreviewOverride);
}

// The drawing goes to the returned surface between this call and EndVectorFile, both of which use
// the one vectorFile_.
Surface* MainWindow::BeginVectorFile(const VectorFileRequest& request) { return vectorFile_.Begin(request); }

std::optional<std::string> MainWindow::EndVectorFile() { return vectorFile_.End(); }

std::optional<WindowFrame> MainWindow::MainWindowFrame() {
  const QRect frame = frameGeometry();
  return WindowFrame{frame.x(), frame.y(), frame.width(), frame.height()};
}

// The visible part of the canvas, without the view's frame and scroll bars; CanvasControlSize
// includes them.
CanvasExtent MainWindow::CanvasClientSize() const {
  return {canvasView_->viewport()->width(), canvasView_->viewport()->height()};
}

// The result counts from the corner of the visible part, not of the canvas. With the view scrolled
// 100 to the right, a point 30 inside it gives x = 30, while on the canvas it lies at 130.
CanvasPoint MainWindow::CanvasClientPoint(int32_t screenX, int32_t screenY) const {
  const QPoint p = canvasView_->viewport()->mapFromGlobal(QPoint(screenX, screenY));
  return {p.x(), p.y()};
}

CanvasExtent MainWindow::CanvasControlSize() const { return {canvasView_->width(), canvasView_->height()}; }

// Counts from 1, so that 0 can mean that nothing is selected: the top row of the list gives 1. Of
// several selected ranges the first one counts.
int32_t MainWindow::HighlightedRow() const {
  const QList<QTableWidgetSelectionRange> ranges = list_->selectedRanges();
  if (ranges.isEmpty()) return 0;
  return ranges.front().topRow() + 1;
}

int32_t MainWindow::ListRowCount() const { return list_->rowCount(); }

void MainWindow::SetListRowCheck(int32_t row, bool checked) { list_->SetRowChecked(row, checked); }

void MainWindow::FillCategoryBox() { editor::FillCategoryBox(*categoryBox_, state_.Categories); }

void MainWindow::DisplayImages() {
  libraryPanel_->DisplayImages(state_.Library, state_.Categories.Text(), state_.LibrarySearch, state_.ProgramFolder,
                               state_.Settings.Units);
}

bool MainWindow::EditItemProperties(int32_t item) {
  // The dialog gets these two as functions, so it can add a picture or ask for a colour without
  // knowing the window.
  auto addImage = [this](const std::string& name) { return AddImage(state_.Canvas.Images, name); };
  auto selectColor = [this](int32_t color) { return SelectColor(color); };
  return editor::EditItemProperties(this, state_.Document, item, state_.ProgramFolder, addImage, selectColor,
                                    state_.Settings.Units);
}

UpdateProgressPort* MainWindow::UpdateProgress() {
  // Made at the first update and then kept, which is why other methods test the pointer before
  // they ask whether it is busy.
  if (!updateProgress_) updateProgress_ = std::make_unique<UpdateProgressWindow>(this);
  return updateProgress_.get();
}

int32_t MainWindow::SelectColor(int32_t color) {
  // When no colour is chosen the one passed in comes back, so a caller can store the result
  // without a test but cannot tell that case from the same colour chosen again.
  return ChooseColor(color, state_.Settings.CustomColors).value_or(color);
}

// Opens or closes the trace window, which is made at its first opening. Closing just hides it, so
// earlier lines are still there when it is opened again.
void MainWindow::ShowTraceWindow(bool open) {
  if (!open) {
    if (traceWindow_) traceWindow_->close();
    return;
  }
  if (!traceWindow_) {
    traceWindow_ = new QPlainTextEdit;
    traceWindow_->setWindowTitle(QStringLiteral("Debug"));
    traceWindow_->setAccessibleName(QStringLiteral("Debug"));
    traceWindow_->setReadOnly(true);
    // The oldest lines are dropped beyond this number, so a long session does not fill the memory.
    traceWindow_->setMaximumBlockCount(5000);
    traceWindow_->resize(300, 500);
  }
  traceWindow_->show();
}

void MainWindow::TraceLine(const std::string& routine) {
  // Lines that arrive while the window is closed are dropped, not kept for later.
  if (traceWindow_ && traceWindow_->isVisible()) traceWindow_->appendPlainText(QString::fromStdString(routine));
}

// Sets the bars and nothing else; they limit the values to their range, and their signals then
// update ViewOrigin.
void MainWindow::ScrollCanvasTo(CanvasPoint origin) {
  canvasView_->horizontalScrollBar()->setValue(origin.x);
  canvasView_->verticalScrollBar()->setValue(origin.y);
}

void MainWindow::EndWindow() {
  // Set before close(), as closeEvent reads it during that call. If an update is busy the close is
  // put off, and the flag stays set so that RunCommand's later close asks nothing either.
  endingNow_ = true;
  close();
}

}  // namespace editor
