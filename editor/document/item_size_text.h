#pragma once
// The size texts of a box or circle in feet and inches at the current grid scale: what the content
// list's "Size (Ft)" and "Size (In)" columns and the status bar's size read-outs show.

#include <cstdint>
#include <string>

#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// The two size texts of a rectangle.
struct SizeTexts {
  std::string Feet;    // " 5' 6\" x 3' 0\""
  std::string Inches;  // " 66\" x 36\""
};

// A distance in canvas pixels as whole inches at the current grid: round(12 x d x FPC / PPC), halves
// to even; saturates at the int32 limits.
int32_t PixelsToInches(double pixels, const EditorSettings& settings);

// n inches as feet and inches: N(n \ 12) + "'" + N(n mod 12) + "\"", the mod with the sign of n.
std::string FeetAndInchesText(int32_t inches);

// The sizes of rect's width and height at the current PPC and FPC (not an item's ScaleFactor): the
// feet text N(w \ 12)'N(w mod 12)" xN(h \ 12)'N(h mod 12)" and the inch text N(w)" xN(h)". A rectangle
// drawn backwards gives negative sizes.
SizeTexts ItemSizeTexts(ItemRect rect, const EditorSettings& settings);

// Metric size texts of width x height feet: "3.66 m x 3.05 m" and "366 x 305 cm" (whole centimetres).
SizeTexts MetricSizeTexts(double widthFeet, double heightFeet);

// The size texts of an item in the setting Units: feet and inches as ItemSizeTexts (at the current
// PPC and FPC), metric at the item's own ScaleFactor, its real size.
SizeTexts ItemSizeTextsInUnits(const LayoutItem& item, const EditorSettings& settings);

// The size texts of a rectangle of canvas pixels (a rubber band) in the setting Units: feet and
// inches as ItemSizeTexts, metric at SF pixels a foot.
SizeTexts CanvasSizeTexts(ItemRect rect, const EditorSettings& settings);

}  // namespace editor
