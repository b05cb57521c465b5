/*
 * Checks the feet and inch texts of an item's size against a table of rectangles and grids. Each
 * row passes through ItemSizeTexts once, and both texts it returns are compared with the expected
 * strings, with the row's name printed on a mismatch.
 */
#include "editor/document/item_size_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace editor {
namespace {

EditorSettings Grid(int32_t ppc, int32_t fpc) {
  EditorSettings settings;
  settings.PPC = ppc;
  settings.FPC = fpc;
  return settings;
}

TEST(ItemSizeText, FeetAndInchTexts) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // With 12 pixels and one foot to a cell, coordinates read directly as inches: a width of 66
  // becomes 5' 6".
  const EditorSettings inchGrid = Grid(12, 1);  // a pixel is an inch
  struct Case {
    const char* name;
    ItemRect rect;
    EditorSettings settings;
    const char* feet;
    const char* inches;
  };
  // A size is second corner minus first, so 30 to 16 gives -14 inches, and both parts carry the
  // sign: -1'-2". On Grid(20, 5) a pixel is 5 * 12 / 20 = 3 inches, so 21 pixels give 63. The last
  // row's true width, 2^32 - 1, is held at the int32 maximum.
  const Case cases[] = {
      {"empty", {5, 5, 5, 5}, inchGrid, " 0' 0\" x 0' 0\"", " 0\" x 0\""},
      {"box 66 x 36", {10, 10, 76, 46}, inchGrid, " 5' 6\" x 3' 0\"", " 66\" x 36\""},
      {"drawn backwards", {30, 0, 16, 12}, inchGrid, "-1'-2\" x 1' 0\"", "-14\" x 12\""},
      {"less than a foot backwards", {0, 0, -5, 0}, inchGrid, " 0'-5\" x 0' 0\"", "-5\" x 0\""},
      {"half inches round to even", {0, 0, 1, 3}, Grid(24, 1), " 0' 0\" x 0' 2\"", " 0\" x 2\""},
      {"five feet a cell", {0, 0, 21, 1}, Grid(20, 5), " 5' 3\" x 0' 3\"", " 63\" x 3\""},
      {"whole canvas at one foot a cell", {0, 0, 2400, 2400}, Grid(25, 1), " 96' 0\" x 96' 0\"", " 1152\" x 1152\""},
      {"extreme corners saturate",
       {kMin, kMax, kMax, kMin},
       inchGrid,
       " 178956970' 7\" x-178956970'-8\"",
       " 2147483647\" x-2147483648\""},
  };
  for (const Case& c : cases) {
    const SizeTexts texts = ItemSizeTexts(c.rect, c.settings);
    EXPECT_EQ(texts.Feet, c.feet) << c.name;
    EXPECT_EQ(texts.Inches, c.inches) << c.name;
  }
}

}  // namespace
}  // namespace editor
