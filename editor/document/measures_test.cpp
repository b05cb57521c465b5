/*
 * Checks the areas and clearances measured from a layout, using small documents whose answers can
 * be worked out by hand. Items carry their own scale in units a foot, so each expected value
 * follows from dividing coordinates by that scale. Clearance runs in a fixed order: build an index
 * from the document, take the selection's rectangle in feet, measure it against the index, then
 * turn the result into text. A last test compares the index with a plain scan over a large random
 * layout, where hand-made cases would not reach.
 */
#include "editor/document/measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "editor/document/item_fixture_test.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

// Coordinates are in the item's own units: at the default scale of 20, a width of 240 is 12 feet.
// Selected is stored as a number, so the flag becomes 1 or 0.
LayoutItem Item(int32_t shape, ItemRect r, int32_t scale = 20, bool selected = false) {
  LayoutItem item = testing::MakeItem(shape, r);
  item.ScaleFactor = scale;
  item.Selected = selected ? 1 : 0;
  return item;
}

// Slots count from 1 in the order given, which the area test relies on when it clears Items[1] to
// deselect the first box.
LayoutDocument Doc(std::initializer_list<LayoutItem> items) {
  LayoutDocument doc;
  for (const LayoutItem& item : items) testing::AddItem(doc, item);
  return doc;
}

