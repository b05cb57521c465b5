#pragma once
// Where the editor's message and input boxes go: over the main window, as CenterOverMain says.

#include <QPoint>
#include <QWidget>

namespace editor {

// Where CenterOverMain puts a box's top-left corner for the window main.
QPoint CenterOverMainPoint(const QWidget& main);

}  // namespace editor
