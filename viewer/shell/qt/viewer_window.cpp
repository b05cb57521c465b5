#include "viewer/shell/qt/viewer_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "common/pixel_image.h"
#include "common/qt/accessible_buttons.h"
#include "common/qt/fonts.h"
#include "common/qt/qt_colors.h"
#include "common/qt/ui_translations.h"
#include "common/qt/window_placement.h"
#include "viewer/shell/qt/drawing_area.h"

// The resources sit in a static library: make sure they are registered before the first icon loads.
static void RegisterViewerResources() { Q_INIT_RESOURCE(viewer); }

namespace viewer {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::optional<AcceleratorKey> AcceleratorKeyOf(const QKeyEvent& event) {
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  switch (event.key()) {
    case Qt::Key_1: return AcceleratorKey::Digit1;
    case Qt::Key_3: return AcceleratorKey::Digit3;
    case Qt::Key_5: return AcceleratorKey::Digit5;
    case Qt::Key_7: return AcceleratorKey::Digit7;
    case Qt::Key_9: return AcceleratorKey::Digit9;
    // The keypad's digits with Num Lock off.
    case Qt::Key_End: return keypad ? std::optional(AcceleratorKey::Digit1) : std::nullopt;
    case Qt::Key_PageDown: return keypad ? std::optional(AcceleratorKey::Digit3) : std::nullopt;
    case Qt::Key_Clear: return keypad ? std::optional(AcceleratorKey::Digit5) : std::nullopt;
    case Qt::Key_Home: return keypad ? std::optional(AcceleratorKey::Digit7) : std::nullopt;
    case Qt::Key_PageUp: return keypad ? std::optional(AcceleratorKey::Digit9) : std::nullopt;
    case Qt::Key_Q: return AcceleratorKey::Q;
    case Qt::Key_F1: return AcceleratorKey::F1;
    case Qt::Key_F5: return AcceleratorKey::F5;
    case Qt::Key_Escape: return AcceleratorKey::Escape;
    case Qt::Key_A: return AcceleratorKey::A;
    case Qt::Key_C: return AcceleratorKey::C;
    case Qt::Key_D: return AcceleratorKey::D;
    case Qt::Key_G: return AcceleratorKey::G;
    case Qt::Key_H: return AcceleratorKey::H;
    case Qt::Key_O: return AcceleratorKey::O;
    case Qt::Key_P: return AcceleratorKey::P;
    case Qt::Key_R: return AcceleratorKey::R;
    case Qt::Key_S: return AcceleratorKey::S;
    case Qt::Key_T: return AcceleratorKey::T;
    case Qt::Key_Z: return AcceleratorKey::Z;
    case Qt::Key_Up: return AcceleratorKey::Up;
    case Qt::Key_Down: return AcceleratorKey::Down;
    case Qt::Key_Left: return AcceleratorKey::Left;
    case Qt::Key_Right: return AcceleratorKey::Right;
    // Only the keypad's plus and minus size the model; the main keyboard's keys type as usual.
    case Qt::Key_Plus: return keypad ? std::optional(AcceleratorKey::KeypadPlus) : std::nullopt;
    case Qt::Key_Minus: return keypad ? std::optional(AcceleratorKey::KeypadMinus) : std::nullopt;
    default: return std::nullopt;
  }
}

// The command a key press stands for, or 0. Ctrl and Shift must be exactly as the tables say and
// Alt and Meta up; the keypad flag (arrows carry it on some systems) does not count. inTextBox: the
// scene-data text box has the focus, where the digits type.
int32_t AcceleratorOf(const QKeyEvent& event, bool inTextBox) {
  const std::optional<AcceleratorKey> key = AcceleratorKeyOf(event);
  if (!key) return 0;
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return 0;
  return KeyCommand(*key, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier), inTextBox);
}

std::string WithCrLf(const QString& text) {
  std::string plain = text.toStdString();
  std::string out;
  out.reserve(plain.size() + plain.size() / 16);
  for (char c : plain) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

QString WithoutCr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return Q(out);
}

