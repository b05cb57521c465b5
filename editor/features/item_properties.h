#pragma once
// The logic of the "Edit Layout Item" dialog: what its controls show when it opens, and how the
// values are written back into the item when it closes without Cancel.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "editor/document/layout_document.h"
#include "editor/document/layout_item.h"

namespace editor {

// The fill pattern names, index = FillStyle.
inline constexpr std::array<std::string_view, 7> kFillStyleNames = {
    "Solid",         "Horizontal Lines",      "Vertical Lines", "Upward Diagonal Lines", "Downward Diagonal Lines",
    "Crossed Lines", "Diagonal Crossed Lines"};

// LoadFillStyles: the entries of the fill pattern list.
std::vector<std::string> LoadFillStyles();

// The single entry the picture list shows when the folder has no files.
inline constexpr std::string_view kNoImagesFound = "No images found!";

// LoadImageList: the names of the files in imagesFolder, sorted; "No images found!" alone when there
// are none (a missing or unreadable folder included).
std::vector<std::string> LoadImageList(const std::filesystem::path& imagesFolder);

// The size fields of the dialog with metric units, as metre texts at the item's own ScaleFactor: the
// width and depth of a box or circle (empty for a line), its 3D height (ZHeight) and elevation
// (ZPosition).
struct ItemDialogSizes {
  std::string Width, Depth, Height, Elevation;
  bool operator==(const ItemDialogSizes&) const = default;
};

// The dialog's working values.
struct ItemDialogValues {
  std::string Desc;
  int32_t BorderColor = 0;
  int32_t BackgroundColor = 0;
  int32_t DescColor = 0;
  bool BGTransparent = false;
  int32_t FillIndex = -1;   // highlighted fill entry, -1 for none
  int32_t ImageIndex = -1;  // highlighted picture entry, -1 for none
  bool ShowBorder = false;
  bool ShowDesc = false;
  bool ShowImage = false;
  bool Rounded = false;
  // With metric units: the size fields as the dialog opened them and as they are now. Only the
  // fields that were changed are applied, so an untouched dialog changes no size.
  std::optional<ItemDialogSizes> OpenedSizes;
  std::optional<ItemDialogSizes> Sizes;
};

// The controls' contents for item: the fill entry FillStyle (none outside 0..6) and the picture entry
// equal to the item's Image without regard to case (none when it is not listed).
// With metric units (kUnitsMetric) the size fields too.
ItemDialogValues OpenItemDialog(const LayoutItem& item, const std::vector<std::string>& imageList, int32_t units = 0);

// Whether the changed size fields read as sizes: either form (2'6", 76 cm, 0.76 m), a plain number
// being metres; width, depth and height above 0, the elevation any size. Fails with a sentence
// naming the field.
common::Status CheckItemSizes(const ItemDialogValues& values);

// Returns the picture cache slot of a picture file name (AddImage of the image cache).
using AddImageFn = std::function<int32_t(const std::string& imageName)>;

// Applies the values to item slot editItem in the order of the dialog (Desc cut to 39 characters,
// the colours, BGTransparent, FillStyle -1 when no entry, Image from the list or empty, ImagePos from
// addImage, the four switches; then the changed size fields CheckItemSizes takes, in the item's own
// units: X2 from X1 by the width, Y2 from Y1 by the depth, ZHeight, ZPosition), then sets doc.Dirty
// to 1 when the record's 320 bytes changed; an unchanged record leaves Dirty as it was. Returns
// whether the record changed; an editItem outside the live items changes nothing and returns false.
bool ApplyItemDialog(LayoutDocument& doc, int32_t editItem, const ItemDialogValues& values,
                     const std::vector<std::string>& imageList, const AddImageFn& addImage);

// "Show Item Properties": the top-most live item whose rectangle scaled to the view (each corner
// times sf / ScaleFactor, rounded) contains the canvas point, left and top edges inside, right and
// bottom outside; 0 when none does.
int32_t ItemAtViewPoint(const LayoutDocument& doc, int32_t sf, int32_t x, int32_t y);

}  // namespace editor
