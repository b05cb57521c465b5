/*
 * Turns the catalogue text into a sorted library and works out what the library panel shows.
 * Loading splits the text into lines, parses and sorts them, and refills the category box.
 * DisplayImages then picks the members for a category and search and fixes the panel size and one
 * scale per category, and LibrarySlotAt uses that layout to place a single slot. Hit testing
 * builds the member list again by the same rule, so its category and search must be those of the
 * layout on screen. The last functions choose where a new piece goes on the canvas.
 */
#include "editor/features/image_library.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/text_field.h"
#include "editor/document/snap.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

constexpr std::size_t kLibraryTextMax = 39;

// The lines of a text as a line reader sees them: CR LF, LF or CR end a line, and a final line end
// starts no further line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // Skips the LF of a CR LF pair, which would otherwise count as an empty line of its own.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

// Changes A to Z alone and does not depend on the locale; the bytes of other characters stay as
// they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }) != text.end();
}

}  // namespace

std::string CategoryBox::Text() const {
  // The index is checked against the list as it is now, so a selection beyond the end reads as no
  // text.
  if (Selected < 0 || Selected >= static_cast<int32_t>(Items.size())) return {};
  return Items[static_cast<std::size_t>(Selected)];
}

LibraryEntry ParseLibraryLine(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Runs at least once, so an empty line gives one empty field, and a comma at the end gives a
  // last empty field.
  while (true) {
    std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Counts fields from 1. A number past the end gives an empty text, which is how short lines get
  // their defaults; fields after the sixth are not looked at.
  auto field = [&](std::size_t number) { return number <= fields.size() ? fields[number - 1] : std::string_view(); };
  LibraryEntry entry;
  entry.Category = common::CutToCharacters(field(1), kLibraryTextMax);
  entry.Desc = common::CutToCharacters(field(2), kLibraryTextMax);
  entry.Width = common::TextToInt(field(3));
  entry.Depth = common::TextToInt(field(4));
  entry.Height = common::TextToInt(field(5));
  entry.Image = common::CutToCharacters(field(6), kLibraryTextMax);
  return entry;
}

int CompareEntries(const LibraryEntry& a, const LibraryEntry& b) {
  // std::string compares as unsigned char, that is by character code.
  if (int c = a.Category.compare(b.Category); c != 0) return Sign(c);
  // compare may return any positive or negative number, so Sign reduces it to the promised -1, 0
  // or +1.
  return Sign(a.Desc.compare(b.Desc));
}

ImageLibrary ParseImageLibrary(std::string_view catalogueText) {
  std::vector<std::string_view> lines = SplitLines(catalogueText);
  std::vector<LibraryEntry> read;
  // On an empty text, size() - 1 would wrap round to a huge number.
  read.reserve(lines.empty() ? 0 : lines.size() - 1);
  for (std::size_t i = 1; i < lines.size(); ++i) read.push_back(ParseLibraryLine(lines[i]));
  // Sorted through an index, so that each entry's line is known afterwards.
  std::vector<int32_t> byLine(read.size());
  for (std::size_t i = 0; i < byLine.size(); ++i) byLine[i] = static_cast<int32_t>(i);
  // A stable sort keeps entries with equal category and description in the order of their lines.
  // Only numbers are moved here, so read stays intact for the comparisons; its entries are moved
  // out afterwards.
  std::stable_sort(byLine.begin(), byLine.end(), [&](int32_t a, int32_t b) {
    return CompareEntries(read[static_cast<std::size_t>(a)], read[static_cast<std::size_t>(b)]) < 0;
  });
  ImageLibrary library;
  library.Entries.reserve(read.size() + 1);
  library.CatalogueOrder.resize(read.size());
  for (std::size_t k = 0; k < byLine.size(); ++k) {
    const auto line = static_cast<std::size_t>(byLine[k]);
    library.Entries.push_back(std::move(read[line]));
    // Entry 0 is already in the library, so sorted position k becomes entry k + 1. With the lines
    // Chairs, Beds the sorted order of lines is 1, 0 and CatalogueOrder becomes 2, 1.
    library.CatalogueOrder[line] = static_cast<int32_t>(k + 1);
  }
  return library;
}

std::vector<std::string> LibraryCategories(const ImageLibrary& library) {
  std::vector<std::string> categories{std::string(kAllCategories)};
  std::string previous;
  for (std::size_t i = 1; i < library.Entries.size(); ++i) {
    const std::string& category = library.Entries[i].Category;
    // Comparing with the previous entry is enough because equal categories stand together after
    // sorting. Entries with an empty category sort first and match the empty start value, so they
    // add no row and show up under "All" alone.
    if (category != previous) categories.push_back(category);
    previous = category;
  }
  return categories;
}

void LoadImageLibrary(const std::filesystem::path& programFolder, ImageLibrary& library, CategoryBox& box) {
  std::optional<std::string> text = common::ReadWholeFile(programFolder / kLibraryCatalogue);
  library = text ? ParseImageLibrary(*text) : ImageLibrary{};
  // The old text must be read before Items is replaced, or the old index would be looked up in the
  // new list.
  const std::string selectedText = box.Text();
  const int32_t selectedIndex = box.Selected;
  box.Items = LibraryCategories(library);
  box.Selected = -1;
  if (selectedIndex < 0) return;
  auto found = std::find(box.Items.begin(), box.Items.end(), selectedText);
  if (found != box.Items.end()) box.Selected = static_cast<int32_t>(found - box.Items.begin());
  else if (selectedIndex < static_cast<int32_t>(box.Items.size())) box.Selected = selectedIndex;
}

bool IsLibraryMember(const LibraryEntry& entry, std::string_view category) {
  return category == kAllCategories || entry.Category == category;
}

std::string LibraryLabel(std::string_view desc) {
  // The folder part goes first. In "a.b\c" the dot belongs to the folder: cutting at the dot first
  // would leave "a" instead of "c".
  if (std::size_t cut = desc.find_last_of("\\:"); cut != std::string_view::npos) desc.remove_prefix(cut + 1);
  if (std::size_t dot = desc.rfind('.'); dot != std::string_view::npos) desc = desc.substr(0, dot);
  return std::string(desc);
}

std::string LibrarySizeText(const LibraryEntry& entry, int32_t units) {
  if (units == kUnitsMetric)
    return CentimetresText(entry.Width / kInchesPerFoot) + " x " + CentimetresText(entry.Depth / kInchesPerFoot) +
           " cm";
  // No blank follows the x because NumberText puts one before a number that is not negative: 36 by
  // 24 gives 36" x 24", while -3 by -4 gives -3" x-4".
  return std::to_string(common::RoundHalfEven(entry.Width)) + "\" x" +
         common::NumberText(common::RoundHalfEven(entry.Depth)) + "\"";
}

bool MatchesLibrarySearch(std::string_view desc, std::string_view search) {
  std::size_t start = 0;
  while (true) {
    start = search.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) return true;
    std::size_t end = search.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = search.size();
    // Each word is looked for by itself, so the words may stand in any order and inside longer
    // words. The word is at least one character long here.
    if (!ContainsIgnoringCase(desc, search.substr(start, end - start))) return false;
    start = end;
  }
}

