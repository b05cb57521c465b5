#pragma once
// Test support: what assistive technology finds in a window.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace common::testing {

// The controls of window (buttons, boxes, fields, lists, scrolling views, toolbars, the status bar,
// and whatever takes the keyboard focus) that are shown and have no accessible name.
inline QStringList UnnamedControls(QWidget& window) {
  QStringList unnamed;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisible()) continue;
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractScrollArea*>(w) ||
                         qobject_cast<QToolBar*>(w) || qobject_cast<QStatusBar*>(w) || w->focusPolicy() != Qt::NoFocus;
    if (!control) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
  }
  return unnamed;
}

// While it lives, closes every dialog and menu a command brings up, so the command returns; counts
// the menus it closed.
class ClosesDialogs {
 public:
  explicit ClosesDialogs(int intervalMs = 10) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        if (qobject_cast<QMenu*>(popup) != nullptr) ++menus_;
        popup->close();
      } else if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
      }
    });
    timer_.start();
  }
  int MenusClosed() const { return menus_; }

 private:
  QTimer timer_;
  int menus_ = 0;
};

}  // namespace common::testing
