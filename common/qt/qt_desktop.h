#pragma once
// The desktop calls of the user-interface port on Qt, written once for both programs: message and
// input boxes, the colour dialog with its sixteen custom colours, open and save dialogs, clipboard
// text and images, sounds, opening files and web addresses with the desktop, starting processes.
// Every dialog is application-modal over the program's window; where a window wants its dialogs
// placed (the editor's CenterOverMain), it says so through PlaceDialog.

#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/pixel_image.h"
#include "common/ui_port.h"

class QMessageBox;
class QObject;
class QPlainTextEdit;
class QProcess;
class QWidget;

namespace common {

enum class DialogKind { Message, Input, Color, File };

class QtDesktop {
 public:
  // window: the program's main window, parent of every dialog. cameraSound: the resource played for
  // the sound "camera".
  QtDesktop(QWidget& window, QUrl cameraSound);
  ~QtDesktop();
  QtDesktop(const QtDesktop&) = delete;
  QtDesktop& operator=(const QtDesktop&) = delete;

  // The top-left screen point of a dialog of the kind, or nothing to let Qt centre it over the window.
  std::function<std::optional<QPoint>(DialogKind)> PlaceDialog;

  void Beep();
  void SetCaption(const std::string& caption);
  // Escape and the close box answer Cancel, or No where there is no Cancel. Texts are shown as
  // written, never as markup. A busy cursor gives way to the arrow while the box is up.
  MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageButtons buttons,
                            MessageIcon icon);
  // The buttons carry the texts given, left to right; the first is the default, the last answers
  // Escape and the close box. The index of the button pressed.
  int ShowChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                 MessageIcon icon);
  std::optional<std::string> InputBox(const InputBoxRequest& request);
  // The custom colours go into the dialog and come back from it, also when it is cancelled.
  std::optional<int32_t> ChooseColor(int32_t initial, std::array<int32_t, 16>& customColors);
  // Qt's own file dialog on every desktop, so the folder, name, filter and suffix asked for hold alike.
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request);
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request);
  void SetClipboardText(const std::string& text);
  std::optional<std::string> ClipboardText();
  void SetClipboardImage(const PixelImage& image);
  // "camera": the shutter sound (silent without Qt Multimedia or an audio output); "MailBeep": the
  // desktop's beep. Other names are ignored.
  void PlaySound(const std::string& name);
  bool OpenWithDesktop(const std::string& pathOrUrl);
  bool StartProcess(const std::string& program, const std::vector<std::string>& arguments);

  // The program that opens files and web addresses with the desktop's choice ("xdg-open" from the
  // search path; empty where there is none). Its exit status tells whether it could: anything but 0,
  // or no start at all, means it could not. Without one, Qt's own desktop services are asked, and
  // their false means it could not.
  QString Opener;
  // Opens pathOrUrl with the opener; when it cannot, shows text, or the file itself when text is
  // empty, in the text window titled title. The opener runs on its own, so the window may come up
  // after this returns, once the opener has failed.
  void OpenOrShowText(const std::string& pathOrUrl, const std::string& title, const std::string& text);
  // A read-only text window over the program's window: one for each title, shown again with the new
  // text when it is still open.
  void ShowTextWindow(const std::string& title, const std::string& text);
  // The open text window with the title, if any; the openers not finished yet (tests).
  QPlainTextEdit* TextWindow(const QString& title) const;
  int RunningOpeners() const;

 private:
  std::optional<QPoint> Place(DialogKind kind) const;
  void SetUpMessageBox(QMessageBox& box, const std::string& caption, const std::string& text, MessageIcon icon) const;
  std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save);

  QWidget& window_;
  QUrl cameraSound_;
  QPointer<QObject> camera_;  // the sound effect, made on first use
  std::vector<QPointer<QProcess>> openers_;
  QMap<QString, QPointer<QPlainTextEdit>> textWindows_;
};

}  // namespace common
