#pragma once
// The user-interface port: every call the core makes to the desktop (beep, status text, message and
// input boxes, colour and file dialogs, clipboard, sounds, opening files, starting processes, printing).
// The Qt shells implement it; tests use a fake that records calls and answers dialogs. Every method
// has a harmless default so a fake overrides only what a test looks at.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/pixel_image.h"

namespace common {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct InputBoxRequest {
  std::string Title;
  std::string Prompt;
  std::string DefaultText;
  bool Compact = false;      // the one-line layout: title, text field and buttons only
  bool HasPosition = false;  // place the box's top-left at (X, Y) in screen pixels
  int32_t X = 0;
  int32_t Y = 0;
};

struct FileDialogRequest {
  std::string Title;
  std::string Folder;         // initial folder
  std::string FileName;       // initial file name
  std::string Filter;         // e.g. "Layout files (*.dat);;All files (*)"
  std::string DefaultSuffix;  // e.g. "dat"
};

// One page-oriented print job in device pixels of the chosen printer.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual int32_t PageWidth() const = 0;
  virtual int32_t PageHeight() const = 0;
  // Height of one line of the current text font, device pixels.
  virtual int32_t LineHeight() const = 0;
  // Average character width of the current text font, device pixels (the unit of text columns).
  virtual int32_t AverageCharWidth() const { return LineHeight() / 2; }
  // Width of text in the current font, device pixels.
  virtual int32_t TextWidth(const std::string& text) const {
    return AverageCharWidth() * static_cast<int32_t>(text.size());
  }
  virtual void Text(int32_t x, int32_t y, const std::string& text) = 0;
  virtual void Image(int32_t x, int32_t y, int32_t width, int32_t height, const PixelImage& image) = 0;
  // An unfilled rectangle with a solid pen of the given width and colour (0x00BBGGRR).
  virtual void Frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t penWidth, int32_t color) = 0;
  virtual void NewPage() = 0;
};

struct PrintRequest {
  std::string DocumentName;
  bool Landscape = true;
  bool OfferPageRange = true;  // false: the dialog offers no page range (a single-page print)
};

class UiPort {
 public:
  virtual ~UiPort() = default;

  virtual void Beep() {}
  // A text template of the core (common/ui_text.h) in the user's language, its %1 .. %9 still to be
  // filled in; the English text itself where the program's catalogue has no translation.
  virtual std::string Translated(const std::string& text) { return text; }
  // Text of status-bar part 0 or 1.
  virtual void SetStatusText(int /*part*/, const std::string& /*text*/) {}
  virtual void SetCaption(const std::string& /*caption*/) {}
  virtual MessageAnswer ShowMessage(const std::string& /*caption*/, const std::string& /*text*/, MessageButtons buttons,
                                    MessageIcon /*icon*/) {
    return buttons == MessageButtons::Ok         ? MessageAnswer::Ok
           : buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
           : buttons == MessageButtons::YesNo    ? MessageAnswer::No
                                                 : MessageAnswer::Cancel;
  }
  // A message box whose buttons carry the given texts, left to right (the first is the default, the
  // last answers Escape and the close box); the index of the button pressed. A port without such a
  // box answers -1, which callers take as the last, cancelling button.
  virtual int ShowChoice(const std::string& /*caption*/, const std::string& /*text*/,
                         const std::vector<std::string>& /*buttons*/, MessageIcon /*icon*/) {
    return -1;
  }
  // The text entered, or nothing on Cancel.
  virtual std::optional<std::string> InputBox(const InputBoxRequest& /*request*/) { return std::nullopt; }
  // The colour picked (0x00BBGGRR), or nothing on Cancel; customColors are shown and updated.
  virtual std::optional<int32_t> ChooseColor(int32_t /*initial*/, std::array<int32_t, 16>& /*customColors*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& /*request*/) { return std::nullopt; }
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& /*request*/) { return std::nullopt; }
  virtual void SetClipboardText(const std::string& /*text*/) {}
  virtual std::optional<std::string> ClipboardText() { return std::nullopt; }
  virtual void SetClipboardImage(const PixelImage& /*image*/) {}
  // A sound by name: "camera" (the shutter sound of the program's resources) or "MailBeep".
  virtual void PlaySound(const std::string& /*name*/) {}
  // Opens a file, folder or web address with the desktop's default program; false when it cannot.
  virtual bool OpenWithDesktop(const std::string& /*pathOrUrl*/) { return false; }
  // Shows text (UTF-8) in a read-only text window of the program with the title.
  virtual void ShowTextWindow(const std::string& /*title*/, const std::string& /*text*/) {}
  // Opens a file or web address with the desktop's program for it; when the desktop has none (at
  // once, or as its opener reports once it has run), shows text in the program's own read-only text
  // window instead, or, when text is empty, the file itself.
  virtual void OpenOrShowText(const std::string& pathOrUrl, const std::string& title, const std::string& text) {
    if (!OpenWithDesktop(pathOrUrl)) ShowTextWindow(title, text);
  }
  // Starts program with the arguments as a separate process, not waited for; false when it cannot.
  virtual bool StartProcess(const std::string& /*program*/, const std::vector<std::string>& /*arguments*/) {
    return false;
  }
  // Runs the print dialog and starts a job; nothing when the user cancels or no printer can be had.
  virtual PrinterPort* BeginPrint(const PrintRequest& /*request*/) { return nullptr; }
  // Finishes the job begun by BeginPrint.
  virtual void EndPrint() {}
};

}  // namespace common
