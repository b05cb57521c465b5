#include "editor/shell/qt/message_boxes.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "editor/shell/center_over_main.h"

namespace editor {

QPoint CenterOverMainPoint(const QWidget& main) {
  const QRect frame = main.frameGeometry();
  const ScreenPoint p = CenterOverMain(frame.x(), frame.y(), frame.width(), frame.height());
  return {p.X, p.Y};
}

common::MessageAnswer ShowPlacedMessage(QWidget& main, const std::string& caption, const std::string& text,
                                        common::MessageButtons buttons, common::MessageIcon icon) {
  using common::MessageAnswer;
  using common::MessageButtons;
  QMessageBox box(&main);
  box.setWindowTitle(QString::fromStdString(caption));
  // Plain text: a description like "<b>Sofa</b>" in a listing would otherwise turn the whole box into
  // markup, its tabs and line breaks lost.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(text));
  box.setWindowModality(Qt::ApplicationModal);
  switch (icon) {
    case common::MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case common::MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case common::MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case common::MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case common::MessageIcon::None: break;
  }
  switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // A moved dialog keeps its place when shown instead of centring itself.
  box.move(CenterOverMainPoint(main));
  switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default:
      return buttons == MessageButtons::YesNo ? MessageAnswer::No
             : buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                              : MessageAnswer::Cancel;
  }
}

CompactInputBox::CompactInputBox(QWidget* parent, const std::string& title, const std::string& prompt,
                                 const std::string& text)
    : QDialog(parent), field_(new QLineEdit(this)) {
  const CompactInputLayout& g = kCompactInputLayout;
  setWindowTitle(QString::fromStdString(title));
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(g.FrameWidth, g.ClientHeight);
  field_->setGeometry(g.FieldX, g.FieldY, g.FieldWidth, g.FieldHeight);
  field_->setText(QString::fromStdString(text));
  field_->selectAll();
  field_->setToolTip(QString::fromStdString(prompt));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(g.ButtonX, g.OkY, g.ButtonWidth, g.ButtonHeight);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(g.ButtonX, g.CancelY, g.ButtonWidth, g.ButtonHeight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> ShowInputBox(QWidget& main, const common::InputBoxRequest& request) {
  const QPoint place = request.HasPosition ? QPoint(request.X, request.Y) : CenterOverMainPoint(main);
  if (request.Compact) {
    CompactInputBox box(&main, request.Title, request.Prompt, request.DefaultText);
    box.move(place);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.Field()->text().toStdString();
  }
  QInputDialog box(&main);
  box.setWindowTitle(QString::fromStdString(request.Title));
  box.setLabelText(QString::fromStdString(request.Prompt));
  box.setTextValue(QString::fromStdString(request.DefaultText));
  box.setWindowModality(Qt::ApplicationModal);
  box.move(place);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.textValue().toStdString();
}

}  // namespace editor
