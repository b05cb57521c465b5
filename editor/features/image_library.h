#pragma once
// The image library: the catalogue "files/library.txt" of ready-made pictures, the category box's
// entries and the arithmetic of the library panel (slots of 120 pixels, one picture each).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ui_text.h"
#include "editor/document/canvas_point.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"

namespace editor {

// The catalogue relative to the program folder, and the pictures' folder.
inline constexpr std::string_view kLibraryCatalogue = "files/library.txt";
inline constexpr std::string_view kLibraryImages = "images";
inline constexpr std::string_view kAllCategories = common::UiText::tr("All");

// Entry 0 stays empty and is never shown; entries 1..n-1 hold the catalogue's lines 2..n, sorted.
struct ImageLibrary {
  std::vector<LibraryEntry> Entries = std::vector<LibraryEntry>(1);
  // The entry numbers in the order of the catalogue's lines (empty: the entries' own order).
  std::vector<int32_t> CatalogueOrder;
};

// The category box: its entries and the selected index (-1 for none).
struct CategoryBox {
  std::vector<std::string> Items;
  int32_t Selected = -1;

  // The selected entry's text, empty when none is selected.
  std::string Text() const;
};

// One catalogue line: six comma fields (category, description, width, depth, height, picture); the
// texts cut to 39 characters with their blanks kept, the numbers read as settings numbers; missing
// fields read as empty or 0.
LibraryEntry ParseLibraryLine(std::string_view line);

// CompareEntries: by category, then description, by character code; -1, 0 or +1.
int CompareEntries(const LibraryEntry& a, const LibraryEntry& b);

// The library of a catalogue's text (the first line is a heading), sorted with CompareEntries.
ImageLibrary ParseImageLibrary(std::string_view catalogueText);

// "All", then each distinct category of the sorted library in order.
std::vector<std::string> LibraryCategories(const ImageLibrary& library);

// LoadImageLibrary: reads programFolder / "files/library.txt" (missing or unreadable: an empty
// library), then refills the box with "All" and the categories; the category selected before is
// selected again by name when it is still listed, otherwise the same position when it exists, else none.
void LoadImageLibrary(const std::filesystem::path& programFolder, ImageLibrary& library, CategoryBox& box);

// Whether an entry is shown for the category box's text.
bool IsLibraryMember(const LibraryEntry& entry, std::string_view category);

// The search field's rule: every blank-separated word of search occurs in desc, ASCII letters compared
// without regard to case. An empty search (or one of blanks only) matches every description.
bool MatchesLibrarySearch(std::string_view desc, std::string_view search);

// The entries the panel shows for the category box's text and the search text, top to bottom: for
// "All" in the order of the catalogue's lines (the pieces as the catalogue lists them), for one
// category in sorted order.
std::vector<int32_t> LibraryMembers(const ImageLibrary& library, std::string_view category,
                                    std::string_view search = {});

// The picture's size in pixels, or nothing when the file cannot be loaded.
struct PictureSize {
  int32_t Width = 0;
  int32_t Height = 0;
};
using PictureSizeFn = std::function<std::optional<PictureSize>(const std::filesystem::path& file)>;

inline constexpr int32_t kLibrarySlotHeight = 120;
inline constexpr int32_t kLibraryPictureHeight = 80;

// What the panel draws for one member.
struct LibrarySlot {
  int32_t Entry = 0;                            // library entry number
  std::filesystem::path Picture;                // the picture's file; empty when the entry names none, the name is
                                                // not a plain file name or no regular file answers to it
  bool HasPicture = false;                      // false: the file could not be loaded; only the texts are drawn
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // where the picture is drawn, surface pixels
  std::string Label;                            // drawn centred on the surface width at LabelY
  int32_t LabelY = 0;
  std::string SizeText;  // drawn centred at SizeY
  int32_t SizeY = 0;
};

// The pixels per inch of one category's thumbnails: the largest scale at which every entry of the
// category with a width and depth fits the picture box, so that pieces are drawn to one scale and a
// small chair looks smaller than a sofa. Categories are runs of the sorted entries.
struct LibraryCategoryScale {
  int32_t FirstEntry = 0;
  double PixelsPerInch = 0;  // 0: no entry of the category has a positive width and depth
};

// The panel's layout: a few bytes per member, the slots themselves are made for the ones in view.
struct LibraryPanelLayout {
  int32_t Width = 0;             // 100, or 80 when the slots do not fit the panel and a scroll bar is needed
  int32_t Height = 0;            // 120 per member
  std::vector<int32_t> Members;  // slot k shows entry Members[k]
  std::vector<LibraryCategoryScale> Scales;  // by FirstEntry, ascending
  int32_t Units = 0;                         // the setting Units the size captions are written in
};

// The label of a description: everything up to a last "\" or ":" and from the last dot on removed.
std::string LibraryLabel(std::string_view desc);

// The size text: width without leading blank, '"', " x", depth in the settings number form, '"'; with
// metric units the width and depth in whole centimetres, "91 x 61 cm".
std::string LibrarySizeText(const LibraryEntry& entry, int32_t units = 0);

// DisplayImages: the panel's layout for the category and search text, with panelHeight the panel's
// height on screen.
LibraryPanelLayout DisplayImages(const ImageLibrary& library, std::string_view category, std::string_view search,
                                 int32_t panelHeight);

// The members whose slots meet the surface rows top .. top + height - 1: [first, last).
std::pair<std::size_t, std::size_t> LibrarySlotsInView(const LibraryPanelLayout& layout, int32_t top, int32_t height);

// The slot of member k (k < layout.Members.size()). The picture is looked for in programFolder /
// "images" (again without regard to case when missing) and, when pictureSize reads its size, fitted
// with its proportions kept into the entry's real width and depth at the category's scale, centred in
// the slot's picture box (the whole box when the entry has no positive width and depth).
LibrarySlot LibrarySlotAt(const ImageLibrary& library, const LibraryPanelLayout& layout, std::size_t k,
                          const std::filesystem::path& programFolder, const PictureSizeFn& pictureSize);

// LibraryEntryAtPointer: the entry in the slot under the pointer's panel y (client pixels) scrolled
// by scrollY, or 0 when no member is there.
int32_t LibraryEntryAtPointer(const ImageLibrary& library, std::string_view category, std::string_view search,
                              int32_t pointerY, int32_t scrollY);

// Where a library piece chosen in the panel goes (its top-left corner): two grid cells right of and
// below the view origin snapped to the grid. When a live item already has its top-left corner there
// (an earlier piece put there), the piece goes one grid cell further right and down, and so on, so
// that a new piece never lands on top of the last one.
CanvasPoint LibraryInsertCorner(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint viewOrigin);

// Where a library piece dropped on the canvas at point goes (its top-left corner): point snapped to
// the grid as a drawn item's corner is, that is when SnapToGrid is on and Ctrl is not held.
CanvasPoint LibraryDropCorner(const EditorSettings& settings, CanvasPoint point, bool ctrlHeld);

}  // namespace editor
