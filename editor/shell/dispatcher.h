#pragma once
// The main window's dispatcher: every command number, control notification, the start-up sequence
// and the closing sequence of the editor, carried out on the shell state through the shell port.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"
#include "editor/document/editor_port.h"
#include "editor/shell/shell_port.h"
#include "editor/shell/shell_state.h"

namespace editor {

// The working folders kept in the program folder, in the order they are created at start.
inline constexpr const char* kWorkingFolders[] = {"3d", "files", "icons", "tempfiles", "images", "layouts"};

// The window's initialisation: the Debug switch, the working folders (each created only when missing;
// a failure is not reported), the settings, the library, the panels, then the session of
// "tempfiles/session.dat" or a fresh "layouts/untitled.dat", the list, caption, menus and canvas.
// state.ProgramFolder must be set. Ends in ShellPhase::Running.
void StartEditor(ShellState& state, ShellPort& port);

// Carries out one command number (toolbar, menu or accelerator). Unknown numbers do nothing and give
// false.
bool DispatchCommand(ShellState& state, ShellPort& port, int32_t command);

// After the start: opens the layout file named on the command line as Open does (the question about
// unsaved changes of the restored session first; a file that is not a layout is refused with Open's
// message), then the list, caption and canvas.
void OpenCommandLineLayout(ShellState& state, ShellPort& port, const std::filesystem::path& path);

// The closing sequence for the window's close command. With "Save Session" on the session is saved;
// otherwise the session file is deleted and unsaved changes are asked about (Yes / No / Cancel).
// Returns false when the window must stay open (Cancel, or a save that failed).
bool RequestClose(ShellState& state, ShellPort& port);

// After the main window has gone: installs and starts a downloaded update when one waits. When the
// installation fails it says why in a message box and returns that reason.
common::Status FinishUpdate(ShellState& state, ShellPort& port);

// The window is being destroyed: remembers the category box's selection as LastCat and saves the
// settings (the window placement only when writePlacement). Returns false with a reason when the
// settings file could not be written.
bool FinishEditor(ShellState& state, ShellPort& port, bool writePlacement, std::string& error);

// Carries out a refresh set of a core operation: FillList, DrawLayout and Present, SetMenus, the
// caption, ManagePanels and ResizeWindow.
void ApplyRefresh(ShellState& state, ShellPort& port, Refresh refresh);

// The drop-down arrow of "Open" (kCmdOpen) or "Import" (kCmdImport): rebuilds that menu from the
// layouts folder and returns its entries; their commands then name these entries.
const std::vector<LayoutMenuEntry>& RebuildLayoutMenu(ShellState& state, int32_t command);

// The item of the content list's highlighted row, 0 when no row is highlighted.
int32_t HighlightedItem(const ShellState& state, const ShellPort& port);

// A single click on the content list at 0-based row (-1 for no row); onCheckBox when it hit the row's
// check box. The check box inverts the item's Selected flag and redraws; elsewhere the item's summary
// goes to the status bar.
void ContentListClicked(ShellState& state, ShellPort& port, int32_t row, bool onCheckBox);

// Double click or Enter on the content list: the properties dialog for the highlighted row's item.
void ContentListActivated(ShellState& state, ShellPort& port);

// The category box's selection changed to index (0-based).
void CategoryChanged(ShellState& state, ShellPort& port, int32_t index);

// A double click on the library panel at (x, y) of the panel's surface (scroll position included):
// the picture there, if any, joins the layout two grid cells from the view's corner, stepped on past
// the pieces put there before (LibraryInsertCorner).
void LibraryDoubleClicked(ShellState& state, ShellPort& port, int32_t x, int32_t y);

// Library entry number entry was dragged from the panel and dropped on the canvas at point (canvas
// pixels): it joins the layout with its top-left corner there, snapped as a drawn item's corner is.
void LibraryDropped(ShellState& state, ShellPort& port, int32_t entry, CanvasPoint point, bool ctrlHeld);

// The library's search text changed: the panel shows the members whose descriptions match it.
void LibrarySearchChanged(ShellState& state, ShellPort& port, const std::string& text);

// One mouse message of the canvas control (client coordinates) for the mouse tools; carries out their
// refreshes, and opens the properties dialog of a double-clicked item.
void CanvasMouse(ShellState& state, ShellPort& port, const CanvasMouseMessage& message);

// A key of the canvas control while it has the keyboard focus: the arrow keys move the selection
// (a press and its repeats until the release), Tab and Shift+Tab select the next or previous item and
// scroll it into view, Escape ends a mouse drag with the items back where it started. Returns false
// for a key it leaves to the view: an arrow key with nothing selected (the view scrolls), Tab in an
// empty layout (the focus moves on), Escape with no drag, and every other key.
bool CanvasKeyboard(ShellState& state, ShellPort& port, const CanvasKeyMessage& key);

// Remembers the screen point of a context-menu request (canvas or content list).
void ContextMenuRequested(ShellState& state, int32_t screenX, int32_t screenY);

// Appends routine to the trace window while the routine trace is on.
void TraceRoutine(const ShellState& state, ShellPort& port, const char* routine);

}  // namespace editor
