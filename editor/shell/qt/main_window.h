#pragma once
// The editor's main window: the two toolbar rows, the content list, the library column, the canvas in
// its scrolling view and the two-part status bar, all placed in the client area as the panel
// geometry says. It owns the shell state, implements the shell port and hands every command,
// notification and key to the dispatcher. It reads the settings file when it is built and writes it
// when it closes.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/qt/qt_ui_port.h"
#include "editor/shell/autosave.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/qt/qt_picture_loader.h"
#include "editor/shell/qt/qt_printer_port.h"
#include "editor/shell/qt/qt_vector_file.h"
#include "editor/shell/shell_port.h"
#include "editor/shell/shell_state.h"

class QAction;
class QPrintPreviewDialog;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;

class QScrollArea;
class QStatusBar;
class QStyle;
class QToolBar;
class QToolButton;

namespace editor {

class CanvasWidget;
class LibraryPanel;
class LibrarySearchField;
class ContentListWidget;
class UpdateProgressWindow;

enum class MenuId { Settings, Zoom, Help, Canvas, ContentList, Open, Import };

class MainWindow : public QMainWindow, public common::QtUiPort<ShellPort> {
  Q_OBJECT
 public:
  explicit MainWindow(std::filesystem::path programFolder, QWidget* parent = nullptr);
  ~MainWindow() override;

  const EditorSettings& Settings() const { return state_.Settings; }
  ShellState& State() { return state_; }

  // Opens the layout file named on the command line, as Open does.
  void OpenCommandLineLayout(const std::filesystem::path& path);

  // Sends command to the dispatcher, as a button, menu entry or key does. Ignored while the online
  // update downloads (its progress window is modal; this keeps out what still gets through).
  void RunCommand(int32_t command);

  // The controls, for tests and for the features that fill them.
  QWidget* ClientArea() const { return client_; }
  QToolBar* Toolbar(int row) const { return row == 0 ? toolbar1_ : toolbar2_; }
  QToolButton* ToolButton(int32_t command) const;
  QAction* ButtonAction(int32_t command) const;
  QMenu* Menu(MenuId id) const;
  // The menu bar's entry of command (nullptr when the menu bar holds none).
  QAction* MenuBarAction(int32_t command) const;
  ContentListWidget* ContentList() const { return list_; }
  QLabel* ContentLabel() const { return listLabel_; }
  QLabel* LibraryLabel() const { return libraryLabel_; }
  QComboBox* CategoryBox() const { return categoryBox_; }
  editor::LibraryPanel* LibraryPanel() const { return libraryPanel_; }
  LibrarySearchField* LibrarySearch() const { return librarySearch_; }
  QScrollArea* CanvasView() const { return canvasView_; }
  CanvasWidget* Canvas() const { return canvas_; }
  // Part 0 the pointer, 1 the messages, 2 the selection's area or a move's clearance.
  QLabel* StatusPart(int part) const { return status_[part == 0 ? 0 : part == 2 ? 2 : 1]; }
  QPlainTextEdit* TraceWindow() const { return traceWindow_.data(); }

  // Replaces the print dialog (tests): called with the printer set up; true to print.
  std::function<bool(QPrinter&)> PrintDialogOverride;
  // Replaces running the print preview (tests): called with the dialog built.
  std::function<void(QPrintPreviewDialog&)> PrintPreviewOverride;

  // The autosave's clock: milliseconds since the window was built, and the last user input.
  int64_t NowMs() const { return clock_.elapsed(); }

