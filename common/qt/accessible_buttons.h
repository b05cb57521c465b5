#pragma once
// Tool buttons as assistive technology sees them. Qt's own interface gives a checkable tool button
// only a "Toggle" action, which flips its pressed look without running its command, and a button with
// a drop-down arrow only "ShowMenu". Here every action of a toolbar button runs what a click runs:
// "Press", and for a checkable button "Toggle" as well, click it; "ShowMenu" opens the menu of its
// arrow. The name is the button's caption, the description its tooltip.

namespace common {

// Makes the accessible interface above the one of every tool button that stands for an action (a
// toolbar's buttons). Call once before the toolbars are built; later calls do nothing.
void UseCommandButtonAccessibility();

}  // namespace common
