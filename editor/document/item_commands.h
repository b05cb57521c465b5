#pragma once
// The item commands that need no mouse: selection, the undo stack, deletion, clearing, duplicating,
// groups, alignment, stacking order, rotation, text placement, descriptions, fill colour and 3D values.
// Each works on the live items and returns the refreshes the dispatcher must carry out; Dirty is set
// here as each command says. Commands that need a selection do nothing without one, apart from those
// that beep.

#include <cstdint>

#include "common/result.h"
#include "editor/document/editor_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"
#include "editor/document/picture_hooks.h"

namespace editor {

// Selected = 1 on every live item.
Refresh SelectAll(LayoutDocument& doc);
// UnselectAll as a command.
Refresh UnselectAllItems(LayoutDocument& doc);

// Remove last added: the top live item becomes the newest entry of the undo stack; refused on an empty
// layout. Dirty either way (the dispatcher beeps at the refusal and still refreshes list and canvas).
common::Result<Refresh> RemoveLastAdded(LayoutDocument& doc);
// Restore last removed: the slot just above ItemCount becomes live again; refused when there is none.
// Dirty either way, as for Remove.
common::Result<Refresh> RestoreLastRemoved(LayoutDocument& doc);
// Truncate: drops the undo stack. Dirty.
Refresh Truncate(LayoutDocument& doc);
// Delete selected: every selected item moves, unselected, to the bottom of the undo stack in its old
// order. Refused, changing nothing, when nothing is selected (the dispatcher beeps).
common::Result<Refresh> DeleteSelected(LayoutDocument& doc);
// Delete one item (the content list's highlighted row) the same way, selected or not. An index outside
// 1..ItemCount does nothing.
Refresh DeleteItem(LayoutDocument& doc, int32_t item);
// Clear all: no items, no undo stack, the picture cache emptied. Dirty. (The dispatcher asks "Clear all
// content?" first when AskConfirmation is on.)
Refresh ClearAll(LayoutDocument& doc, const PictureHooks& pictures);

// Duplicate: each selected item gets an ungrouped, selected copy one grid cell left and down; the
// originals are unselected. Discards the undo stack.
//
// The commands that move items (Duplicate's copies, the aligns) and Rotate refuse with a reason, and
// change nothing, when a coordinate or angle would leave the 32-bit range (or an item to place on the
// canvas has a ScaleFactor of 0); the dispatcher beeps then.
common::Result<Refresh> Duplicate(LayoutDocument& doc, const EditorSettings& settings);

// Group: one fresh GUID text as the group key of every selected item. Ungroup: empty keys.
Refresh GroupSelected(LayoutDocument& doc);
Refresh UngroupSelected(LayoutDocument& doc);

// Align to grid: the first corner of every selected, ungrouped item snapped to the grid, size kept.
common::Result<Refresh> AlignToGrid(LayoutDocument& doc, const EditorSettings& settings);
// Left align / top align: the selected items moved to the smallest X1 / Y1 among them.
common::Result<Refresh> LeftAlign(LayoutDocument& doc, const EditorSettings& settings);
common::Result<Refresh> TopAlign(LayoutDocument& doc, const EditorSettings& settings);
// Bring to front: the highest selected item painted last. Send to back: it is unselected and painted
// first. The undo stack stays as it is.
Refresh BringToFront(LayoutDocument& doc);
Refresh SendToBack(LayoutDocument& doc);

// Reset angle: Theta = 0 on every live item. Rotate: Theta + 45 on every selected item, 135 -> 0.
Refresh ResetAngle(LayoutDocument& doc);
common::Result<Refresh> Rotate(LayoutDocument& doc);

// Toggle text orientation: TextRot XOR 1. Toggle text location: TextPos Center -> Bottom -> Top -> Center.
Refresh ToggleTextOrientation(LayoutDocument& doc);
Refresh ToggleTextLocation(LayoutDocument& doc);

// Serialize: the n-th selected item, counted from the bottom, gets the description "n". (The dispatcher
// asks first.)
Refresh Serialize(LayoutDocument& doc);
// Replace descriptions: asks "from:to"; every selected item whose description equals from, ignoring
// case, gets to.
Refresh ReplaceDescriptions(LayoutDocument& doc, EditorPort& port);
// Set fill colour: the colour dialog starting at white; the chosen colour becomes the BGColor of every
// selected item (Cancel changes nothing).
//
// Align, stacking order, reset angle, serialize and set fill colour set Dirty when they changed an
// item, as every other change of the layout does.
Refresh SetFillColor(LayoutDocument& doc, EditorSettings& settings, EditorPort& port);
// New Z values: asks "Z0:Z"; "-" keeps a field's values; sets the settings Z0Height and ZHeight and the
// ZPosition and ZHeight of every selected item (heights at least 1). A field with a unit (2'6", 76 cm)
// is a real size, set in each item's own units; a plain number is item units. A number with an
// unknown unit is refused with a message naming the forms taken, and nothing changes. With metric
// Units the box offers the current values in metres.
Refresh NewZValues(LayoutDocument& doc, EditorSettings& settings, EditorPort& port);

// The one-line input box of these commands, centred on the main window when the port knows it.
common::InputBoxRequest CompactInputBoxRequest(EditorPort& port, const std::string& title,
                                               const std::string& defaultText);

}  // namespace editor
