/*
 * Pins the record's byte layout from two sides. One test encodes known values and looks at single
 * bytes; the other sends a full pattern through decode and encode and expects it back unchanged.
 */
#include "editor/document/layout_item.h"

#include <gtest/gtest.h>

#include <array>

#include "common/text_field.h"

namespace editor {
namespace {

TEST(LayoutItem, FieldsLandAtTheirOffsetsLittleEndian) {
  LayoutItem item;
  item.Shape = 2;
  // Four different bytes make the order visible: the low byte 4 must come first.
  item.X1 = 0x01020304;
  item.ScaleFactor = 20;
  // -2 is 0xFFFFFFFE, so its first byte is FE and its last FF.
  item.BGColor = -2;
  common::SetFieldText(item.Image, "chair.png");
  common::SetFieldText(item.Desc, "Chair");
  item.Selected = 1;
  item.ZPosition = 20;
  item.Theta = 135;
  std::array<uint8_t, kLayoutItemSize> bytes{};
  EncodeLayoutItem(item, bytes.data());
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ((std::array<uint8_t, 4>{bytes[4], bytes[5], bytes[6], bytes[7]}), (std::array<uint8_t, 4>{4, 3, 2, 1}));
  EXPECT_EQ(bytes[24], 20);
  EXPECT_EQ(bytes[48], 0xFE);
  EXPECT_EQ(bytes[51], 0xFF);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[60])), "chair.png");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[112])), "Chair");
  EXPECT_EQ(bytes[156], 1);
  EXPECT_EQ(bytes[280], 20);
  EXPECT_EQ(bytes[300], 135);
}

TEST(LayoutItem, EveryByteSurvivesDecodeAndEncode) {
  std::array<uint8_t, kLayoutItemSize> bytes{};
  // The pattern runs 3, 10, 17 and repeats only after 256 bytes, so a skipped or shifted field
  // shows up as a difference, reserved bytes included.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  std::array<uint8_t, kLayoutItemSize> again{};
  EncodeLayoutItem(DecodeLayoutItem(bytes.data()), again.data());
  EXPECT_EQ(bytes, again);
}

}  // namespace
}  // namespace editor