TEST(Measures, AreaOfEachShapeKind) {
  LayoutItem turned = Item(kShapeBox, {0, 0, 240, 200});  // 12' x 10' at 20 a foot
  turned.Theta = 45;
  struct Case {
    const char* name;
    LayoutItem item;
    double squareFeet;
  };
  // The ellipse spans 80 by 40 units, or 4 by 2 feet, so its half axes are 2 and 1 and its area is
  // 2 pi. A line, an unlisted kind and a scale of 0 must all give 0; the last would otherwise
  // divide by zero.
  const Case cases[] = {
      {"box 12' x 10'", Item(kShapeBox, {0, 0, 240, 200}), 120},
      {"turned box keeps its area", turned, 120},
      {"box drawn backwards", Item(kShapeBox, {240, 200, 0, 0}), 120},
      {"box at its own scale (40 a foot)", Item(kShapeBox, {0, 0, 480, 400}, 40), 120},
      {"circle 10' across", Item(kShapeCircle, {0, 0, 200, 200}), 25 * std::numbers::pi},
      {"ellipse 4' x 2'", Item(kShapeCircle, {0, 0, 80, 40}), 2 * std::numbers::pi},
      {"line", Item(kShapeLine, {0, 0, 200, 200}), 0},
      {"other kind", Item(7, {0, 0, 200, 200}), 0},
      {"no scale", Item(kShapeBox, {0, 0, 200, 200}, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ItemArea(c.item), c.squareFeet, 1e-9);
  }

  // The selection's read-out sums the selected items; the floor area counts every live item.
  LayoutDocument doc = Doc({Item(kShapeBox, {0, 0, 240, 200}, 20, true), Item(kShapeCircle, {0, 0, 200, 200}),
                            Item(kShapeBox, {0, 0, 40, 40}, 20, true)});
  // The selected boxes are 120 and 2 x 2 = 4 square feet; the unselected circle is left out. In
  // metric, 124 x 0.3048 x 0.3048 is 11.51998, shown as 11.52.
  EXPECT_EQ(SelectionAreaText(doc, kUnitsFeetInches), "Area: 124 sq ft");
  EXPECT_EQ(SelectionAreaText(doc, kUnitsMetric), "Area: 11.52 m\u00b2");
  EXPECT_NEAR(TotalFloorArea(doc), 124 + 25 * std::numbers::pi, 1e-9);
  // The third slot still holds a selected box, so this fails if the sum runs over the array
  // instead of stopping at ItemCount.
  doc.ItemCount = 2;  // the small box is on the undo stack now
  EXPECT_EQ(SelectionAreaText(doc, kUnitsFeetInches), "Area: 120 sq ft");
  doc.Items[1].Selected = 0;
  EXPECT_EQ(SelectionAreaText(doc, kUnitsFeetInches), "");
}

// A 2' x 2' selected box at (10', 10') and others around it, at 20 units a foot.
TEST(Measures, ClearanceOnEverySide) {
  const LayoutItem moving = Item(kShapeBox, {200, 200, 240, 240}, 20, true);
  struct Case {
    const char* name;
    std::vector<LayoutItem> others;
    const char* feetText;
    const char* metricText;
  };
  // A neighbour counts on a side when it overlaps the selection's span on the other axis, even
  // partly; the nearest one gives the gap. On the left, (200 - 190) / 20 is 0.5 feet, which beats
  // (200 - 143) / 20 = 2.85 feet. A gap of zero reads as touching, while shared area turns the
  // whole text into overlap.
  const Case cases[] = {
      {"free on every side",
       {Item(kShapeBox, {100, 190, 143, 210}),   // left, 2' 10" away
        Item(kShapeBox, {100, 230, 190, 260}),   // left too, but nearer: 6"
        Item(kShapeBox, {267, 200, 300, 240}),   // right, 1' 4"
        Item(kShapeBox, {200, 100, 240, 140}),   // up, 3'
        Item(kShapeBox, {230, 252, 250, 300})},  // down, 7" (at 20 a foot, 12 units are 7.2")
       "Clearance: left 0' 6\"  right 1' 4\"  up 3' 0\"  down 0' 7\"",
       "Clearance: left 0.15 m  right 0.41 m  up 0.91 m  down 0.18 m"},
      {"nothing around",
       {},
       "Clearance: left none  right none  up none  down none",
       "Clearance: left none  right none  up none  down none"},
      {"diagonal neighbours and corner contact do not count",
       {Item(kShapeBox, {100, 100, 200, 200}), Item(kShapeBox, {240, 240, 300, 300})},
       "Clearance: left none  right none  up none  down none",
       nullptr},
      {"touching on the left and below",
       {Item(kShapeBox, {100, 200, 200, 240}), Item(kShapeBox, {200, 240, 240, 260})},
       "Clearance: left touching  right none  up none  down touching",
       nullptr},
      {"overlap", {Item(kShapeBox, {230, 230, 300, 300})}, "Clearance: overlap", "Clearance: overlap"},
      {"a room around it overlaps", {Item(kShapeBox, {0, 0, 1000, 1000})}, "Clearance: overlap", nullptr},
      {"items at other scales: 40 and 10 units a foot",
       {Item(kShapeBox, {200, 400, 380, 480}, 40),   // 5'..9.5' across, 10'..12': left, 6" away
        Item(kShapeBox, {150, 100, 200, 120}, 10)},  // 15'..20' across, 10'..12': right, 3' away
       "Clearance: left 0' 6\"  right 3' 0\"  up none  down none",
       nullptr},
      {"lines count by the rectangle they span",
       {Item(kShapeLine, {260, 150, 260, 300})},  // a wall 1' right of it
       "Clearance: left none  right 1' 0\"  up none  down none",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutDocument doc = Doc({moving});
    for (const LayoutItem& other : c.others) testing::AddItem(doc, other);
    // The selected box is in the document too, yet the case with nothing around expects no
    // neighbours, so a selection must not be measured against itself.
    const ClearanceIndex index = BuildClearanceIndex(doc);
    const std::optional<FeetRect> box = SelectionFeetRect(doc);
    ASSERT_TRUE(box.has_value());
    const Clearance clearance = MeasureClearance(index, *box);
    EXPECT_EQ(ClearanceText(clearance, kUnitsFeetInches), c.feetText);
    // Cases about geometry alone leave the metric text null, as the feet text already settles
    // them.
    if (c.metricText != nullptr) {
      EXPECT_EQ(ClearanceText(clearance, kUnitsMetric), c.metricText);
    }
  }
}

// The grid finds what a look at every item finds, for many items of all sizes, some larger than the
// grid's cells, some far out, and for selections inside, beside and outside the others.
TEST(Measures, ClearanceIndexAgreesWithPlainScan) {
  // A fixed seed repeats the same layout on every run with the same standard library, so a failing
  // query number can be looked up again.
  std::mt19937 random(20);
  std::uniform_int_distribution<int32_t> place(-2000, 6000);
  std::uniform_int_distribution<int32_t> size(1, 120);
  std::uniform_int_distribution<int32_t> scale(0, 2);
  LayoutDocument doc = Doc({});
  for (int i = 0; i < 1500; ++i) {
    const int32_t x = place(random), y = place(random);
    // At 10, 20 or 40 units a foot, 3000 units span 300, 150 or 75 feet, against at most 12 feet
    // for the ordinary widths.
    const int32_t s = i % 97 == 0 ? 3000 : size(random);  // a few large ones
    testing::AddItem(doc,
                     Item(i % 3 == 0 ? kShapeCircle : kShapeBox, {x, y, x + s, y + size(random)}, 10 << scale(random)));
  }
  const ClearanceIndex index = BuildClearanceIndex(doc);

  // These are feet, not item units. Item corners start between -200 and 600 feet, so queries from
  // -300 to 800 also land beyond them.
  std::uniform_real_distribution<double> where(-300, 800);
  for (int q = 0; q < 400; ++q) {
    const double x = where(random), y = where(random);
    // Widths run from 0.5 to 6.5 feet and heights from 0.5 to 4.5; as 7 and 5 share no factor, 35
    // queries in a row try every pairing.
    const FeetRect m{x, y, x + 0.5 + q % 7, y + 0.5 + q % 5};
    SCOPED_TRACE(q);
    // Equality is exact, without a tolerance, so both ways must arrive at the same gaps to the
    // last bit.
    EXPECT_EQ(MeasureClearance(index, m), MeasureClearancePlain(index, m));
  }
}

}  // namespace
}  // namespace editor
