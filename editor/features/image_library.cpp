#include "editor/features/image_library.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/text_field.h"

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
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

std::filesystem::path FindPicture(const std::filesystem::path& folder, const std::string& name) {
  if (name.empty()) return {};
  std::filesystem::path exact = folder / name;
  std::error_code ec;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  std::filesystem::path found = common::FindIgnoringCase(folder, name);
  return found.empty() ? exact : found;
}

}  // namespace

std::string CategoryBox::Text() const {
  if (Selected < 0 || Selected >= static_cast<int32_t>(Items.size())) return {};
  return Items[static_cast<std::size_t>(Selected)];
}

LibraryEntry ParseLibraryLine(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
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
  return Sign(a.Desc.compare(b.Desc));
}

ImageLibrary ParseImageLibrary(std::string_view catalogueText) {
  ImageLibrary library;
  std::vector<std::string_view> lines = SplitLines(catalogueText);
  for (std::size_t i = 1; i < lines.size(); ++i) library.Entries.push_back(ParseLibraryLine(lines[i]));
  std::stable_sort(library.Entries.begin() + 1, library.Entries.end(),
                   [](const LibraryEntry& a, const LibraryEntry& b) { return CompareEntries(a, b) < 0; });
  return library;
}

std::vector<std::string> LibraryCategories(const ImageLibrary& library) {
  std::vector<std::string> categories{std::string(kAllCategories)};
  std::string previous;
  for (std::size_t i = 1; i < library.Entries.size(); ++i) {
    const std::string& category = library.Entries[i].Category;
    if (category != previous) categories.push_back(category);
    previous = category;
  }
  return categories;
}

void LoadImageLibrary(const std::filesystem::path& programFolder, ImageLibrary& library, CategoryBox& box) {
  std::optional<std::string> text = common::ReadWholeFile(programFolder / kLibraryCatalogue);
  library = text ? ParseImageLibrary(*text) : ImageLibrary{};
  const std::string selectedText = box.Text();
  const int32_t selectedIndex = box.Selected;
  box.Items = LibraryCategories(library);
  box.Selected = -1;
  if (selectedIndex < 0) return;
  auto found = std::find(box.Items.begin(), box.Items.end(), selectedText);
  if (found != box.Items.end())
    box.Selected = static_cast<int32_t>(found - box.Items.begin());
  else if (selectedIndex < static_cast<int32_t>(box.Items.size()))
    box.Selected = selectedIndex;
}

bool IsLibraryMember(const LibraryEntry& entry, std::string_view category) {
  return category == kAllCategories || entry.Category == category;
}

std::string LibraryLabel(std::string_view desc) {
  if (std::size_t cut = desc.find_last_of("\\:"); cut != std::string_view::npos) desc.remove_prefix(cut + 1);
  if (std::size_t dot = desc.rfind('.'); dot != std::string_view::npos) desc = desc.substr(0, dot);
  return std::string(desc);
}

std::string LibrarySizeText(const LibraryEntry& entry) {
  return std::to_string(common::RoundHalfEven(entry.Width)) + "\" x" +
         common::NumberText(common::RoundHalfEven(entry.Depth)) + "\"";
}

LibraryPanelLayout DisplayImages(const ImageLibrary& library, std::string_view category, int32_t panelHeight,
                                 const std::filesystem::path& programFolder, const PictureSizeFn& pictureSize) {
  LibraryPanelLayout layout;
  int32_t members = 0;
  for (std::size_t i = 1; i < library.Entries.size(); ++i)
    if (IsLibraryMember(library.Entries[i], category)) ++members;
  layout.Width = members < panelHeight / kLibrarySlotHeight + 1 ? 100 : 80;
  layout.Height = kLibrarySlotHeight * members;
  const double w = layout.Width;
  const std::filesystem::path folder = programFolder / kLibraryImages;
  int32_t k = 0;
  for (std::size_t i = 1; i < library.Entries.size(); ++i) {
    const LibraryEntry& entry = library.Entries[i];
    if (!IsLibraryMember(entry, category)) continue;
    LibrarySlot slot;
    slot.Entry = static_cast<int32_t>(i);
    slot.Picture = FindPicture(folder, entry.Image);
    const int32_t top = kLibrarySlotHeight * k;
    std::optional<PictureSize> size;
    if (!slot.Picture.empty() && pictureSize) size = pictureSize(slot.Picture);
    if (size && size->Width > 0 && size->Height > 0) {
      const double f = std::max(size->Width / w, size->Height / static_cast<double>(kLibraryPictureHeight));
      slot.HasPicture = true;
      slot.Width = common::RoundHalfEven(size->Width / f);
      slot.Height = common::RoundHalfEven(size->Height / f);
      slot.X = common::RoundHalfEven((w - slot.Width) / 2.0);
      slot.Y = common::RoundHalfEven(top + (kLibraryPictureHeight - slot.Height) / 2.0);
    }
    slot.Label = LibraryLabel(entry.Desc);
    slot.LabelY = top + 80;
    slot.SizeText = LibrarySizeText(entry);
    slot.SizeY = top + 95;
    layout.Slots.push_back(std::move(slot));
    ++k;
  }
  return layout;
}

int32_t LibraryEntryAtPointer(const ImageLibrary& library, std::string_view category, int32_t pointerY,
                              int32_t scrollY) {
  const int32_t y = pointerY + scrollY;
  if (y < 0) return 0;
  const int32_t q = y / kLibrarySlotHeight + 1;
  int32_t count = 0;
  for (std::size_t i = 1; i < library.Entries.size(); ++i) {
    if (!IsLibraryMember(library.Entries[i], category)) continue;
    if (++count == q) return static_cast<int32_t>(i);
  }
  return 0;
}

}  // namespace editor
