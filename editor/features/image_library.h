#pragma once
// The image library: the catalogue "files/library.txt" of ready-made pictures, the category box's
// entries and the arithmetic of the library panel (slots of 120 pixels, one picture each).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/layout_document.h"

namespace editor {

// The catalogue relative to the program folder, and the pictures' folder.
inline constexpr std::string_view kLibraryCatalogue = "files/library.txt";
inline constexpr std::string_view kLibraryImages = "images";
inline constexpr std::string_view kAllCategories = "All";

// Entry 0 stays empty and is never shown; entries 1..n-1 hold the catalogue's lines 2..n, sorted.
struct ImageLibrary {
  std::vector<LibraryEntry> Entries = std::vector<LibraryEntry>(1);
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
  int32_t Entry = 0;               // library entry number
  std::filesystem::path Picture;   // the picture's file (empty name when the entry names none)
  bool HasPicture = false;         // false: the file could not be loaded; only the texts are drawn
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // where the picture is drawn, surface pixels
  std::string Label;               // drawn centred on the surface width at LabelY
  int32_t LabelY = 0;
  std::string SizeText;            // drawn centred at SizeY
  int32_t SizeY = 0;
};

struct LibraryPanelLayout {
  int32_t Width = 0;   // 100, or 80 when the slots do not fit the panel and a scroll bar is needed
  int32_t Height = 0;  // 120 per member
  std::vector<LibrarySlot> Slots;
};

// The label of a description: everything up to a last "\" or ":" and from the last dot on removed.
std::string LibraryLabel(std::string_view desc);

// The size text: width without leading blank, '"', " x", depth in the settings number form, '"'.
std::string LibrarySizeText(const LibraryEntry& entry);

// DisplayImages: the panel's layout for the category, with panelHeight the panel's height on screen;
// pictures are looked for in programFolder / "images" (again without regard to case when missing).
LibraryPanelLayout DisplayImages(const ImageLibrary& library, std::string_view category, int32_t panelHeight,
                                 const std::filesystem::path& programFolder, const PictureSizeFn& pictureSize);

// LibraryEntryAtPointer: the entry in the slot under the pointer's panel y (client pixels) scrolled
// by scrollY, or 0 when no member is there.
int32_t LibraryEntryAtPointer(const ImageLibrary& library, std::string_view category, int32_t pointerY,
                              int32_t scrollY);

}  // namespace editor
