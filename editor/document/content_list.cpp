/*
 * Turns the document's live items into text rows and sends those rows to the clipboard or a
 * printer. ContentListRows makes the rows; RowItem, CopyListText and PrintList work from the rows
 * alone, so rows made before an edit show the older state. Padding and column widths count
 * characters through CharacterCount, not bytes.
 */
#include "editor/document/content_list.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/text_field.h"
#include "editor/document/item_size_text.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

constexpr std::size_t kCopyColumnWidth = 40;
constexpr int32_t kRowsPerPage = 50;

// A line's length in whole feet: each extent rounded to feet first, then the hypotenuse rounded.
std::string LineLengthText(const LayoutItem& item, const EditorSettings& settings) {
  // With PPC 12 and FPC 1, an extent of 18 pixels is 1.5 feet and becomes 2; extents of 36 and 48
  // give 3 and 4, so the length is 5. Squaring drops the sign of a line drawn backwards.
  const double dx = common::RoundHalfEven(static_cast<double>(settings.FPC) * (static_cast<double>(item.X2) - item.X1) /
                                          settings.PPC);
  const double dy = common::RoundHalfEven(static_cast<double>(settings.FPC) * (static_cast<double>(item.Y2) - item.Y1) /
                                          settings.PPC);
  return common::NumberText(static_cast<long long>(std::trunc(0.5 + std::sqrt(dx * dx + dy * dy))));
}

}  // namespace

// Counts the bytes that are not continuation bytes (10xxxxxx): Stühle has 7 bytes and 6
// characters.
std::size_t CharacterCount(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<ContentRow> ContentListRows(const LayoutDocument& doc, const EditorSettings& settings) {
  std::vector<ContentRow> rows;
  // Items are numbered by slot from 1, so ItemCount must stay below the size of Items.
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    const LayoutItem& item = doc.Items[i];
    if (item.Shape != kShapeBox && item.Shape != kShapeCircle && item.Shape != kShapeLine) continue;
    ContentRow row;
    row.Item = i;
    row.Description = common::FieldText(item.Desc);
    // ScaleFactor is the divisor below, so zero must not enter this branch.
    if (item.Shape == kShapeLine && settings.Units == kUnitsMetric && item.ScaleFactor > 0) {
      // Metric lines show their length to the centimetre at their own scale.
      const double feet =
          std::hypot(static_cast<double>(item.X2) - item.X1, static_cast<double>(item.Y2) - item.Y1) / item.ScaleFactor;
      row.SizeFeet = MetresText(feet);
      row.SizeInches = CentimetresText(feet) + " cm";
    } else if (item.Shape == kShapeLine) {
      row.SizeFeet = LineLengthText(item, settings);
    } else {
      SizeTexts texts = ItemSizeTextsInUnits(item, settings);
      row.SizeFeet = std::move(texts.Feet);
      row.SizeInches = std::move(texts.Inches);
    }
    row.Checked = item.Selected == 1;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::pair<const char*, const char*> SizeColumnHeadings(int32_t units) {
  if (units == kUnitsMetric) return {"Size (m)", "Size (cm)"};
  return {"Size (Ft)", "Size (In)"};
}

// 0 can mean no row because ContentListRows numbers items from 1.
int32_t RowItem(const std::vector<ContentRow>& rows, int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(rows.size())) return 0;
  return rows[static_cast<std::size_t>(row)].Item;
}

std::string CopyListText(const std::vector<ContentRow>& rows) {
  std::string text;
  for (const ContentRow& row : rows) {
    text += "\r\n" + row.Description;
    const std::size_t length = CharacterCount(row.Description);
    // A description of 40 characters or more gets no blanks, and the size follows it directly.
    if (length < kCopyColumnWidth) text.append(kCopyColumnWidth - length, ' ');
    text += row.SizeFeet;
  }
  return text;
}

void CopyList(const std::vector<ContentRow>& rows, EditorPort& port) { port.SetClipboardText(CopyListText(rows)); }

void PrintList(const std::vector<ContentRow>& rows, const EditorSettings& settings, EditorPort& port) {
  common::PrinterPort* printer = port.BeginPrint({"Roomvale List", settings.Landscape != 0});
  if (printer == nullptr) return;
  std::size_t longest = 0;
  for (const ContentRow& row : rows) longest = std::max(longest, CharacterCount(row.Description));
  const int32_t lineHeight = printer->LineHeight();
  // Column D + 5, counted from 1, in average character widths.
  const int32_t sizeColumn = static_cast<int32_t>(longest + 4) * printer->AverageCharWidth();
  int32_t y = 0;
  int32_t onPage = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Testing before a row is printed means that exactly 50 rows leave no empty page behind.
    if (onPage == kRowsPerPage) {
      printer->NewPage();
      y = 0;
      onPage = 0;
    }
    printer->Text(0, y, rows[r].Description);
    // The column is placed by average widths, so wide letters can overrun it. The size then goes
    // to the next line, and the pair still counts as one row.
    if (printer->TextWidth(rows[r].Description) > sizeColumn) y += lineHeight;
    printer->Text(sizeColumn, y, rows[r].SizeFeet);
    y += lineHeight;
    ++onPage;
  }
  port.EndPrint();
}

}  // namespace editor
