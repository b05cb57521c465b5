/*
 * Checks the geometry helpers directly and the painting through a surface that records its calls
 * instead of drawing. The painting tests build items with Item, put them in a document with
 * DocumentOf, run DrawObjects through Paint and compare the returned calls in order. Each recorded
 * call carries its coordinates and colours together with the pen, mix, font and colour state it
 * was made under, so a wrong state shows up as well as a wrong shape. Expected numbers are written
 * out by hand for a scale where one item unit is one pixel, unless a test passes another scale.
 */
#include "editor/canvas/item_painting.h"

#include <gtest/gtest.h>

#include "common/text_field.h"
#include "editor/canvas/painting_test_support.h"
#include "editor/document/item_fixture_test.h"

namespace editor {
namespace {

using testing::PaintCall;
using testing::PaintRecorder;

// The default scale equals the SF of Settings, so coordinates reach the canvas unchanged: 110 x 20
// / 20 = 110. The two colours differ so that a swap of foreground and background fails a test. The
// description is empty, so an item paints no text until a test gives it some.
LayoutItem Item(int32_t shape, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t scaleFactor = 20) {
  LayoutItem item = testing::MakeItem(shape, {x1, y1, x2, y2}, "");
  item.ScaleFactor = scaleFactor;
  item.ShowBorder = 1;
  item.BGTransparent = 1;
  item.FGColor = 0x111111;
  item.BGColor = 0x00FFFF;
  return item;
}

// Item numbers start at 1, so this relies on a new document already holding entry 0: the first
// item pushed then becomes item 1. ItemCount covers all pushed items; a test that wants some of
// them off the canvas lowers it afterwards.
LayoutDocument DocumentOf(std::initializer_list<LayoutItem> items) {
  LayoutDocument doc;
  for (const LayoutItem& item : items) doc.Items.push_back(item);
  doc.ItemCount = static_cast<int32_t>(items.size());
  return doc;
}

EditorSettings Settings(int32_t sf = 20) {
  EditorSettings settings;
  settings.SF = sf;
  settings.PPC = sf;
  return settings;
}

// Uses a fresh recorder for every run, so no pen, font or colour carries over from an earlier one.
// The calls are returned by value and outlive the recorder.
std::vector<PaintCall> Paint(const LayoutDocument& doc, const EditorSettings& settings,
                             const ImageCache& images = ImageCache{}) {
  PaintRecorder surface;
  DrawObjects(surface, doc, settings, images);
  return surface.Calls;
}

// Keeps the painting order, so results can still be matched by index.
std::vector<PaintCall> Only(const std::vector<PaintCall>& calls, const std::string& op) {
  std::vector<PaintCall> out;
  for (const PaintCall& call : calls) {
    if (call.Op == op) out.push_back(call);
  }
  return out;
}

TEST(RotatePoint, TurnsClockwiseOnScreenWithTheShortPi) {
  struct Case {
    int32_t Angle, X, Y;
    CanvasPoint Expected;
  };
  const std::vector<Case> cases{
      {0, 7, -3, {7, -3}},
      {90, 100, 0, {0, 100}},  // +x turns to +y: clockwise with y pointing down
      {180, 100, 40, {-100, -40}},
      {-90, 0, 100, {100, 0}},
      {45, -50, -50, {0, -71}},
      {90, 1000000, 0, {1, 1000000}},  // 3.14159 is a little short of pi: cos 90 degrees is not 0
      {360, 1000000, 0, {1000000, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Angle);
    EXPECT_EQ(RotatePoint(c.Angle, c.X, c.Y), c.Expected);
  }
}

// For the 5 x 1 box the centre (2.5, 0.5) rounds to (2, 0). Corner (5, 1) is then (3, 1) from it,
// turns by 90 degrees to (-1, 3) and lands on (1, 3). The 200% case fixes the order of steps: the
// offset is turned and rounded in item units first, 70.7 to 71, and scaled afterwards, 2 x 71 =
// 142, giving 100 - 142 = -42. Turning the scaled offset would give 141 and -41.
TEST(RotatedCorners, TurnTheRectangleAboutItsRoundedCentre) {
  struct Case {
    const char* Name;
    LayoutItem Item;
    int32_t SF;
    std::array<CornerPoint, 4> Expected;
  };
  // Takes the item by value, so the turn stays on the copy placed in the table.
  auto turned = [](LayoutItem item, int32_t theta) {
    item.Theta = theta;
    return item;
  };
  const std::vector<Case> cases{
      {"box 45", turned(Item(kShapeBox, 0, 0, 100, 100), 45), 20, {{{50, -21}, {121, 50}, {50, 121}, {-21, 50}}}},
      {"line 90", turned(Item(kShapeLine, 0, 0, 100, 0), 90), 20, {{{50, -50}, {50, 50}, {50, 50}, {50, -50}}}},
      {"unturned", Item(kShapeBox, 10, 20, 30, 60), 20, {{{10, 20}, {30, 20}, {30, 60}, {10, 60}}}},
      {"at 200%", turned(Item(kShapeBox, 0, 0, 100, 100), 45), 40, {{{100, -42}, {242, 100}, {100, 242}, {-42, 100}}}},
      {"odd size, centre rounds to even",
       turned(Item(kShapeBox, 0, 0, 5, 1), 90),
       20,
       {{{2, -2}, {2, 3}, {1, 3}, {1, -2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RotatedCorners(c.Item, Settings(c.SF)), c.Expected);
  }
}

// Any TextRot tried other than 0, including 7 and -1, selects the turned font. A TextPos outside 0
// to 2 puts the text at (0, 0) but still picks the font from TextRot.
TEST(PlaceDescription, FollowsTextRotAndTextPos) {
  // The rectangle is 200 wide and 100 high. Centred level text therefore starts at x = 100 + (200
  // - 40) / 2 = 180 and y = 50 + (100 - 13) / 2 = 93.5.
  const ItemCanvasRect r{100, 50, 300, 150};
  const TextExtent extent{40.4, 13};  // W 40, H 13 once rounded
  struct Case {
    int32_t Rot, Pos;
    TextPlacement Expected;
  };
  const std::vector<Case> cases{
      {0, 0, {SurfaceFont::Normal, 180, 94}},  // 93.5 rounds to the even 94
      {0, 1, {SurfaceFont::Normal, 180, 55}},   {0, 2, {SurfaceFont::Normal, 180, 130}},
      {1, 0, {SurfaceFont::Turned, 194, 130}},  // 193.5 -> 194
      {1, 1, {SurfaceFont::Turned, 105, 144}},  // 143.5 -> 144
      {1, 2, {SurfaceFont::Turned, 280, 144}},  {0, 3, {SurfaceFont::Normal, 0, 0}},
      {0, -1, {SurfaceFont::Normal, 0, 0}},     {7, 9, {SurfaceFont::Turned, 0, 0}},
      {-1, 1, {SurfaceFont::Turned, 105, 144}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rot) + "/" + std::to_string(c.Pos));
    EXPECT_EQ(PlaceDescription(c.Rot, c.Pos, r, extent), c.Expected);
  }
  // Halves round to even on both sides: 179.5 -> 180 and 180.5 -> 180.
  EXPECT_EQ(PlaceDescription(0, 1, r, {41, 13}).x, 180);
  // With L = 101 the width is 199, so x = 101 + (199 - 40) / 2 = 180.5. Rounding halves upward
  // would give 181 here.
  EXPECT_EQ(PlaceDescription(0, 1, {101, 50, 300, 150}, {40, 13}).x, 180);
}

TEST(DrawObjects, StartsWithTheThreePixelCopyPen) {
  PaintRecorder surface;
  // Every pen setting starts at a value other than the expected one, so the test passes only if
  // DrawObjects sets all three itself.
  surface.SetPenWidth(7);
  surface.SetPenStyle(PenStyle::Dashed);
  surface.SetMixMode(MixMode::NotXor);
  DrawObjects(surface, DocumentOf({Item(kShapeBox, 0, 0, 10, 10)}), Settings(), ImageCache{});
  // ASSERT rather than EXPECT, because the next lines index into the calls and must not run on an
  // empty list.
  ASSERT_EQ(surface.Calls.size(), 1u);
  EXPECT_EQ(surface.Calls[0].State.PenWidth, 3);
  EXPECT_EQ(surface.Calls[0].State.Pen, PenStyle::Solid);
  EXPECT_EQ(surface.Calls[0].State.Mix, MixMode::Copy);
}

TEST(DrawObjects, BodiesMapTheirCoordinatesAndFill) {
  LayoutItem transparent = Item(kShapeBox, 10, 20, 110, 60);
  LayoutItem solid = transparent;
  solid.BGTransparent = 0;
  // Each variant is copied from an earlier one and changes little, so the order matters: hatched,
  // circle and unknownStyle inherit the opaque background from solid.
  LayoutItem hatched = solid;
  hatched.FillStyle = kHatchCross;
  LayoutItem rounded = transparent;
  rounded.Rounded = 1;
  LayoutItem circle = solid;
  circle.Shape = kShapeCircle;
  circle.Theta = 45;  // ignored by circles
  circle.Rounded = 1;
  LayoutItem unknownStyle = solid;
  // A style number the painting does not know falls back to a solid fill in BGColor, as the last
  // two checks show.
  unknownStyle.FillStyle = 9;
  const std::vector<PaintCall> calls =
      Paint(DocumentOf({transparent, solid, hatched, rounded, circle, unknownStyle}), Settings(40));
  ASSERT_EQ(calls.size(), 6u);
  for (const PaintCall& call : calls) {
    // At SF 40 and scale 20 every coordinate doubles, 110 x 40 / 20 = 220. The circle has Theta 45
    // and still gets the same unturned rectangle.
    EXPECT_EQ(std::vector<double>({call.x1, call.y1, call.x2, call.y2}), std::vector<double>({20, 40, 220, 120}));
    EXPECT_EQ(call.Color, 0x111111);
  }
  EXPECT_EQ(calls[0].Fill, kNoFill);
  EXPECT_EQ(calls[1].Fill, 0x00FFFF);
  EXPECT_EQ(calls[1].Style, kFillSolid);
  // A hatch: lines in FGColor over gaps in BGColor.
  EXPECT_EQ(calls[2].Fill, 0x111111);
  EXPECT_EQ(calls[2].Style, kHatchCross);
  EXPECT_EQ(calls[2].State.Foreground, 0x111111);
  EXPECT_EQ(calls[2].State.Background, 0x00FFFF);
  EXPECT_EQ(calls[0].Corner, 0);
  EXPECT_EQ(calls[3].Corner, 20);
  EXPECT_EQ(calls[4].Op, "Ellipse");
  EXPECT_EQ(calls[4].Fill, 0x00FFFF);
  EXPECT_EQ(calls[5].Fill, 0x00FFFF);
  EXPECT_EQ(calls[5].Style, kFillSolid);
}

// Once turned, the box goes out as four points and Rounded has no effect, while the fill works as
// for an unturned box.
TEST(DrawObjects, TurnedBoxIsASharpPolygonThroughItsCorners) {
  LayoutItem box = Item(kShapeBox, 0, 0, 100, 100);
  box.Theta = 45;
  box.Rounded = 1;
  box.BGTransparent = 0;
  const std::vector<PaintCall> calls = Paint(DocumentOf({box}), Settings());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Op, "Polygon");
  EXPECT_EQ(calls[0].Points, (std::vector<SurfacePoint>{{50, -21}, {121, 50}, {50, 121}, {-21, 50}}));
  EXPECT_EQ(calls[0].Fill, 0x00FFFF);
}

// The line itself takes the item's FGColor, while the surface's foreground and background come
// from the settings. Turned by 90 degrees about (50, 0), the start (0, 0) is offset by (-50, 0),
// which becomes (0, -50) and lands on (50, -50).
TEST(DrawObjects, LinesUseTheCanvasColoursAndTurnAboutTheirCentre) {
  EditorSettings settings = Settings();
  settings.FGColor = 0x010203;
  settings.BGColor = 0x040506;
  LayoutItem line = Item(kShapeLine, 0, 0, 100, 0);
  line.FGColor = 0x00FF00;
  LayoutItem turned = line;
  turned.Theta = 90;
  LayoutItem pictured = line;
  pictured.ShowImage = 1;
  common::SetFieldText(pictured.Image, "sofa.png");
  const std::vector<PaintCall> calls = Paint(DocumentOf({line, turned, pictured}), settings);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Op, "Line");
  EXPECT_EQ(std::vector<double>({calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2}),
            std::vector<double>({0, 0, 100, 0}));
  EXPECT_EQ(calls[0].Color, 0x00FF00);
  EXPECT_EQ(calls[0].State.Foreground, 0x010203);
  EXPECT_EQ(calls[0].State.Background, 0x040506);
  EXPECT_EQ(std::vector<double>({calls[1].x1, calls[1].y1, calls[1].x2, calls[1].y2}),
            std::vector<double>({50, -50, 50, 50}));
  EXPECT_EQ(calls[2].Op, "Line");  // lines never show a picture
}

// Selection paints a body in SelectedColor even for an item without a border.
TEST(DrawObjects, SelectedItemsShowTheirBodyAndRedHandles) {
  EditorSettings settings = Settings();
  settings.SelectedColor = 0x00FF00;
  settings.MSize = 10;
  LayoutItem box = Item(kShapeBox, 50, 50, 100, 120);
  box.ShowBorder = 0;
  box.Selected = 1;
  LayoutItem line = Item(kShapeLine, 200, 10, 150, 90);
  line.Selected = 1;
  const std::vector<PaintCall> calls = Paint(DocumentOf({box, line}), settings);
  ASSERT_EQ(calls.size(), 1u + 4u + 1u + 2u);
  EXPECT_EQ(calls[0].Color, 0x00FF00);
  // With MSize 10 the corner (50, 50) gets the square from (40, 40) to (50, 50), which touches the
  // corner from outside. A line's start square lies up and to the left of its point and its end
  // square down and to the right, although this line runs leftward.
  const std::vector<std::array<double, 4>> squares{{40, 40, 50, 50},     {100, 40, 110, 50}, {40, 120, 50, 130},
                                                   {100, 120, 110, 130}, {190, 0, 200, 10},  {150, 90, 160, 100}};
  // The box's body is recorded as a Box too and comes first, because a body is painted before its
  // handles. Once it is erased, four squares of the box and two of the line remain.
  std::vector<PaintCall> handles = Only(calls, "Box");
  handles.erase(handles.begin());  // the body
  ASSERT_EQ(handles.size(), squares.size());
  for (std::size_t i = 0; i < squares.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((std::array<double, 4>{handles[i].x1, handles[i].y1, handles[i].x2, handles[i].y2}), squares[i]);
    EXPECT_EQ(handles[i].Color, 255);
    EXPECT_EQ(handles[i].Fill, 255);
    EXPECT_EQ(handles[i].Style, kFillSolid);
    EXPECT_EQ(handles[i].Corner, 0);
  }
  // Index 5 follows the box's body at 0 and its handles at 1 to 4, so the first item is finished
  // before the second begins.
  EXPECT_EQ(calls[5].Op, "Line");
  EXPECT_EQ(calls[5].Color, 0x00FF00);

  // Unselected without a border: nothing at all.
  box.Selected = 0;
  EXPECT_TRUE(Paint(DocumentOf({box}), settings).empty());
}

// Its 4 x 4 size differs from the painted one, which shows that the picture is stretched to the
// item. The test recognises it by address.
struct FakePicture : Picture {
  int32_t Width() const override { return 4; }
  int32_t Height() const override { return 4; }
};

// Slot 1 is loaded, while slot 2 has a name but a null Image, as for a file that could not be
// read.
TEST(DrawObjects, PicturesNeedBothSwitchesANameAndALoadedSlot) {
  ImageCache images;
  images.Slots.resize(3);
  images.Slots[1].Name = "sofa.png";
  images.Slots[1].Image = std::make_unique<FakePicture>();
  images.Slots[2].Name = "missing.png";
  LayoutItem library = Item(kShapeBox, 11, 21, 40, 52, 40);  // 5.5, 10.5 .. 20, 26 on the canvas
  library.ShowBorder = 0;
  library.ShowDesc = 0;
  library.ShowImage = 1;
  library.ImagePos = 1;
  common::SetFieldText(library.Image, "sofa.png");
  EditorSettings settings = Settings();

  std::vector<PaintCall> calls = Paint(DocumentOf({library}), settings, images);
  ASSERT_EQ(calls.size(), 1u);
  // For a picture, x2 and y2 hold width and height, not a corner. The width 20 - 5.5 = 14.5 rounds
  // to 14 and the height 26 - 10.5 = 15.5 to 16, both half to even.
  EXPECT_EQ(calls[0].Op, "Picture");
  EXPECT_EQ(calls[0].Source, images.Slots[1].Image.get());
  EXPECT_EQ(std::vector<double>({calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2}),
            std::vector<double>({5.5, 10.5, 14, 16}));  // the position keeps its fraction, sizes round

  settings.ShowImages = 0;
  EXPECT_TRUE(Paint(DocumentOf({library}), settings, images).empty()) << "invisible until selected";
  settings.ShowImages = 1;
  LayoutItem noName = library;
  // Empties the name only. ImagePos still points at the loaded slot, so the name is a condition of
  // its own.
  noName.Image[0] = '\0';
  LayoutItem noPicture = library;
  noPicture.ImagePos = 2;
  LayoutItem outOfRange = library;
  // Lies beyond the three slots, and must paint nothing rather than index past the end.
  outOfRange.ImagePos = 99;
  LayoutItem hidden = library;
  hidden.ShowImage = 0;
  EXPECT_TRUE(Paint(DocumentOf({noName, noPicture, outOfRange, hidden}), settings, images).empty());
}

// The placement is worked out once, from the width of the whole text with both bars, and the lines
// then step on from there by the line height of 13. Centring each line by itself would give them
// different x values.
TEST(DrawObjects, DescriptionsSplitAtBarsFromThePlacementOfTheWhole) {
  LayoutItem box = Item(kShapeBox, 100, 50, 300, 150);
  box.ShowBorder = 0;
  box.ShowDesc = 1;
  box.DescColor = 0x0000AA;
  box.TextPos = 1;
  common::SetFieldText(box.Desc, "Sofa|Bed|Rug");  // 12 characters: W 84 in the recorder
  EditorSettings settings = Settings();
  std::vector<PaintCall> texts = Paint(DocumentOf({box}), settings);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text, "Sofa");
  EXPECT_EQ(texts[0].x1, 158);  // 100 + (200 - 84) / 2
  EXPECT_EQ(texts[0].y1, 55);
  EXPECT_EQ(texts[1].Text, "Bed");
  EXPECT_EQ(texts[1].x1, 158);  // further lines at the label's own x, each one line lower
  EXPECT_EQ(texts[1].y1, 55 + 13);
  EXPECT_EQ(texts[2].Text, "Rug");
  EXPECT_EQ(texts[2].x1, 158);
  EXPECT_EQ(texts[2].y1, 55 + 26);
  for (const PaintCall& text : texts) {
    EXPECT_EQ(text.State.Foreground, 0x0000AA);
    EXPECT_EQ(text.State.Background, kTransparent);
    EXPECT_EQ(text.State.Font, SurfaceFont::Normal);
  }

  // Turning the text swaps the axis of the line step: x now grows by 13 per line and y stays put.
  box.TextRot = 1;
  texts = Paint(DocumentOf({box}), settings);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].State.Font, SurfaceFont::Turned);
  EXPECT_EQ(texts[0].x1, 105);
  EXPECT_EQ(texts[0].y1, 144);       // 150 - 13 / 2, half to even
  EXPECT_EQ(texts[1].x1, 105 + 13);  // turned lines run upward: the next one is the column to the right
  EXPECT_EQ(texts[1].y1, 144);
  EXPECT_EQ(texts[2].x1, 105 + 26);
  EXPECT_EQ(texts[2].y1, 144);