// Moves and sizes the outer frame as the settings keep it, no larger than the screens: a damaged
// settings file can ask for any size, and the drawing area's frame buffer follows the window's size.
// The kept height is the frame's without the menu bar, which the window adds (menuBarRoom) so that
// its client area is the one that height gives.
void PlaceAsKept(QWidget& window, const ViewerSettings& settings, int menuBarRoom) {
  QRect screens;
  for (const QRect& area : common::AvailableScreenAreas()) screens = screens.united(area);
  int width = settings.Width;
  int height = settings.Height > INT_MAX - menuBarRoom ? INT_MAX : settings.Height + menuBarRoom;
  if (!screens.isEmpty()) {
    width = std::min(width, screens.width());
    height = std::min(height, screens.height());
  }
  common::ApplyOuterPlacement(window, settings.Left, settings.Top, width, height);
}

// The local file a drag carries (the first of its files), or an empty string.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

// How long the watched file must rest before it is read: a program that writes it in several steps
// is done by then, and a burst of changes reads it once.
constexpr int kWatchQuietMs = 250;

}  // namespace

ViewerWindow::ViewerWindow(std::filesystem::path programFolder, std::vector<std::string> arguments, ViewerStart start,
                           QWidget* parent)
    : QMainWindow(parent),
      QtUiPort(*this, QUrl(QStringLiteral("qrc:/viewer/camera.wav"))),
      startMode_(start),
      arguments_(std::move(arguments)) {
  RegisterViewerResources();
  LoadViewerApp(app_, programFolder);
  setWindowTitle(Q(std::string("Cubestead  ") + kViewerVersion));
  setWindowIcon(QIcon(QStringLiteral(":/viewer/icons/logo.svg")));

  client_ = new QWidget(this);
  setCentralWidget(client_);
  common::UseCommandButtonAccessibility();
  BuildToolbar();
  BuildMenuBar();
  resize(480, 350 + MenuBarRoom());

  const ViewerLayout initial = InitialViewerLayout();
  drawing_ = new DrawingArea(client_);
  drawing_->setObjectName(QStringLiteral("drawingArea"));
  text_ = new QPlainTextEdit(client_);
  text_->setObjectName(QStringLiteral("sceneText"));
  text_->setFont(common::TahomaFont(false));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setFrameShape(QFrame::StyledPanel);
  text_->setFrameShadow(QFrame::Sunken);
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  label_ = new QLabel(tr("Scene Data"), client_);
  label_->setFont(common::TahomaFont(true));
  ApplyLayout(initial);

  status_ = new QLabel(tr("Hello"));
  status_->setObjectName(QStringLiteral("statusText"));
  statusBar()->addWidget(status_, 1);
  // Hidden while empty; shown, it takes the room the statistics leave (its tooltip holds the whole
  // text), so the statistics are never cut.
  note_ = new QLabel;
  note_->setObjectName(QStringLiteral("statusNote"));
  note_->setAccessibleName(tr("Load note"));
  note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  note_->hide();
  statusBar()->addWidget(note_, 1);
  // The section's part of the status bar, at its right end: where the cut is, and a slider for it.
  sectionLabel_ = new QLabel;
  sectionLabel_->setObjectName(QStringLiteral("sectionText"));
  sectionLabel_->hide();
  sectionSlider_ = new QSlider(Qt::Horizontal);
  sectionSlider_->setObjectName(QStringLiteral("sectionSlider"));
  sectionSlider_->setAccessibleName(tr("Section height"));
  sectionSlider_->setRange(0, kSectionSteps);
  sectionSlider_->setPageStep(kSectionSteps / 10);
  sectionSlider_->setFixedWidth(160);
  sectionSlider_->hide();
  // The tools' part: measured distances, Model Info's progress, the image saved. Hidden while empty.
  tool_ = new QLabel;
  tool_->setObjectName(QStringLiteral("toolText"));
  tool_->setAccessibleName(QStringLiteral("Tool text"));
  tool_->hide();
  statusBar()->addPermanentWidget(tool_);
  statusBar()->addPermanentWidget(sectionLabel_);
  statusBar()->addPermanentWidget(sectionSlider_);
  connect(sectionSlider_, &QSlider::valueChanged, this, [this](int value) { SectionMoved(app_, *this, value); });
  statusBar()->setSizeGripEnabled(true);

  sceneTextMenu_ = BuildMenu(SceneTextMenu(), false);

  connect(drawing_, &DrawingArea::doubleClicked, this, [this] { Dispatch(cmd::kDrawingArea); });
  connect(drawing_, &DrawingArea::leftPressed, this, [this](int x, int y) { DrawingAreaPressed(app_, x, y); });
  connect(drawing_, &DrawingArea::pointerMoved, this, [this](int x, int y) { PointerMoved(app_, *this, x, y); });
  connect(drawing_, &DrawingArea::leftReleased, this, [this](int x, int y) { PointerReleased(app_, *this, x, y); });
  connect(drawing_, &DrawingArea::wheelTurned, this,
          [this](int delta, bool shift) { WheelTurned(app_, *this, delta, shift); });
  connect(text_, &QPlainTextEdit::customContextMenuRequested, this, &ViewerWindow::ShowSceneTextMenu);

  // Accelerators work wherever the focus is in this window, before the focused control sees the key;
  // the same filter sees the wheel over the text box.
  qApp->installEventFilter(this);

  // A file dropped anywhere on the window opens as Open opens it (the text box takes other drops).
  setAcceptDrops(true);
  watcher_ = new QFileSystemWatcher(this);
  watchQuiet_ = new QTimer(this);
  watchQuiet_->setSingleShot(true);
  watchQuiet_->setInterval(kWatchQuietMs);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { WatchedPathChanged(true); });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { WatchedPathChanged(false); });
  connect(watchQuiet_, &QTimer::timeout, this, [this] {
    KeepWatching();
    WatchedFileChanged(app_, *this);
  });

  NameControls();
  OpenViewerWindow(app_, *this);
  PlaceAsKept(*this, app_.Settings, MenuBarRoom());
  if (startMode_ == ViewerStart::Now) Start();
}

