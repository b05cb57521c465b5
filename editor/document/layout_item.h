#pragma once
// LayoutItem: the 320-byte record of one layout item, as it stands in layout, session and clipboard
// files. The struct holds the fields; the file form is produced field by field at the offsets below.

#include <array>
#include <cstddef>
#include <cstdint>

namespace editor {

enum ItemShape : int32_t { kShapeBox = 2, kShapeCircle = 3, kShapeLine = 4 };

struct LayoutItem {
  int32_t Shape = 0;
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  int32_t ZHeight = 0;
  int32_t ScaleFactor = 0;
  int32_t Rounded = 0;
  int32_t ShowBorder = 0;
  int32_t ShowDesc = 0;
  int32_t ShowImage = 0;
  int32_t BGTransparent = 0;
  int32_t BGColor = 0;
  int32_t FGColor = 0;
  int32_t FillStyle = 0;
  std::array<char, 40> Image{};
  int32_t ImagePos = 0;
  std::array<uint8_t, 8> Reserved104{};
  std::array<char, 40> Desc{};
  int32_t DescColor = 0;
  int32_t Selected = 0;
  std::array<char, 40> Group{};
  std::array<uint8_t, 80> Reserved200{};
  int32_t ZPosition = 0;
  int32_t TextPos = 0;
  int32_t TextRot = 0;
  std::array<uint8_t, 4> Reserved292{};
  int32_t SceneExtra = 0;
  int32_t Theta = 0;
  std::array<uint8_t, 16> Reserved304{};

  bool operator==(const LayoutItem&) const = default;
};

// Byte offsets of the record's fields.
namespace item_offset {
inline constexpr std::size_t Shape = 0, X1 = 4, Y1 = 8, X2 = 12, Y2 = 16, ZHeight = 20, ScaleFactor = 24, Rounded = 28,
                             ShowBorder = 32, ShowDesc = 36, ShowImage = 40, BGTransparent = 44, BGColor = 48,
                             FGColor = 52, FillStyle = 56, Image = 60, ImagePos = 100, Reserved104 = 104, Desc = 112,
                             DescColor = 152, Selected = 156, Group = 160, Reserved200 = 200, ZPosition = 280,
                             TextPos = 284, TextRot = 288, Reserved292 = 292, SceneExtra = 296, Theta = 300,
                             Reserved304 = 304;
}  // namespace item_offset

inline constexpr std::size_t kLayoutItemSize = 320;

// Each field starts where the one before it ends, and the last one ends at the record's size.
static_assert(item_offset::Image == item_offset::FillStyle + 4);
static_assert(item_offset::ImagePos == item_offset::Image + std::tuple_size_v<decltype(LayoutItem::Image)>);
static_assert(item_offset::Reserved104 == item_offset::ImagePos + 4);
static_assert(item_offset::Desc == item_offset::Reserved104 + std::tuple_size_v<decltype(LayoutItem::Reserved104)>);
static_assert(item_offset::DescColor == item_offset::Desc + std::tuple_size_v<decltype(LayoutItem::Desc)>);
static_assert(item_offset::Group == item_offset::Selected + 4);
static_assert(item_offset::Reserved200 == item_offset::Group + std::tuple_size_v<decltype(LayoutItem::Group)>);
static_assert(item_offset::ZPosition ==
              item_offset::Reserved200 + std::tuple_size_v<decltype(LayoutItem::Reserved200)>);
static_assert(item_offset::Reserved292 == item_offset::TextRot + 4);
static_assert(item_offset::SceneExtra ==
              item_offset::Reserved292 + std::tuple_size_v<decltype(LayoutItem::Reserved292)>);
static_assert(item_offset::Reserved304 == item_offset::Theta + 4);
static_assert(item_offset::Reserved304 + std::tuple_size_v<decltype(LayoutItem::Reserved304)> == kLayoutItemSize);

// Writes the record's 320 bytes to out.
void EncodeLayoutItem(const LayoutItem& item, uint8_t* out);
// Reads a record from 320 bytes; every byte, reserved ones included, is kept as read.
LayoutItem DecodeLayoutItem(const uint8_t* in);

}  // namespace editor
