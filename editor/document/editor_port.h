#pragma once
// The editor's user-interface port: the common desktop calls plus the view refreshes of the main
// window. Core operations that change what the window shows return a Refresh set; the dispatcher
// carries it out (DrawLayout is core code, the rest are calls on this port).

#include <cstdint>
#include <optional>

#include "common/ui_port.h"

namespace editor {

enum Refresh : uint32_t {
  kRefreshNone = 0,
  kRefreshList = 1u << 0,     // FillList
  kRefreshCanvas = 1u << 1,   // DrawLayout, then Present
  kRefreshMenus = 1u << 2,    // SetMenus
  kRefreshCaption = 1u << 3,  // the window caption from FileName and Dirty
  kRefreshPanels = 1u << 4,   // ManagePanels and ResizeWindow
};

constexpr Refresh operator|(Refresh a, Refresh b) { return static_cast<Refresh>(static_cast<uint32_t>(a) | b); }
constexpr Refresh& operator|=(Refresh& a, Refresh b) { return a = a | b; }

// The main window's outer frame on the screen.
struct WindowFrame {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

class EditorPort : public common::UiPort {
 public:
  // Where the main window is now; nothing when it is not known (tests, before the window exists).
  virtual std::optional<WindowFrame> MainWindowFrame() { return std::nullopt; }
  // Refill the content list from the document.
  virtual void FillList() {}
  // Update the check marks and pressed states of menus and toolbars from the settings.
  virtual void SetMenus() {}
  // Lay out the list, library and canvas columns for the panel switches.
  virtual void ManagePanels() {}
  virtual void ResizeWindow() {}
  // Show the canvas surface's current pixels on screen.
  virtual void Present() {}
};

}  // namespace editor
