/*
 * Converts a LayoutItem to and from its 320-byte record. ForEachField pairs each field with its
 * offset and hands it to one of two callbacks, one for 32-bit integers and one for byte arrays.
 * The encoder passes callbacks that write into the buffer, the decoder callbacks that assign to
 * the field.
 */
#include "editor/document/layout_item.h"

#include <algorithm>
#include <tuple>

#include "common/bytes.h"

namespace editor {
namespace {

// One table drives both directions, so encoder and decoder cannot disagree about a field.
template <typename Item, typename Int, typename Bytes>
void ForEachField(Item& item, Int&& onInt, Bytes&& onBytes) {
  namespace o = item_offset;
  // Item is deduced as const when encoding and as mutable when decoding. A new field must be
  // listed here as well as in the struct and the offsets: an unlisted one decodes to its default,
  // and encoding leaves its bytes in the buffer untouched.
  onInt(o::Shape, item.Shape);
  onInt(o::X1, item.X1);
  onInt(o::Y1, item.Y1);
  onInt(o::X2, item.X2);
  onInt(o::Y2, item.Y2);
  onInt(o::ZHeight, item.ZHeight);
  onInt(o::ScaleFactor, item.ScaleFactor);
  onInt(o::Rounded, item.Rounded);
  onInt(o::ShowBorder, item.ShowBorder);
  onInt(o::ShowDesc, item.ShowDesc);
  onInt(o::ShowImage, item.ShowImage);
  onInt(o::BGTransparent, item.BGTransparent);
  onInt(o::BGColor, item.BGColor);
  onInt(o::FGColor, item.FGColor);
  onInt(o::FillStyle, item.FillStyle);
  onBytes(o::Image, item.Image);
  onInt(o::ImagePos, item.ImagePos);
  onBytes(o::Reserved104, item.Reserved104);
  onBytes(o::Desc, item.Desc);
  onInt(o::DescColor, item.DescColor);
  onInt(o::Selected, item.Selected);
  onBytes(o::Group, item.Group);
  onBytes(o::Reserved200, item.Reserved200);
  onInt(o::ZPosition, item.ZPosition);
  onInt(o::TextPos, item.TextPos);
  onInt(o::TextRot, item.TextRot);
  onBytes(o::Reserved292, item.Reserved292);
  onInt(o::SceneExtra, item.SceneExtra);
  onInt(o::Theta, item.Theta);
  onBytes(o::Reserved304, item.Reserved304);
}

}  // namespace

void EncodeLayoutItem(const LayoutItem& item, uint8_t* out) {
  ForEachField(
      item, [out](std::size_t at, int32_t value) { common::PutI32(out + at, value); },
      [out](std::size_t at, const auto& bytes) {
        // The arrays hold char or uint8_t, so each element is cast; all bytes of a text field are
        // copied, also those after its terminator.
        std::transform(bytes.begin(), bytes.end(), out + at, [](auto b) { return static_cast<uint8_t>(b); });
      });
}

LayoutItem DecodeLayoutItem(const uint8_t* in) {
  LayoutItem item;
  ForEachField(
      item, [in](std::size_t at, int32_t& value) { value = common::GetI32(in + at); },
      [in](std::size_t at, auto& bytes) {
        using Byte = typename std::remove_reference_t<decltype(bytes)>::value_type;
        // Byte is the array's own element type, which lets one callback fill both text and
        // reserved fields. The array's size sets how many bytes are read.
        std::transform(in + at, in + at + bytes.size(), bytes.begin(), [](uint8_t b) { return static_cast<Byte>(b); });
      });
  return item;
}

}  // namespace editor
