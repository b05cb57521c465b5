/*
 * Turns the boxes, circles and lines of a layout into text rows and lays those rows out for
 * copying or printing. ListRows reads the document and takes rectangle sizes from ListSizeText,
 * which ListItemSummary shares. CopyListText and PrintList work from finished rows and never go
 * back to the document. Sizes are pixel distances times FPC / PPC, so PPC must not be 0.
 */
#include "editor/shell/content_list.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "common/text_field.h"

namespace editor {
namespace {

// For example, the bytes C3 A9 form one character: C3 is counted, A9 is a continuation byte and is
// not.
std::size_t CharacterCount(const std::string& utf8) {
  // Counts code points: every byte that does not continue a UTF-8 sequence.
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(),
                                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

FeetText ListSizeText(const LayoutItem& item, const EditorSettings& settings) {
  const double ratio = static_cast<double>(settings.FPC) / settings.PPC;
  // Rounded to whole inches before the split into feet, so the inch part cannot read 12. At PPC 25
  // and FPC 1, 24 pixels are 11.52 inches, rounded to 12 and shown as 1 foot 0.
  const int32_t w = common::RoundHalfEven(12.0 * (item.X2 - item.X1) * ratio);
  const int32_t h = common::RoundHalfEven(12.0 * (item.Y2 - item.Y1) * ratio);
  using common::NumberText;
  FeetText t;
  // C++ division truncates toward zero and % takes the sign of the dividend, as the texts need.
  t.Feet = NumberText(w / 12) + "'" + NumberText(w % 12) + "\" x" + NumberText(h / 12) + "'" + NumberText(h % 12) + "\"";
  t.Inches = NumberText(w) + "\" x" + NumberText(h) + "\"";
  return t;
}

std::vector<ListRow> ListRows(const LayoutDocument& doc, const EditorSettings& settings) {
  std::vector<ListRow> rows;
  // Slots above ItemCount get no row, and the loop stops at 1, so slot 0 is never listed.
  const int32_t count = std::min(doc.ItemCount, UpperBound(doc));
  for (int32_t i = count; i >= 1; --i) {
    const LayoutItem& item = doc.Items[i];
    ListRow row;
    // Skipped shapes make row numbers and slots drift apart, so the slot is kept in the row.
    row.Item = i;
    row.Desc = common::FieldText(item.Desc);
    row.Checked = item.Selected != 0;
    if (item.Shape == kShapeLine) {
      const double ratio = static_cast<double>(settings.FPC) / settings.PPC;
      const double dx = common::RoundHalfEven(ratio * (item.X2 - item.X1));
      const double dy = common::RoundHalfEven(ratio * (item.Y2 - item.Y1));
      // Both legs are already whole feet here; adding 0.5 and truncating rounds the length half
      // up. Squaring drops the direction the line was drawn in.
      row.FeetText = common::NumberText(static_cast<long long>(std::trunc(0.5 + std::sqrt(dx * dx + dy * dy))));
    } else if (item.Shape == kShapeBox || item.Shape == kShapeCircle) {
      FeetText t = ListSizeText(item, settings);
      row.FeetText = std::move(t.Feet);
      row.InchText = std::move(t.Inches);
    } else {
      continue;  // only boxes, circles and lines are listed
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ListItemSummary(const LayoutItem& item, const EditorSettings& settings) {
  FeetText t = ListSizeText(item, settings);
  return common::FieldText(item.Desc) + ":   " + t.Feet + "     (" + t.Inches + ")";
}

std::string CopyListText(const std::vector<ListRow>& rows) {
  std::string text;
  for (const ListRow& row : rows) {
    text += "\r\n";
    text += row.Desc;
    const std::size_t length = CharacterCount(row.Desc);
    // The guard matters because the subtraction is unsigned: a longer description would wrap to a
    // huge count.
    if (length < 40) text.append(40 - length, ' ');
    text += row.FeetText;
  }
  return text;
}

void PrintList(const std::vector<ListRow>& rows, const EditorSettings& settings, common::UiPort& port) {
  common::PrintRequest request;
  request.DocumentName = "Layout Content";
  request.Landscape = settings.Landscape != 0;
  common::PrinterPort* printer = port.BeginPrint(request);
  // Without a printer there is no job to close, so EndPrint is skipped as well.
  if (printer == nullptr) return;
  std::size_t longest = 0;
  for (const ListRow& row : rows) longest = std::max(longest, CharacterCount(row.Desc));
  const int32_t line = std::max(1, printer->LineHeight());
  // Column D + 5, counted from 1, in average character widths.
  const int32_t sizeX = static_cast<int32_t>(longest + 4) * printer->AverageCharWidth();
  int32_t y = 0;
  int32_t onPage = 0;
  for (const ListRow& row : rows) {
    // Tested before a row is drawn, so a list of exactly 50 rows does not end with a blank page.
    if (onPage == 50) {
      printer->NewPage();
      y = 0;
      onPage = 0;
    }
    printer->Text(0, y, row.Desc);
    // Column positions use the average width, so wide letters can overrun them. The row then takes
    // two lines but still counts once in onPage.
    if (printer->TextWidth(row.Desc) > sizeX) y += line;
    printer->Text(sizeX, y, row.FeetText);
    y += line;
    ++onPage;
  }
  port.EndPrint();
}

}  // namespace editor
