#pragma once
// The one-line input box: title, text field and buttons only, 200 px wide, a 100 px text field and
// 60 px buttons at x 120; the prompt is kept as the field's tooltip.

#include <QDialog>
#include <QLineEdit>
#include <string>

namespace common {

class CompactInputBox : public QDialog {
  Q_OBJECT
 public:
  // Not shown yet: the caller places and runs it.
  CompactInputBox(QWidget* parent, const std::string& title, const std::string& prompt, const std::string& text);
  QLineEdit* Field() const { return field_; }

 private:
  QLineEdit* field_;
};

}  // namespace common