  settings.ShowDesc = 0;
  EXPECT_TRUE(Paint(DocumentOf({box}), settings).empty());
}

// A scale of 0 or below has no mapping to the canvas, since coordinates are divided by it. Such
// items and the unknown shape 7 are passed over without ending the run, so the circle after them
// is still painted.
TEST(DrawObjects, SkipsUnknownShapesUnmappableItemsAndTheUndoStack) {
  LayoutItem unknown = Item(7, 0, 0, 10, 10);
  LayoutItem noScale = Item(kShapeBox, 0, 0, 10, 10, 0);
  LayoutItem negativeScale = Item(kShapeBox, 0, 0, 10, 10, -20);
  LayoutItem live = Item(kShapeCircle, 0, 0, 10, 10);
  LayoutDocument doc = DocumentOf({unknown, noScale, negativeScale, live, Item(kShapeBox, 0, 0, 5, 5)});
  doc.ItemCount = 4;  // the last slot is on the undo stack
  const std::vector<PaintCall> calls = Paint(doc, Settings());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Op, "Ellipse");

  doc.ItemCount = 50;  // a count beyond the array paints what is there
  // The loop stops at the fifth and last item. The three skipped items stay skipped, leaving the
  // circle and the small box.
  EXPECT_EQ(Paint(doc, Settings()).size(), 2u);
}

}  // namespace
}  // namespace editor
