/*
 * Passes the desktop calls of a port interface on to one QtDesktop held by value, so that a window
 * gets them by inheritance. Translated alone goes straight to UiTr. The window reaches the rest of
 * the QtDesktop, such as PlaceDialog and Opener, through Desktop().
 */
#pragma once
// The desktop half of a program's user-interface port, for a main window to inherit beside its own
// port: QtUiPort<ShellPort> or QtUiPort<ViewerPort> answers every common desktop call through one
// QtDesktop, so the window implements only its own view calls.

#include <QUrl>
#include <QWidget>

#include "common/qt/qt_desktop.h"
#include "common/qt/ui_translations.h"

namespace common {

// Port needs a default constructor and must declare each function below as virtual with the same
// signature, or override fails to compile. Its other pure virtual functions stay open for the
// window class.
template <class Port>
class QtUiPort : public Port {
 public:
  // Only a reference to the window is kept, so it must outlive this object. A window passing
  // itself should list its QWidget base before this one: bases are destroyed in reverse order, so
  // the desktop then goes first.
  QtUiPort(QWidget& window, QUrl cameraSound) : desktop_(window, std::move(cameraSound)) {}

  QtDesktop& Desktop() { return desktop_; }

  void Beep() override { desktop_.Beep(); }
  // For text the window shows by itself. Captions and messages go to the calls below untranslated,
  // since QtDesktop runs them through UiTr.
  std::string Translated(const std::string& text) override { return UiTr(text).toStdString(); }
  void SetCaption(const std::string& caption) override { desktop_.SetCaption(caption); }
  MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageButtons buttons,
                            MessageIcon icon) override {
    return desktop_.ShowMessage(caption, text, buttons, icon);
  }
  int ShowChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                 MessageIcon icon) override {
    return desktop_.ShowChoice(caption, text, buttons, icon);
  }
  std::optional<std::string> InputBox(const InputBoxRequest& request) override { return desktop_.InputBox(request); }
  std::optional<int32_t> ChooseColor(int32_t initial, std::array<int32_t, 16>& customColors) override {
    return desktop_.ChooseColor(initial, customColors);
  }
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override {
    return desktop_.OpenFileDialog(request);
  }
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override {
    return desktop_.SaveFileDialog(request);
  }
  void SetClipboardText(const std::string& text) override { desktop_.SetClipboardText(text); }
  std::optional<std::string> ClipboardText() override { return desktop_.ClipboardText(); }
  void SetClipboardImage(const PixelImage& image) override { desktop_.SetClipboardImage(image); }
  void PlaySound(const std::string& name) override { desktop_.PlaySound(name); }
  bool OpenWithDesktop(const std::string& pathOrUrl) override { return desktop_.OpenWithDesktop(pathOrUrl); }
  void ShowTextWindow(const std::string& title, const std::string& text) override {
    desktop_.ShowTextWindow(title, text);
  }
  void OpenOrShowText(const std::string& pathOrUrl, const std::string& title, const std::string& text) override {
    desktop_.OpenOrShowText(pathOrUrl, title, text);
  }
  bool StartProcess(const std::string& program, const std::vector<std::string>& arguments) override {
    return desktop_.StartProcess(program, arguments);
  }

 private:
  // QtDesktop can't be copied, so neither can a window that inherits this class.
  QtDesktop desktop_;
};

}  // namespace common
