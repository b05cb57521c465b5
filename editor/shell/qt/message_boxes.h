#pragma once
// The editor's message and input boxes: task-modal, placed over the main window by CenterOverMain;
// the one-line input boxes in their compact form (title, text field and buttons only).

#include <QDialog>
#include <QLineEdit>
#include <optional>
#include <string>

#include "common/ui_port.h"

namespace editor {

// Where CenterOverMain puts a box's top-left corner for the window main.
QPoint CenterOverMainPoint(const QWidget& main);

// A message box with caption, text, buttons and icon over main; returns the answer (Escape or the
// close box count as Cancel, or No where there is no Cancel).
common::MessageAnswer ShowPlacedMessage(QWidget& main, const std::string& caption, const std::string& text,
                                        common::MessageButtons buttons, common::MessageIcon icon);

// The one-line input box: 200 px wide, a 100 px text field and 60 px buttons at x 120; the prompt
// is kept as the field's tooltip. Not shown yet: the caller places and runs it.
class CompactInputBox : public QDialog {
  Q_OBJECT
 public:
  CompactInputBox(QWidget* parent, const std::string& title, const std::string& prompt, const std::string& text);
  QLineEdit* Field() const { return field_; }

 private:
  QLineEdit* field_;
};

// Runs an input box for request over main (compact or standard); the text, or nothing on Cancel.
std::optional<std::string> ShowInputBox(QWidget& main, const common::InputBoxRequest& request);

}  // namespace editor