  // --- ShellPort (the desktop calls come from QtUiPort) ---
  void SetStatusText(int part, const std::string& text) override;
  common::PrinterPort* BeginPrint(const common::PrintRequest& request) override;
  void EndPrint() override;
  PagePrinter* BeginPagePrint(const common::PrintRequest& request) override;
  void AbortPrint() override;
  std::optional<int32_t> ShowPrintPreview(const common::PrintRequest& request, int32_t scale,
                                          const PreviewPainter& paint) override;
  Surface* BeginVectorFile(const VectorFileRequest& request) override;
  std::optional<std::string> EndVectorFile() override;
  std::optional<WindowFrame> MainWindowFrame() override;
  CanvasExtent CanvasClientSize() const override;
  CanvasExtent CanvasControlSize() const override;
  CanvasPoint CanvasClientPoint(int32_t screenX, int32_t screenY) const override;
  void FillList() override;
  void SetMenus() override;
  void ManagePanels() override;
  void ResizeWindow() override;
  void Present() override;
  int32_t HighlightedRow() const override;
  int32_t ListRowCount() const override;
  void SetListRowCheck(int32_t row, bool checked) override;
  void FillCategoryBox() override;
  void DisplayImages() override;
  bool EditItemProperties(int32_t item) override;
  UpdateProgressPort* UpdateProgress() override;
  // SelectColor: the colour dialog with the custom colours of the settings; Cancel keeps color.
  int32_t SelectColor(int32_t color);
  void ShowTraceWindow(bool open) override;
  void TraceLine(const std::string& routine) override;
  void EndWindow() override;
  void ScrollCanvasTo(CanvasPoint origin) override;
  // The Undo and Redo entries name the next step, greyed when there is none.
  void HistoryChanged() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolbars();
  QToolBar* BuildToolbarRow(std::span<const ToolbarButton> buttons, int y);
  void BuildMenus();
  QAction* AddCommandEntry(QMenu* menu, int32_t command, const char* text);
  QMenu* BuildMenu(std::span<const MenuEntry> entries);
  void BuildMenuBar();
  void RebuildLayoutMenu(QMenu* menu, int32_t command);
  void RebuildHistoryMenu(QMenu* menu);
  // Keys whose command follows a setting (Ctrl+Z with StandardUndo) go to the entry they run now.
  void PlaceSwitchedKeys();
  void OpenLibrarySearch();
  // A key event of the canvas for its keys (CanvasKeyboard); true when it took the key.
  bool CanvasKeyEvent(QKeyEvent* event);
  void BuildPanels();
  void BuildAccelerators();
  // The accessible names of the controls whose own texts do not name them.
  void NameControls();
  void AutosaveNow();
  void ShowContextMenu(MenuId id, QPoint globalPos);
  // Moves and sizes the frame as the settings keep it, on the screens and no larger than them.
  void PlaceAsKept();

  ShellState state_;
  QtPictureLoader pictureLoader_;
  AutosaveState autosave_;
  FolderLock folderLock_;
  QElapsedTimer clock_;
  int64_t lastInputMs_ = 0;
  QWidget* client_ = nullptr;
  QToolBar* toolbar1_ = nullptr;
  QToolBar* toolbar2_ = nullptr;
  QStyle* compactStyle_ = nullptr;
  std::map<int32_t, QAction*> buttonActions_;
  std::map<int32_t, QToolButton*> dropDownButtons_;
  std::map<MenuId, QMenu*> menus_;
  std::vector<QAction*> checkableEntries_;  // Settings- and Zoom-menu entries with check marks
  std::map<int32_t, QAction*> menuBarActions_;
  QLabel* listLabel_ = nullptr;
  ContentListWidget* list_ = nullptr;
  QLabel* libraryLabel_ = nullptr;
  QComboBox* categoryBox_ = nullptr;
  editor::LibraryPanel* libraryPanel_ = nullptr;
  LibrarySearchField* librarySearch_ = nullptr;
  std::unique_ptr<UpdateProgressWindow> updateProgress_;
  QScrollArea* canvasView_ = nullptr;
  CanvasWidget* canvas_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* status_[3] = {nullptr, nullptr, nullptr};
  QPointer<QPlainTextEdit> traceWindow_;
  QtPrintJob printJob_;
  QtVectorFile vectorFile_;
  bool placed_ = false;
  bool endingNow_ = false;         // EndWindow: close without the closing sequence
  bool closeAfterUpdate_ = false;  // a close came while the update downloaded: close once it stops
  bool finished_ = false;
};

}  // namespace editor
