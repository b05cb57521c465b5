#include "editor/shell/panel_geometry.h"

#include <algorithm>

namespace editor {

PanelLayout PanelGeometry(int32_t width, int32_t height, bool showLibrary, bool showListView) {
  const int32_t l = showLibrary ? 1 : 0;
  const int32_t c = showListView ? 1 : 0;
  auto nonNegative = [](int32_t v) { return std::max<int32_t>(0, v); };
  PanelLayout p;
  p.ContentVisible = c == 1;
  p.LibraryVisible = l == 1;
  // The library column never moves; the content column sits right of it, or takes its place.
  const int32_t listX = l == 1 ? 110 : 5;
  p.ContentLabel = {listX, kPanelTop, 150, 15};
  p.ContentList = {listX, 140, 200, nonNegative(height - 165)};
  p.LibraryLabel = {5, kPanelTop, 100, 15};
  p.CategoryBox = {5, 140, 100, 25};
  p.LibraryPanel = {5, 175, 100, nonNegative(height - 205)};
  const int32_t canvasX = 5 + 105 * l + 205 * c;
  // Both columns: W - 320; one: W - 10 - 105 L - 205 C; neither: W - 10. All three keep the right
  // edge 5 px inside the client area.
  p.Canvas = {canvasX, kPanelTop, nonNegative(width - 5 - canvasX), nonNegative(height - 145)};
  return p;
}

}  // namespace editor
