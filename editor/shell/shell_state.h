#pragma once
// The editor shell's state: the document, the settings and what the main window's dispatcher keeps
// between commands. One instance lives as long as the main window; every dispatcher function takes it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/canvas/canvas_state.h"
#include "editor/canvas/keyboard_tools.h"
#include "editor/canvas/mouse_tools.h"
#include "editor/document/canvas_point.h"
#include "editor/document/edit_history.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"
#include "editor/document/open_layouts.h"
#include "editor/features/http_client.h"
#include "editor/features/image_library.h"

namespace editor {

enum class ShellPhase { Starting, Running, Closing };

// One entry of the Open or Import drop-down menu: its command and text (a layout name without folder
// and extension, or "No layout files found!").
struct LayoutMenuEntry {
  int32_t Command = 0;
  std::string Text;
};

// One entry of the History menu: its command, the step's name ("Start" for the layout as the history
// began), whether it is where the document stands now, and whether it is an undone step.
struct HistoryMenuEntry {
  int32_t Command = 0;
  std::string Text;
  std::size_t Position = 0;  // the steps done when the document is there
  bool Current = false;
  bool Undone = false;
};

struct ShellState {
  std::filesystem::path ProgramFolder;
  // The folder of the editor's executable: the viewer is its "3d/cubestead". An installed editor keeps
  // its files in the user's data folder but finds the viewer beside itself. Without a viewer there
  // (or when empty) the program folder's "3d/cubestead" is started.
  std::filesystem::path ExecutableFolder;
  LayoutDocument Document;
  EditorSettings Settings;  // DrawMode, the current mouse tool, is Settings.DrawMode
  CanvasState Canvas;       // the surfaces are the window's to make; the core draws on them
  DragState Drag;           // the mouse tools' drag, and CaptureNextSelection (Ctrl+I)
  KeyboardState Keys;       // the canvas's keys: Tab's item, the arrow key held
  ShellPhase Phase = ShellPhase::Starting;

  // The screen point of the last context-menu request (the properties command looks there).
  CanvasPoint ContextPoint;
  int32_t UpdatePending = 0;  // a downloaded program waits to be installed after closing
  bool Trace = false;         // the routine trace (F10); its window is the port's
  // Another editor was already running on this program folder at start: it owns the session file
  // and the session's keys of the settings file (see FolderLock).
  bool SecondEditor = false;
  // This editor's entry among the layouts the editors on the folder have open.
  OpenLayoutRecord OpenLayout;

  // The image library and its category box (the selection is the setting LastCat - 1).
  ImageLibrary Library;
  CategoryBox Categories;
  std::string LibrarySearch;  // the library's search text: only descriptions that match it are shown
  // The network the online update speaks over; none means the system's sockets.
  NetworkPort* Network = nullptr;

  // What the third status-bar part shows now: the selection's area, or a move's clearance.
  std::string ShownSelectionText;

  // The Open and Import menus as last built; their commands name these entries.
  std::vector<LayoutMenuEntry> OpenMenu;
  std::vector<LayoutMenuEntry> ImportMenu;

  // The edit history of the document, and its History menu as last built.
  EditHistory History;
  std::vector<HistoryMenuEntry> HistoryMenu;
};

}  // namespace editor