std::vector<int32_t> LibraryMembers(const ImageLibrary& library, std::string_view category, std::string_view search) {
  std::vector<int32_t> members;
  auto consider = [&](int32_t i) {
    const LibraryEntry& entry = library.Entries[static_cast<std::size_t>(i)];
    if (IsLibraryMember(entry, category) && MatchesLibrarySearch(entry.Desc, search)) members.push_back(i);
  };
  const auto count = static_cast<int32_t>(library.Entries.size());
  // The catalogue order is used only when it has one number for each entry after entry 0. A
  // library filled by hand has none and is listed in entry order.
  if (category == kAllCategories && library.CatalogueOrder.size() + 1 == library.Entries.size()) {
    for (int32_t i : library.CatalogueOrder)
      if (i >= 1 && i < count) consider(i);
  } else {
    for (int32_t i = 1; i < count; ++i) consider(i);
  }
  return members;
}

LibraryPanelLayout DisplayImages(const ImageLibrary& library, std::string_view category, std::string_view search,
                                 int32_t panelHeight) {
  LibraryPanelLayout layout;
  layout.Members = LibraryMembers(library, category, search);
  const auto members = static_cast<int64_t>(layout.Members.size());
  // The division rounds down, so a panel of 480 pixels holds 4 slots: 4 members give width 100 and
  // 5 give 80.
  layout.Width = members < panelHeight / kLibrarySlotHeight + 1 ? 100 : 80;
  layout.Height = static_cast<int32_t>(std::min<int64_t>(kLibrarySlotHeight * members, INT32_MAX));
  // One scale for each category: the largest at which all of its pieces fit the picture box.
  const double w = layout.Width;
  // Goes through all entries, not just the members found, so the drawn sizes do not change with
  // the search text.
  for (std::size_t i = 1; i < library.Entries.size(); ++i) {
    const LibraryEntry& entry = library.Entries[i];
    // Entry 1 starts a run without being compared with the empty entry 0. This ensures that Scales
    // has an element before back() is used below.
    if (i == 1 || entry.Category != library.Entries[i - 1].Category)
      layout.Scales.push_back(LibraryCategoryScale{static_cast<int32_t>(i), 0});
    if (entry.Width <= 0 || entry.Depth <= 0) continue;
    const double fit = std::min(w / entry.Width, kLibraryPictureHeight / entry.Depth);
    double& scale = layout.Scales.back().PixelsPerInch;
    // 0 means that no scale has been set yet, so the first usable entry sets it and later ones can
    // only lower it.
    if (scale == 0 || fit < scale) scale = fit;
  }
  return layout;
}

