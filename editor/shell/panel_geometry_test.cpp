/*
 * Checks the column arithmetic of PanelGeometry for the four switch combinations at two window
 * sizes, then for a window too small to hold the columns.
 */
#include "editor/shell/panel_geometry.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(PanelGeometry, CanvasStartsAfterTheShownColumnsAndEndsFiveInside) {
  struct Case {
    bool library, list;
    int32_t canvasX, listX;
  };
  // The listX of 0 is never compared, as that case hides the list.
  const Case cases[] = {{true, true, 315, 110}, {true, false, 110, 0}, {false, true, 210, 5}, {false, false, 5, 5}};
  for (const Case& c : cases) {
    for (auto [w, h] : {std::pair{874, 681}, std::pair{1200, 900}}) {
      const PanelLayout p = PanelGeometry(w, h, c.library, c.list);
      EXPECT_EQ(p.Canvas.X, c.canvasX);
      EXPECT_EQ(p.Canvas.Y, 120);
      EXPECT_EQ(p.Canvas.X + p.Canvas.Width, w - 5);
      EXPECT_EQ(p.Canvas.Height, h - 145);
      if (c.list) {
        EXPECT_EQ(p.ContentList.X, c.listX);
      }
      EXPECT_EQ(p.ContentList.Height, h - 165);
      EXPECT_EQ(p.LibraryPanel, (PanelRect{5, 175, 100, h - 205}));
      EXPECT_EQ(p.LibraryVisible, c.library);
      EXPECT_EQ(p.ContentVisible, c.list);
    }
  }
  EXPECT_EQ(PanelGeometry(874, 681, true, true).Canvas.Width, 874 - 320);
}

TEST(PanelGeometry, TinyWindowsGiveEmptyNotNegativeSizes) {
  // Unclamped, the canvas would be 100 - 5 - 315 = -220 wide and 50 - 145 = -95 high.
  const PanelLayout p = PanelGeometry(100, 50, true, true);
  EXPECT_EQ(p.Canvas.Width, 0);
  EXPECT_EQ(p.Canvas.Height, 0);
  EXPECT_EQ(p.ContentList.Height, 0);
  EXPECT_EQ(p.LibraryPanel.Height, 0);
}

}  // namespace
}  // namespace editor
