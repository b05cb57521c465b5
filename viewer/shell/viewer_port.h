#pragma once
// The viewer's user-interface port: the common desktop calls plus what the viewer window shows. The
// Qt window implements it; tests fake it and drive the dispatcher by command number.

#include <cstdint>
#include <string>

#include "common/pixel_image.h"
#include "common/ui_port.h"
#include "viewer/render/viewer_settings.h"
#include "viewer/shell/viewer_layout.h"

namespace viewer {

struct ClientArea {
  int32_t Width = 0;
  int32_t Height = 0;
  bool Minimized = false;
};

enum class EditAction { Cut, Copy, Paste, Clear };

inline constexpr int32_t kSectionSteps = 1000;

// SetStatusText (part 0) must paint the text at once: the mesh build sends its progress text through
// it while the interface thread is busy.
class ViewerPort : public common::UiPort {
 public:
  // The window's client area, status bar included.
  virtual ClientArea WindowClientArea() { return {}; }
  // Places and shows or hides the drawing area, the scene-data text box and its label.
  virtual void ApplyLayout(const ViewerLayout& /*layout*/) {}
  // Toolbar pressed states and menu check marks from the settings.
  virtual void SetMenus(const ViewerSettings& /*settings*/) {}
  // The drawing area's colours: black text on background (0x00BBGGRR).
  virtual void SetDrawingColors(int32_t /*background*/) {}
  // Shows a finished frame in the drawing area; frame stays valid until the next call.
  virtual void Present(const common::PixelImage& /*frame*/) {}
  // The scene-data text box, CR LF between lines.
  virtual void SetSceneText(const std::string& /*text*/) {}
  virtual std::string SceneText() { return {}; }
  // The busy (hourglass) cursor on or off.
  virtual void SetBusy(bool /*busy*/) {}
  virtual void FocusSceneText() {}
  virtual void FocusDrawingArea() {}
  // Cut, copy, paste or clear in whichever control has the keyboard focus.
  virtual void EditFocused(EditAction /*action*/) {}
  // Closes the window as its close box does (the settings are written as the window closes).
  virtual void CloseWindow() {}
  // The section's slider and its text in the status bar, shown while the section is on; position
  // runs from 0 (the model's bottom) to kSectionSteps (its top).
  virtual void ShowSection(bool /*shown*/, int32_t /*position*/, const std::string& /*text*/) {}
  // Watches the file for changes on disk from now on (also once it has been replaced, removed and
  // made again), instead of the one watched before; an empty path watches nothing. The window tells
  // the dispatcher of a change by WatchedFileChanged.
  virtual void WatchFile(const std::string& /*path*/) {}
};

}  // namespace viewer
