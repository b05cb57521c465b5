#pragma once
// Where the main window's columns go: the content list, the library column and the canvas, for the
// client area's size and the two panel switches (ManagePanels and ResizeWindow place the controls so).

#include <cstdint>

namespace editor {

struct PanelRect {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const PanelRect&) const = default;
};

struct PanelLayout {
  bool ContentVisible = false;  // label "Layout Content" and the content list
  bool LibraryVisible = false;  // label "Library", the category box and the library panel
  PanelRect ContentLabel;
  PanelRect ContentList;
  PanelRect LibraryLabel;
  PanelRect CategoryBox;
  PanelRect LibraryPanel;
  PanelRect Canvas;  // the scrolling view of the canvas
};

// Top of everything below the two toolbar rows, and the second row's top.
inline constexpr int32_t kPanelTop = 120;
inline constexpr int32_t kSecondToolbarTop = 60;

// The controls' places in a client area of width x height. Sizes never go below 0. The canvas's right
// edge always lies 5 px inside the client area and its bottom 25 px above it, over the status bar.
PanelLayout PanelGeometry(int32_t width, int32_t height, bool showLibrary, bool showListView);

}  // namespace editor
