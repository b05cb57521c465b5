#pragma once
// The viewer's main window: toolbar, drawing area, scene-data text box and label, status bar. It owns
// the run's state (ViewerApp), implements the viewer port for the dispatcher and turns every button,
// menu entry, accelerator and mouse action into a dispatcher call.

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/qt/qt_ui_port.h"
#include "viewer/shell/dispatcher.h"
#include "viewer/shell/viewer_commands.h"
#include "viewer/shell/viewer_port.h"

class QAction;
class QFileSystemWatcher;
class QTimer;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QToolBar;
class QToolButton;

namespace viewer {

class DrawingArea;

// When the start-up sequence (loading and building the first scene) runs: at once, or once the window
// is on the screen, so the progress of a large first build shows in its status bar.
enum class ViewerStart { Now, WhenShown };

class ViewerWindow : public QMainWindow, public common::QtUiPort<ViewerPort> {
  Q_OBJECT
 public:
  // Reads cubestead.ini from programFolder, builds the window and runs the start-up sequence with the
  // command-line arguments (the program name left out).
  ViewerWindow(std::filesystem::path programFolder, std::vector<std::string> arguments,
               ViewerStart start = ViewerStart::Now, QWidget* parent = nullptr);
  ~ViewerWindow() override;

  const ViewerApp& App() const { return app_; }
  void Dispatch(int32_t command);
  // Runs the start-up sequence unless it has run; true once it has.
  void Start();
  bool Started() const { return started_; }

  // The controls, for tests.
  QToolButton* ToolButton(int32_t command) const;
  QMenu* SettingsMenuWidget() const { return settingsMenu_; }
  QMenu* ColorsMenuWidget() const { return colorsMenu_; }
  QMenu* SceneTextMenuWidget() const { return sceneTextMenu_; }
  DrawingArea* Drawing() const { return drawing_; }
  QPlainTextEdit* TextBox() const { return text_; }
  QLabel* DataLabel() const { return label_; }
  QLabel* StatusLabel() const { return status_; }
  QLabel* NoteLabel() const { return note_; }
  QSlider* SectionSlider() const { return sectionSlider_; }
  QLabel* SectionLabel() const { return sectionLabel_; }
  QLabel* ToolLabel() const { return tool_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  // The paths the file watch is on: the file shown and its folder.
  QStringList WatchedPaths() const;
  QToolBar* Tools() const { return toolbar_; }
  // The menu bar's entries, each with its command in data().
  const std::vector<QAction*>& MenuBarActions() const { return menuBarActions_; }
  // The height the menu bar adds to the window: the client area below it is the window's own.
  int MenuBarRoom() const;

  // ViewerPort (the desktop calls come from QtUiPort)
  void SetStatusText(int part, const std::string& text) override;
  ClientArea WindowClientArea() override;
  void ApplyLayout(const ViewerLayout& layout) override;
  void SetMenus(const ViewerSettings& settings) override;
  void SetDrawingColors(int32_t background) override;
  void Present(const common::PixelImage& frame) override;
  void SetSceneText(const std::string& text) override;
  std::string SceneText() override;
  void SetBusy(bool busy) override;
  void FocusSceneText() override;
  void FocusDrawingArea() override;
  void EditFocused(EditAction action) override;
  void CloseWindow() override;
  void ShowSection(bool shown, int32_t position, const std::string& text) override;
  void WatchFile(const std::string& path) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildToolbar();
  // The menu bar from the command tables (MenuBarEntries), with the keys of each command shown.
  void BuildMenuBar();
  // The accessible names of the controls whose own texts do not name them.
  void NameControls();
  QMenu* BuildMenu(std::span<const MenuEntry> entries, bool checkable);
  void ShowSceneTextMenu(const QPoint& position);
  // The file watch: the watcher told of a change (of the file itself, or of its folder); the watch
  // put back on the file once it is there again; the size and time the file has now.
  void WatchedPathChanged(bool fileItself);
  void KeepWatching();
  void NoteWatchedStamp();

  ViewerApp app_;
  bool placed_ = false;
  bool started_ = false;
  ViewerStart startMode_ = ViewerStart::Now;
  std::vector<std::string> arguments_;
  int busyDepth_ = 0;  // SetBusy calls not yet ended
  QWidget* client_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  DrawingArea* drawing_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* label_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* note_ = nullptr;          // status part 1: what a load found wrong, empty otherwise
  QLabel* sectionLabel_ = nullptr;  // the section's height and its slider, while it is on
  QSlider* sectionSlider_ = nullptr;
  QLabel* tool_ = nullptr;  // status part 2
  QMenu* recentMenu_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* watchQuiet_ = nullptr;  // a change is read once the file has rested this long
  QString watched_;
  qint64 watchedSize_ = -1;
  QDateTime watchedModified_;
  QMenu* settingsMenu_ = nullptr;
  QMenu* colorsMenu_ = nullptr;
  QMenu* sceneTextMenu_ = nullptr;
  std::map<int32_t, QToolButton*> buttons_;
  std::map<int32_t, QAction*> settingsActions_;
  std::vector<QAction*> menuBarActions_;
};

}  // namespace viewer