std::pair<std::size_t, std::size_t> LibrarySlotsInView(const LibraryPanelLayout& layout, int32_t top, int32_t height) {
  const std::size_t count = layout.Members.size();
  if (height <= 0) return {0, 0};
  const int64_t first = std::max<int64_t>(0, top) / kLibrarySlotHeight;
  // The end is rounded up so that a slot showing a single row still counts. Rows 119 and 120 (top
  // 119, height 2) give (121 + 119) / 120 = 2, so slots 0 and 1 are in view.
  const int64_t last = (std::max<int64_t>(0, int64_t{top} + height) + kLibrarySlotHeight - 1) / kLibrarySlotHeight;
  const auto clamp = [&](int64_t v) {
    return static_cast<std::size_t>(std::min<int64_t>(v, static_cast<int64_t>(count)));
  };
  return {clamp(first), std::max(clamp(first), clamp(last))};
}

LibrarySlot LibrarySlotAt(const ImageLibrary& library, const LibraryPanelLayout& layout, std::size_t k,
                          const std::filesystem::path& programFolder, const PictureSizeFn& pictureSize) {
  LibrarySlot slot;
  if (k >= layout.Members.size()) return slot;
  slot.Entry = layout.Members[k];
  if (slot.Entry < 1 || static_cast<std::size_t>(slot.Entry) >= library.Entries.size()) return slot;
  const LibraryEntry& entry = library.Entries[static_cast<std::size_t>(slot.Entry)];
  const double w = layout.Width;
  const int64_t top = int64_t{kLibrarySlotHeight} * static_cast<int64_t>(k);
  slot.Picture = common::FindPlainFileIn(programFolder / kLibraryImages, entry.Image);
  std::optional<PictureSize> size;
  // The size is asked for only when a file was found and a reader was given; without one the slot
  // still gets its texts.
  if (!slot.Picture.empty() && pictureSize) size = pictureSize(slot.Picture);
  if (size && size->Width > 0 && size->Height > 0) {
    // The box the piece takes at its category's scale (the whole picture box without a scale).
    double boxWidth = w, boxHeight = kLibraryPictureHeight;
    // Finds the first run that starts after this entry; the run before it is the entry's category.
    // This needs Scales in ascending order of FirstEntry.
    auto scale = std::upper_bound(layout.Scales.begin(), layout.Scales.end(), slot.Entry,
                                  [](int32_t e, const LibraryCategoryScale& s) { return e < s.FirstEntry; });
    if (scale != layout.Scales.begin() && entry.Width > 0 && entry.Depth > 0) {
      const double ppi = std::prev(scale)->PixelsPerInch;
      if (ppi > 0) {
        // At least one pixel keeps the divisions below from blowing up on a very thin piece, and
        // the upper limits absorb rounding just past the picture box.
        boxWidth = std::clamp(entry.Width * ppi, 1.0, w);
        boxHeight = std::clamp(entry.Depth * ppi, 1.0, double{kLibraryPictureHeight});
      }
    }
    // Picture pixels per drawn pixel; the tighter side decides. A 300 x 150 picture in a 100 x 80
    // box gives max(3, 1.875) = 3 and is drawn as 100 x 50.
    const double f = std::max(size->Width / boxWidth, size->Height / boxHeight);
    slot.HasPicture = true;
    slot.Width = common::RoundHalfEven(size->Width / f);
    slot.Height = common::RoundHalfEven(size->Height / f);
    slot.X = common::RoundHalfEven((w - slot.Width) / 2.0);
    slot.Y = common::RoundHalfEven(static_cast<double>(top) + (kLibraryPictureHeight - slot.Height) / 2.0);
  }
  slot.Label = LibraryLabel(entry.Desc);
  slot.LabelY = static_cast<int32_t>(std::min<int64_t>(top + 80, INT32_MAX));
  // DisplayImages does not set Units, so the caller has to put it into the layout for metric
  // captions.
  slot.SizeText = LibrarySizeText(entry, layout.Units);
  slot.SizeY = static_cast<int32_t>(std::min<int64_t>(top + 95, INT32_MAX));
  return slot;
}

