/*
 * Builds a small modal dialog at fixed pixel positions, without a layout manager. OK and Cancel
 * end it through accept and reject; the caller reads the text from the field afterwards.
 */
#include "common/qt/compact_input_box.h"

#include <QPushButton>

#include "common/qt/ui_translations.h"

namespace common {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The one-line box's geometry in its client area.
struct CompactInputLayout {
  // The field ends at 10 + 100 = 110, 10 px before the buttons. OK spans 6 to 30 and Cancel 36 to
  // 60, which leaves 6 px between them and 6 px below.
  int FrameWidth = 200;
  int FieldX = 10, FieldY = 12, FieldWidth = 100, FieldHeight = 22;
  int ButtonX = 120, ButtonWidth = 60, ButtonHeight = 24;
  int OkY = 6, CancelY = 36;
  int ClientHeight = 66;
};
constexpr CompactInputLayout kCompactInputLayout{};

}  // namespace

CompactInputBox::CompactInputBox(QWidget* parent, const std::string& title, const std::string& prompt,
                                 const std::string& text)
    : QDialog(parent), field_(new QLineEdit(this)) {
  const CompactInputLayout& g = kCompactInputLayout;
  setWindowTitle(UiTr(title));
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(g.FrameWidth, g.ClientHeight);
  field_->setGeometry(g.FieldX, g.FieldY, g.FieldWidth, g.FieldHeight);
  field_->setText(Q(text));
  // Selected after the text is set, so that typing replaces the old value.
  field_->selectAll();
  field_->setToolTip(UiTr(prompt));
  // An empty prompt would leave the field unnamed for screen readers, so the title steps in.
  field_->setAccessibleName(UiTr(prompt.empty() ? title : prompt));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setGeometry(g.ButtonX, g.OkY, g.ButtonWidth, g.ButtonHeight);
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setGeometry(g.ButtonX, g.CancelY, g.ButtonWidth, g.ButtonHeight);
  // One above the other: each keeps its own right edge.
  FitCaptions({ok});
  FitCaptions({cancel});
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace common
