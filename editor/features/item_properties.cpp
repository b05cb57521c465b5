/*
 * Moves a layout item's settings between its record and a set of dialog values, and finds the item
 * under a canvas point. OpenItemDialog fills the values, CheckItemSizes tests the edited sizes,
 * and ApplyItemDialog writes everything back. The last two compare Sizes with OpenedSizes, so both
 * copies must stay with the values from opening to saving. ApplyItemDialog also needs the picture
 * list the dialog was opened with, because ImageIndex is a position in it. Sizes travel as metre
 * texts, then feet, then item units, ScaleFactor being the units in a foot.
 */
#include "editor/features/item_properties.h"

#include <algorithm>
#include <climits>

#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/text_field.h"
#include "editor/document/unit_text.h"

namespace editor {

std::vector<std::string> LoadFillStyles() { return {kFillStyleNames.begin(), kFillStyleNames.end()}; }

std::vector<std::string> LoadImageList(const std::filesystem::path& imagesFolder) {
  std::vector<std::string> names = common::ListFilesSorted(imagesFolder);
  if (names.empty()) names.emplace_back(kNoImagesFound);
  return names;
}

ItemDialogValues OpenItemDialog(const LayoutItem& item, const std::vector<std::string>& imageList, int32_t units) {
  ItemDialogValues v;
  v.Desc = common::FieldText(item.Desc);
  v.BorderColor = item.FGColor;
  v.BackgroundColor = item.BGColor;
  v.DescColor = item.DescColor;
  // Only an exact 1 counts as on; any other number opens as off and is then saved as 0. The four
  // switches below follow the same rule.
  v.BGTransparent = item.BGTransparent == 1;
  v.FillIndex =
      item.FillStyle >= 0 && item.FillStyle < static_cast<int32_t>(kFillStyleNames.size()) ? item.FillStyle : -1;
  const std::string image = common::FieldText(item.Image);
  for (std::size_t i = 0; i < imageList.size(); ++i) {
    if (common::EqualsIgnoringCase(imageList[i], image)) {
      v.ImageIndex = static_cast<int32_t>(i);
      break;
    }
  }
  v.ShowBorder = item.ShowBorder == 1;
  v.ShowDesc = item.ShowDesc == 1;
  v.ShowImage = item.ShowImage == 1;
  v.Rounded = item.Rounded == 1;
  // Without metric units or a positive ScaleFactor both size sets stay empty, and CheckItemSizes
  // and ApplyItemDialog then skip the sizes.
  if (units == kUnitsMetric && item.ScaleFactor > 0) {
    const double s = item.ScaleFactor;
    ItemDialogSizes sizes;
    if (item.Shape != kShapeLine) {
      // Widening to double before subtracting keeps far-apart corners from overflowing int32_t.
      // With X1 10, X2 50 and ScaleFactor 10 the width is 4 feet, shown as 1.22 m.
      sizes.Width = MetresText((static_cast<double>(item.X2) - item.X1) / s);
      sizes.Depth = MetresText((static_cast<double>(item.Y2) - item.Y1) / s);
    }
    sizes.Height = MetresText(item.ZHeight / s);
    sizes.Elevation = MetresText(item.ZPosition / s);
    v.OpenedSizes = v.Sizes = sizes;
  }
  return v;
}

namespace {

// The size fields in the dialog's order, with their names and whether they must be above 0.
struct SizeField {
  const char* Name;
  // A member pointer lets one table serve both the opened and the current sizes.
  std::string ItemDialogSizes::*Text;
  bool Positive;
};
constexpr SizeField kSizeFields[] = {
    {"Width", &ItemDialogSizes::Width, true},
    {"Depth", &ItemDialogSizes::Depth, true},
    {"Height", &ItemDialogSizes::Height, true},
    {"Elevation", &ItemDialogSizes::Elevation, false},
};

// A changed size field in feet; a plain number is metres, the dialog's unit.
common::Result<double> FieldFeet(const SizeField& field, const std::string& text) {
  const common::Result<LengthInput> parsed = ParseLengthInput(text);
  if (!parsed) return common::Fail(std::string(field.Name) + ": " + parsed.Reason());
  // A value with a unit arrives in feet already; a plain 1 is 1 metre, so 3.28 feet.
  const double feet = parsed->HasUnit ? parsed->Value : parsed->Value / kMetresPerFoot;
  // Written as a negated test so that a NaN is refused as well.
  if (field.Positive && !(feet > 0)) return common::Fail(std::string(field.Name) + " must be more than 0.");
  return feet;
}

}  // namespace

common::Status CheckItemSizes(const ItemDialogValues& values) {
  if (!values.Sizes || !values.OpenedSizes) return {};
  for (const SizeField& f : kSizeFields) {
    const std::string& text = (*values.Sizes).*f.Text;
    // Unedited text is not parsed, so the empty width and depth of a line pass.
    if (text == (*values.OpenedSizes).*f.Text) continue;
    if (const common::Result<double> feet = FieldFeet(f, text); !feet) return common::Fail(feet.Reason());
  }
  return {};
}

bool ApplyItemDialog(LayoutDocument& doc, int32_t editItem, const ItemDialogValues& values,
                     const std::vector<std::string>& imageList, const AddImageFn& addImage) {
  if (editItem < 1 || editItem > doc.ItemCount || editItem > UpperBound(doc)) return false;
  LayoutItem& item = doc.Items[static_cast<std::size_t>(editItem)];
  std::array<uint8_t, kLayoutItemSize> before{};
  // The encoded record is kept from before the first write, to be compared with the result at the
  // end.
  EncodeLayoutItem(item, before.data());

  common::SetFieldText(item.Desc, values.Desc);
  item.FGColor = values.BorderColor;
  item.BGColor = values.BackgroundColor;
  item.DescColor = values.DescColor;
  item.BGTransparent = values.BGTransparent ? 1 : 0;
  item.FillStyle =
      values.FillIndex >= 0 && values.FillIndex < static_cast<int32_t>(kFillStyleNames.size()) ? values.FillIndex : -1;
  const bool listed = values.ImageIndex >= 0 && values.ImageIndex < static_cast<int32_t>(imageList.size());
  common::SetFieldText(item.Image, listed ? imageList[static_cast<std::size_t>(values.ImageIndex)] : std::string());
  // The name is read back from the record, so the cache slot belongs to the text actually stored
  // there.
  if (addImage) item.ImagePos = addImage(common::FieldText(item.Image));
  item.ShowBorder = values.ShowBorder ? 1 : 0;
  item.ShowDesc = values.ShowDesc ? 1 : 0;
  item.ShowImage = values.ShowImage ? 1 : 0;
  item.Rounded = values.Rounded ? 1 : 0;
  if (values.Sizes && values.OpenedSizes && item.ScaleFactor > 0) {
    const double s = item.ScaleFactor;
    // Sums are made in 64 bits and clamped here, so a huge size stops at the int32_t limits
    // instead of wrapping.
    const auto held = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    for (const SizeField& f : kSizeFields) {
      const std::string& text = (*values.Sizes).*f.Text;
      if (text == (*values.OpenedSizes).*f.Text) continue;
      // A line's extent is its two end points, which the dialog does not offer.
      const bool extent = f.Text == &ItemDialogSizes::Width || f.Text == &ItemDialogSizes::Depth;
      if (extent && item.Shape == kShapeLine) continue;
      const common::Result<double> feet = FieldFeet(f, text);
      // An unreadable field keeps its old size while the others are still applied; only
      // CheckItemSizes gives the reason.
      if (!feet) continue;
      const int64_t units = common::RoundHalfEven64(*feet * s);
      // With X1 5 and ScaleFactor 20, "1 m" is 65.6 units, rounded to 66, so X2 becomes 71. The
      // minimum of 1 keeps a tiny size from collapsing to nothing.
      if (f.Text == &ItemDialogSizes::Width) item.X2 = held(int64_t{item.X1} + std::max<int64_t>(1, units));
      if (f.Text == &ItemDialogSizes::Depth) item.Y2 = held(int64_t{item.Y1} + std::max<int64_t>(1, units));
      if (f.Text == &ItemDialogSizes::Height) item.ZHeight = held(std::max<int64_t>(1, units));
      if (f.Text == &ItemDialogSizes::Elevation) item.ZPosition = held(units);
    }
  }

  std::array<uint8_t, kLayoutItemSize> after{};
  EncodeLayoutItem(item, after.data());
  if (after == before) return false;
  doc.Dirty = 1;
  return true;
}

int32_t ItemAtViewPoint(const LayoutDocument& doc, int32_t sf, int32_t x, int32_t y) {
  const int32_t top = std::min(doc.ItemCount, UpperBound(doc));
  // Higher slots lie on top, so the search runs downwards and the first hit wins.
  for (int32_t slot = top; slot >= 1; --slot) {
    const LayoutItem& item = doc.Items[static_cast<std::size_t>(slot)];
    if (item.ScaleFactor == 0) continue;  // a damaged record has no view size
    const double scale = static_cast<double>(sf) / item.ScaleFactor;
    // Corners are rounded, not sizes, so items of equal ScaleFactor that share an edge still meet
    // at the same pixel.
    const int32_t x1 = common::RoundHalfEven(item.X1 * scale), y1 = common::RoundHalfEven(item.Y1 * scale);
    const int32_t x2 = common::RoundHalfEven(item.X2 * scale), y2 = common::RoundHalfEven(item.Y2 * scale);
    if (x >= x1 && x < x2 && y >= y1 && y < y2) return slot;
  }
  return 0;
}

}  // namespace editor