int32_t LibraryEntryAtPointer(const ImageLibrary& library, std::string_view category, std::string_view search,
                              int32_t pointerY, int32_t scrollY) {
  const int64_t y = int64_t{pointerY} + scrollY;
  // Must come before the division, which rounds towards zero and would put -5 into slot 0.
  if (y < 0) return 0;
  const int64_t q = y / kLibrarySlotHeight;
  const std::vector<int32_t> members = LibraryMembers(library, category, search);
  return q < static_cast<int64_t>(members.size()) ? members[static_cast<std::size_t>(q)] : 0;
}

CanvasPoint LibraryInsertCorner(const LayoutDocument& doc, const EditorSettings& settings, CanvasPoint viewOrigin) {
  const CanvasPoint origin = SnapPoint(viewOrigin, settings);
  // A cell of at least 1 makes sure that each step below really moves.
  const int64_t cell = std::max<int32_t>(settings.PPC, 1);
  // The top-left corners of the live items, looked up as the piece steps on.
  std::vector<std::pair<int64_t, int64_t>> corners;
  corners.reserve(static_cast<std::size_t>(std::max(doc.ItemCount, 0)));
  for (int32_t i = 1; i <= doc.ItemCount && static_cast<std::size_t>(i) < doc.Items.size(); ++i) {
    const LayoutItem& item = doc.Items[static_cast<std::size_t>(i)];
    // An item's two points may be stored in either order, so the smaller coordinates give its
    // top-left corner.
    corners.emplace_back(std::min(item.X1, item.X2), std::min(item.Y1, item.Y2));
  }
  std::sort(corners.begin(), corners.end());
  int64_t x = int64_t{origin.x} + 2 * cell;
  int64_t y = int64_t{origin.y} + 2 * cell;
  // Each step passes one item's corner, so there are at most as many steps as items.
  for (std::size_t steps = 0; steps < corners.size(); ++steps) {
    if (!std::binary_search(corners.begin(), corners.end(), std::pair{x, y})) break;
    // Stops while the coordinates still fit 32 bits. The piece then shares its corner with the
    // item already there.
    if (x + cell > INT32_MAX || y + cell > INT32_MAX) break;
    x += cell;
    y += cell;
  }
  const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {clamp(x), clamp(y)};
}

CanvasPoint LibraryDropCorner(const EditorSettings& settings, CanvasPoint point, bool ctrlHeld) {
  return settings.SnapToGrid != 0 && !ctrlHeld ? SnapPoint(point, settings) : point;
}

}  // namespace editor
