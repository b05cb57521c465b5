#pragma once
// The layout drawn as a picture of its own, for prints to scale and vector files: the part of the
// canvas its live items cover, painted with the canvas's own item painting onto any surface (a printer
// page, a PDF or SVG file), with the grid and a ruler drawn as lines and texts along the part's edges
// instead of the canvas's pre-drawn images.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/canvas/image_cache.h"
#include "editor/canvas/surface.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// A rectangle in canvas units (left <= right, top <= bottom).
struct CanvasRect {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
  bool operator==(const CanvasRect&) const = default;
};

// What the live items' bodies cover on the canvas at settings.SF: boxes and circles their
// rectangles, turned boxes their turned corners, lines their end points (descriptions, which may
// reach beyond, do not count). Nothing when no live item can be painted.
std::optional<CanvasRect> LayoutExtent(const LayoutDocument& doc, const EditorSettings& settings);

// What one item's body covers, as LayoutExtent counts it; nothing for an item that is not painted.
std::optional<CanvasRect> ItemBounds(const LayoutItem& item, const EditorSettings& settings);

// The same in feet, each item at its own ScaleFactor, whatever the view's scale.
std::optional<CanvasRect> LayoutExtentFeet(const LayoutDocument& doc);

// Settings that paint the layout at scale canvas units per foot, with the grid cell of the view
// (FPC feet) and every other setting as it is.
EditorSettings SettingsAtScale(const EditorSettings& settings, int32_t scale);

struct RegionDrawing {
  CanvasRect Region;      // the part of the canvas drawn
  bool Grid = false;      // the grid (lines or marks, as GridLines says) at every PPC canvas units
  bool Ruler = false;     // the ruler's labels along the region's top and left edges
  double StylePixel = 1;  // canvas units per pixel of the canvas's font, marks and label offsets
};

// The ruler of a region: the labels of the grid lines that cross its top and left edges, the value
// of each its grid line's number times FPC (" 12 ", as the canvas writes them), placed as the canvas
// places its own against the region's edges; only every n-th label where closer ones would run into
// each other, n one of 1, 2, 5, 10, 20, 50 ...; and "Ft" in the top-left corner.
struct RegionLabel {
  double x = 0;
  double y = 0;
  std::string Text;
  bool operator==(const RegionLabel&) const = default;
};
std::vector<RegionLabel> RegionRulerLabels(const Surface& surface, const EditorSettings& settings,
                                           const RegionDrawing& drawing);

// Paints the region: the background when BGColor is not white (a page and a file are white or
// clear already), the grid, the ruler, then the live items in order as DrawObjects paints them, but
// none of them selected (no handles, every outline in its own colour) and only those whose body or
// description reaches the region (a page of a tiled print holds only its own part). Grids of more
// than 10,000 lines in a direction are left out.
void DrawLayoutRegion(Surface& surface, const LayoutDocument& doc, const EditorSettings& settings,
                      const ImageCache& images, const RegionDrawing& drawing);

}  // namespace editor
