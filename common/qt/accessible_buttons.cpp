/*
 * Replaces Qt's accessible interface for tool buttons that have a default action. A factory
 * registered with Qt creates the replacement when an interface is asked for; it holds no state of
 * its own and reads the button afresh at each query. Actions go back through the button's own
 * click and menu calls.
 */
#include "common/qt/accessible_buttons.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QToolButton>

namespace common {
namespace {

class CommandButtonAccessible : public QAccessibleWidget {
 public:
  explicit CommandButtonAccessible(QToolButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  // A button with an arrow is a drop-down; a checkable one shows its state as a check box does.
  QAccessible::Role role() const override {
    const QToolButton* b = button();
    // The arrow is tested first, so a checkable button with one is a drop-down; its checked state
    // still shows through state().
    if (b->menu() != nullptr && b->popupMode() == QToolButton::MenuButtonPopup) return QAccessible::ButtonDropDown;
    return b->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    const QToolButton* b = button();
    state.checkable = b->isCheckable();
    state.checked = b->isChecked();
    state.pressed = b->isDown();
    state.hasPopup = b->menu() != nullptr;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    const QToolButton* b = button();
    switch (t) {
      case QAccessible::Name:
        if (!b->accessibleName().isEmpty()) return b->accessibleName();
        // The ampersand marks the shortcut letter and would otherwise be part of the name: "&Open"
        // gives "Open".
        return QString(b->text()).remove(QLatin1Char('&'));
      case QAccessible::Description:
        return b->accessibleDescription().isEmpty() ? b->toolTip() : b->accessibleDescription();
      default: return QAccessibleWidget::text(t);
    }
  }

  QStringList actionNames() const override {
    QStringList names;
    const QToolButton* b = button();
    if (b->isEnabled()) {
      names << pressAction();
      if (b->isCheckable()) names << toggleAction();
      if (b->menu() != nullptr) names << showMenuAction();
    }
    // The base class's names stay on offer, and doAction() hands whatever it does not know back to
    // that class.
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    QToolButton* b = button();
    if (!b->isEnabled()) return;
    if (action == pressAction() || action == toggleAction()) {
      // As a click: the button's action triggers and its command decides the pressed look.
      b->click();
    } else if (action == showMenuAction() && b->menu() != nullptr) {
      // showMenu() returns only once the menu has closed, so this call blocks until then.
      b->showMenu();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  // The cast holds because the constructor accepts nothing but a QToolButton.
  QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* CommandButtonFactory(const QString& className, QObject* object) {
  // Returning null leaves the object to Qt's other factories and its built-in interfaces.
  if (className != QLatin1String("QToolButton")) return nullptr;
  auto* button = qobject_cast<QToolButton*>(object);
  if (button == nullptr || button->defaultAction() == nullptr) return nullptr;
  return new CommandButtonAccessible(button);
}

}  // namespace

void UseCommandButtonAccessibility() {
  // A static local's initialiser runs once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(CommandButtonFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace common