void ViewerWindow::Start() {
  if (started_) return;
  started_ = true;
  StartViewer(app_, *this, arguments_);
}

ViewerWindow::~ViewerWindow() { qApp->removeEventFilter(this); }

void ViewerWindow::BuildToolbar() {
  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName(QStringLiteral("toolbar"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setIconSize(QSize(24, 24));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setFont(common::TahomaFont(false));
  settingsMenu_ = BuildMenu(SettingsMenu(), true);
  colorsMenu_ = BuildMenu(ColorsMenu(), false);
  for (const ToolbarButton& b : ToolbarButtons()) {
    if (b.Kind == ButtonKind::Separator) {
      toolbar_->addSeparator();
      continue;
    }
    // Each button stands for an action of the toolbar, so that the buttons a narrow window cannot
    // show are offered in the menu of the toolbar's extension arrow.
    QAction* action = toolbar_->addAction(
        QIcon(QStringLiteral(":/viewer/icons/%1.svg").arg(QString::fromLatin1(b.Icon))), common::UiTr(b.Caption));
    action->setToolTip(common::UiTr(ToolTipText(b.Command)));
    if (b.Kind == ButtonKind::Group || b.Kind == ButtonKind::Check) action->setCheckable(true);
    QMenu* menu =
        b.Kind == ButtonKind::DropDown ? (b.Command == cmd::kSettings ? settingsMenu_ : colorsMenu_) : nullptr;
    auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFont(common::TahomaFont(false));
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(QStringLiteral("button%1").arg(b.Command));
    if (menu) {
      // The button sends its command; its arrow opens the menu below the button's lower-left corner.
      button->setPopupMode(QToolButton::MenuButtonPopup);
      button->setMenu(menu);
    }
    const int32_t command = b.Command;
    connect(action, &QAction::triggered, this, [this, command] { Dispatch(command); });
    buttons_[command] = button;
  }
  toolbar_->setGeometry(0, 0, 480, 56);
}

void ViewerWindow::NameControls() {
  toolbar_->setAccessibleName(tr("Toolbar"));
  if (auto* more = toolbar_->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
    more->setAccessibleName(tr("More buttons"));
  drawing_->setAccessibleName(tr("Drawing Area"));
  text_->setAccessibleName(label_->text());
  statusBar()->setAccessibleName(tr("Status bar"));
  status_->setAccessibleDescription(tr("Statistics and progress"));
}

void ViewerWindow::BuildMenuBar() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuBar"));
  bar->setAccessibleName(tr("Menu bar"));
  std::map<std::string, QMenu*> menus;
  for (const char* name : MenuBarMenus()) {
    QMenu* menu = bar->addMenu(QStringLiteral("&") + common::UiTr(name));
    menu->setObjectName(QStringLiteral("menu") + QString::fromLatin1(name));
    menus[name] = menu;
  }
  // A submenu ("Settings>Colors") is made where its first entry comes.
  auto menuOf = [&](const std::string& path) {
    QMenu*& menu = menus[path];
    if (menu == nullptr) {
      const std::size_t cut = path.rfind('>');
      menu = menus.at(path.substr(0, cut))->addMenu(common::UiTr(path.substr(cut + 1)));
    }
    return menu;
  };
  QActionGroup* group = nullptr;  // the radio entries listed one after another in one menu
  std::string groupMenu;
  for (const MenuBarEntry& e : MenuBarEntries()) {
    QMenu* menu = menuOf(e.Menu);
    if (e.Mark != MenuMark::Radio || groupMenu != e.Menu) group = nullptr;
    if (e.Command == 0) {
      menu->addSeparator();
      continue;
    }
    // The keys are shown beside the text only: the window's key handling runs every command's key
    // (eventFilter), so no key is bound twice.
    const std::string keys = ShortcutText(e.Command);
    QAction* action = menu->addAction(common::UiTr(e.Text) + (keys.empty() ? QString() : '\t' + Q(keys)));
    action->setData(e.Command);
    action->setCheckable(e.Mark != MenuMark::None);
    if (e.Mark == MenuMark::Radio) {
      if (group == nullptr) {
        group = new QActionGroup(menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        groupMenu = e.Menu;
      }
      group->addAction(action);
    }
    const int32_t command = e.Command;
    connect(action, &QAction::triggered, this, [this, command] {
      Dispatch(command);
      SetMenus(app_.Settings);  // a command that left the settings as they were undoes the click's mark
    });
    menuBarActions_.push_back(action);
  }
  recentMenu_ = menus["File>Open Recent"];
  bar->setFixedHeight(bar->sizeHint().height());
}

int ViewerWindow::MenuBarRoom() const { return menuBar()->height(); }

QMenu* ViewerWindow::BuildMenu(std::span<const MenuEntry> entries, bool checkable) {
  auto* menu = new QMenu(this);
  for (const MenuEntry& e : entries) {
    if (e.Command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(common::UiTr(e.Text));
    action->setData(e.Command);
    action->setCheckable(checkable);
    const int32_t command = e.Command;
    connect(action, &QAction::triggered, this, [this, command] { Dispatch(command); });
    if (checkable) settingsActions_[command] = action;
  }
  return menu;
}

void ViewerWindow::Dispatch(int32_t command) { RunViewerCommand(app_, *this, command); }

QToolButton* ViewerWindow::ToolButton(int32_t command) const {
  auto it = buttons_.find(command);
  return it == buttons_.end() ? nullptr : it->second;
}

void ViewerWindow::ShowSceneTextMenu(const QPoint& position) {
  text_->setFocus(Qt::MouseFocusReason);
  if (!SceneTextMenuAllowed(app_)) {
    Beep();
    return;
  }
  sceneTextMenu_->popup(text_->viewport()->mapToGlobal(position));
}

// ---- events

void ViewerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!placed_) {
    // Now the frame margins are known: size the outer frame as the settings ask.
    placed_ = true;
    PlaceAsKept(*this, app_.Settings, MenuBarRoom());
    drawing_->setFocus(Qt::OtherFocusReason);
    if (!started_) {
      // Start once the window system shows the window (or after a second at most), so what the first
      // build paints into the status bar reaches the screen.
      auto* waiting = new QTimer(this);
      const QDeadlineTimer deadline(1000);
      connect(waiting, &QTimer::timeout, this, [this, waiting, deadline] {
        if (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired()) return;
        waiting->stop();
        waiting->deleteLater();
        Start();
      });
      waiting->start(10);
    }
  }
}

void ViewerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (toolbar_) toolbar_->setGeometry(0, 0, width(), 56);
  // Before the start-up sequence there is no model to fit yet: only the controls follow the size.
  if (started_) WindowResized(app_, *this);
  else if (drawing_) ResizeDialog(app_, *this);
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  const QRect frame = frameGeometry();
  std::string error;
  CloseViewer(app_, common::HasNormalPlacement(*this), frame.x(), frame.y(), frame.width(),
              frame.height() - MenuBarRoom(), error);
  event->accept();
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      const int32_t command = AcceleratorOf(*static_cast<QKeyEvent*>(event), widget == text_);
      if (command != 0) {
        // ShortcutOverride only claims the key, so the text box does not take it as its own
        // shortcut; the key press that follows runs the command.
        if (event->type() == QEvent::KeyPress) Dispatch(command);
        event->accept();
        return event->type() == QEvent::KeyPress;
      }
    }
  } else if ((event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
              event->type() == QEvent::Drop) &&
             watched == text_->viewport()) {
    // A file dragged over the text box opens as over the rest of the window; texts drop into it.
    auto* drag = static_cast<QDropEvent*>(event);
    const QString file = DraggedFile(drag->mimeData());
    if (!file.isEmpty()) {
      drag->acceptProposedAction();
      if (event->type() == QEvent::Drop) OpenFile(app_, *this, file.toStdString());
      return true;
    }
  } else if (event->type() == QEvent::Wheel && watched == text_->viewport()) {
    // The wheel sizes the model and still scrolls the text.
    WheelTurned(app_, *this, static_cast<QWheelEvent*>(event)->angleDelta().y());
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- the port

void ViewerWindow::SetStatusText(int part, const std::string& text) {
  if (part == 1) {
    note_->setText(common::UiTr(text));
    note_->setToolTip(note_->text());
    note_->setVisible(!text.empty());
  }
  if (part == kToolStatusPart) {
    tool_->setText(common::UiTr(text));
    tool_->setVisible(!text.empty());
    if (isVisible()) tool_->repaint();
  }
  if (part != 0) return;
  status_->setText(common::UiTr(text));
  // The mesh build sends its progress from inside a command: paint now, not after it returns.
  if (isVisible()) status_->repaint();
}

ClientArea ViewerWindow::WindowClientArea() { return {width(), height() - MenuBarRoom(), isMinimized()}; }

void ViewerWindow::ApplyLayout(const ViewerLayout& layout) {
  auto place = [](QWidget* w, const ControlRect& r) { w->setGeometry(r.X, r.Y, r.Width, r.Height); };
  place(drawing_, layout.DrawingArea);
  place(text_, layout.TextBox);
  place(label_, layout.Label);
  text_->setVisible(layout.ShowData);
  label_->setVisible(layout.ShowData);
}

void ViewerWindow::SetMenus(const ViewerSettings& settings) {
  for (auto& [command, button] : buttons_)
    if (button->isCheckable()) button->setChecked(ButtonPressed(settings, command));
  for (auto& [command, action] : settingsActions_) action->setChecked(MenuEntryChecked(settings, command));
  const ToolMarks tools{app_.View.Section.On, app_.Measure.On, app_.Watching};
  for (QAction* action : menuBarActions_) {
    const int32_t command = action->data().toInt();
    if (const int recent = RecentFileIndex(command); recent >= 0) {
      const bool listed = recent < static_cast<int>(settings.RecentFiles.size());
      // "&1 name": the digit (0 for the tenth) picks the entry from the keyboard.
      if (listed)
        action->setText(QStringLiteral("&%1  %2")
                            .arg((recent + 1) % 10)
                            .arg(Q(settings.RecentFiles[static_cast<std::size_t>(recent)])));
      action->setVisible(listed);
    }
    if (action->isCheckable()) action->setChecked(MenuBarEntryChecked(settings, tools, command));
  }
  if (recentMenu_) recentMenu_->menuAction()->setEnabled(!settings.RecentFiles.empty());
}

void ViewerWindow::SetDrawingColors(int32_t background) { drawing_->SetBackground(common::ToQColor(background)); }

void ViewerWindow::Present(const common::PixelImage& frame) { drawing_->ShowFrame(&frame); }

void ViewerWindow::SetSceneText(const std::string& text) { text_->setPlainText(WithoutCr(text)); }

std::string ViewerWindow::SceneText() { return WithCrLf(text_->toPlainText()); }

void ViewerWindow::SetBusy(bool busy) {
  if (busy) {
    ++busyDepth_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    --busyDepth_;
    QApplication::restoreOverrideCursor();
  }
}

void ViewerWindow::FocusSceneText() { text_->setFocus(Qt::OtherFocusReason); }

void ViewerWindow::FocusDrawingArea() { drawing_->setFocus(Qt::OtherFocusReason); }

void ViewerWindow::CloseWindow() { close(); }

void ViewerWindow::ShowSection(bool shown, int32_t position, const std::string& text) {
  {
    // Placing the slider is no move of the user's.
    const QSignalBlocker quiet(sectionSlider_);
    sectionSlider_->setValue(position);
  }
  sectionLabel_->setText(common::UiTr(text));
  sectionLabel_->setVisible(shown);
  sectionSlider_->setVisible(shown);
}

void ViewerWindow::WatchFile(const std::string& path) {
  watched_ = Q(path);
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  watchQuiet_->stop();
  NoteWatchedStamp();
  KeepWatching();
}

// Watches the file and its folder: a program that saves by writing a new file and renaming it over
// the old one ends the file's own watch, and one that removes it first leaves only the folder to
// tell when the file is back.
void ViewerWindow::KeepWatching() {
  if (watched_.isEmpty()) return;
  const QString folder = QFileInfo(watched_).absolutePath();
  if (!watcher_->directories().contains(folder)) watcher_->addPath(folder);
  if (!watcher_->files().contains(watched_) && QFileInfo::exists(watched_)) watcher_->addPath(watched_);
}

QStringList ViewerWindow::WatchedPaths() const { return watcher_->files() + watcher_->directories(); }

void ViewerWindow::NoteWatchedStamp() {
  const QFileInfo now(watched_);
  watchedSize_ = now.exists() ? now.size() : -1;
  watchedModified_ = now.exists() ? now.lastModified() : QDateTime();
}

void ViewerWindow::WatchedPathChanged(bool fileItself) {
  if (watched_.isEmpty()) return;
  // A change in the folder that leaves the file as it was (another file saved beside it) reads nothing.
  const qint64 size = watchedSize_;
  const QDateTime modified = watchedModified_;
  NoteWatchedStamp();
  const bool same = size == watchedSize_ && modified == watchedModified_;
  KeepWatching();
  if (fileItself || !same) watchQuiet_->start();
}

void ViewerWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ViewerWindow::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  OpenFile(app_, *this, file.toStdString());
}

void ViewerWindow::EditFocused(EditAction action) {
  auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
  if (!edit) return;
  switch (action) {
    case EditAction::Cut: edit->cut(); break;
    case EditAction::Copy: edit->copy(); break;
    case EditAction::Paste: edit->paste(); break;
    case EditAction::Clear: edit->textCursor().removeSelectedText(); break;
  }
}

}  // namespace viewer
