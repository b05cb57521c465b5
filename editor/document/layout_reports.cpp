/*
 * Builds the text reports of a layout: the listing of one item or of all, and the content summary
 * for window and printer. Listings are put together from lines that each start with a line break,
 * in UTF-8 for display or with the record's own bytes for the item-list file. The summary works on
 * ContentRow values handed in by the caller and groups equal ones into runs. Text and print share
 * the same total and run lines, so their wording cannot drift apart.
 */
#include "editor/document/layout_reports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/text_field.h"
#include "editor/document/item_size_text.h"
#include "editor/document/measures.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

using common::NumberText;

constexpr const char* kCrLf = "\r\n";
// Counts the total line as well: page one holds it and 49 runs, and a full later page holds 50
// runs.
constexpr int32_t kRunsPerPage = 50;

std::string ShapeName(int32_t shape) {
  switch (shape) {
    case kShapeBox: return "Box";
    case kShapeCircle: return "Circle";
    case kShapeLine: return "Line";
    // An unknown shape gives an empty value, so its line still appears with the label alone.
    default: return "";
  }
}

std::string FillStyleName(int32_t style) {
  static const char* const names[] = {"Solid",   "Horizontal",     "Vertical", "UpwardDiagonal", "DownwardDiagonal",
                                      "Crossed", "DiagonalCrossed"};
  // The range is tested before the array is indexed, so a stray value from a file, such as -1 or
  // 7, gives an empty name.
  return style >= 0 && style < 7 ? names[style] : "";
}

std::string TextPosName(int32_t pos) {
  static const char* const names[] = {"Center", "Top", "Bottom"};
  return pos >= 0 && pos < 3 ? names[pos] : "";
}

// CR LF + label + tabs TABs + value.
void Line(std::string& text, std::string_view label, int tabs, const std::string& value) {
  // The break comes before the line, so a listing starts with one and ends without; whoever joins
  // listings can simply append.
  text += kCrLf;
  text += label;
  text.append(static_cast<std::size_t>(tabs), '\t');
  text += value;
}

// The summary's lines after the total: each distinct key with its count, in sorted order.
std::vector<std::pair<std::string, int32_t>> SummaryRuns(const std::vector<ContentRow>& rows) {
  std::vector<std::string> keys;
  keys.reserve(rows.size());
  for (const ContentRow& row : rows) keys.push_back(row.Description + " " + row.SizeFeet);
  // Sorting brings equal keys together, which the loop below needs because it compares each key
  // with the last run only. Keys "Chair", "Bed", "Chair" become Bed 1, Chair 2.
  std::sort(keys.begin(), keys.end());
  std::vector<std::pair<std::string, int32_t>> runs;
  for (const std::string& key : keys) {
    if (runs.empty() || runs.back().first != key) {
      runs.emplace_back(key, 1);
    } else {
      ++runs.back().second;
    }
  }
  return runs;
}

std::string TotalLine(const std::vector<ContentRow>& rows) {
  // Counts the rows passed in, not the document's ItemCount.
  return "Total Items: " + NumberText(static_cast<long long>(rows.size()));
}

std::string RunLine(const std::pair<std::string, int32_t>& run) { return run.first + "  " + NumberText(run.second); }

// How a listing writes the text fields: as UTF-8 for the window, or as the Windows-1252 bytes the
// record holds for the item-list file (the rest of a listing is ASCII, the same in both).
enum class FieldForm { Utf8, Cp1252 };

std::string FieldIn(FieldForm form, const std::array<char, 40>& field) {
  if (form == FieldForm::Utf8) return common::FieldText(field);
  // Stops at the first NUL or at the end of the field, so a text that fills all 40 bytes is read
  // without running past them.
  std::size_t length = 0;
  while (length < field.size() && field[length] != '\0') ++length;
  return std::string(field.data(), length);
}

std::string ListingOf(const LayoutItem& item, FieldForm form) {
  const std::string image = FieldIn(form, item.Image);
  const std::string group = FieldIn(form, item.Group);
  std::string text;
  Line(text, "Desc:", 2, FieldIn(form, item.Desc));
  Line(text, "Shape:", 2, ShapeName(item.Shape));
  // No separator is put between the four numbers here; any spacing comes from NumberText itself.
  Line(text, "Bounding Rect:", 1,
       NumberText(item.X1) + NumberText(item.Y1) + NumberText(item.X2) + NumberText(item.Y2));
  Line(text, "z (3D Height):", 1, NumberText(item.ZHeight));
  Line(text, "z (3D Position):", 1, NumberText(item.ZPosition));
  Line(text, "Scale Factor:", 1, NumberText(item.ScaleFactor));
  Line(text, "Rounded:", 2, NumberText(item.Rounded));
  Line(text, "ShowBorder:", 1, NumberText(item.ShowBorder));
  Line(text, "ShowDesc:", 1, NumberText(item.ShowDesc));
  Line(text, "ShowImage:", 1, NumberText(item.ShowImage));
  Line(text, "BGTransparent:", 1, NumberText(item.BGTransparent));
  Line(text, "BGColor:", 2, NumberText(item.BGColor));
  Line(text, "FGColor:", 2, NumberText(item.FGColor));
  Line(text, "DescColor:", 1, NumberText(item.DescColor));
  Line(text, "FillStyle:", 2, FillStyleName(item.FillStyle));
  Line(text, "Group:", 2, group.empty() ? "<none>" : group);
  Line(text, "TextPos:", 2, TextPosName(item.TextPos));
  Line(text, "TextRot:", 2, NumberText(item.TextRot));
  Line(text, "Theta:", 2, NumberText(item.Theta));
  Line(text, "Image:", 2, image.empty() ? "<not specified>" : image);
  // Without an image name the stored cache slot refers to no picture, so the number is not shown.
  Line(text, "ImagePos:", 1, image.empty() ? "<not specified>" : NumberText(item.ImagePos));
  Line(text, "Selected:", 2, NumberText(item.Selected));
  return text;
}

// With metric units each item's listing ends with its real size (a line's length), height and
// elevation at its own ScaleFactor.
std::string MetricLines(const LayoutItem& item, int32_t units) {
  // The sizes below are divided by ScaleFactor, so an item with 0 or less gets no metric lines.
  if (units != kUnitsMetric || item.ScaleFactor <= 0) return {};
  const double s = item.ScaleFactor;
  // Widened to double before subtracting, since the difference of two far-apart int32 coordinates
  // may not fit in int32.
  const double w = (static_cast<double>(item.X2) - item.X1) / s, h = (static_cast<double>(item.Y2) - item.Y1) / s;
  const std::string size = item.Shape == kShapeLine ? MetresText(std::hypot(w, h)) : MetricSizeTexts(w, h).Feet;
  return std::string(kCrLf) + "Size (m):\t" + size + kCrLf + "Height (m):\t" + MetresText(item.ZHeight / s) + kCrLf +
         "Elevation (m):\t" + MetresText(item.ZPosition / s);
}

std::string FullListingOf(const LayoutDocument& doc, FieldForm form, int32_t units) {
  // The second number is the highest slot, so removed items count in it: 3 live and 2 removed
  // items show 3 and 5.
  std::string text = "Number Items:  " + NumberText(doc.ItemCount) + "/" + std::to_string(UpperBound(doc)) + kCrLf;
  // Runs from the top item down and stops before the header slot; the undo stack is not listed.
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    text += kCrLf;
    text += "----- Item " + NumberText(i) + "-------------------------------------";
    text += ListingOf(doc.Items[i], form) + MetricLines(doc.Items[i], units);
  }
  return text;
}

}  // namespace

std::string ItemListing(const LayoutItem& item, int32_t units) {
  return ListingOf(item, FieldForm::Utf8) + MetricLines(item, units);
}

std::string FullListing(const LayoutDocument& doc, int32_t units) { return FullListingOf(doc, FieldForm::Utf8, units); }

std::string ItemListFileBytes(const LayoutDocument& doc, int32_t units) {
  // The closing break ends the file's last line, which the listing itself leaves open.
  return FullListingOf(doc, FieldForm::Cp1252, units) + kCrLf;
}

common::Status WriteItemList(const LayoutDocument& doc, int32_t units) {
  std::string error;
  // kItemListFile is a fixed name, so each call replaces the previous list.
  if (!common::WriteFileAtomically(kItemListFile, ItemListFileBytes(doc, units), error)) return common::Fail(error);
  return {};
}

std::string ContentSummaryText(const std::vector<ContentRow>& rows) {
  // This break and the one that starts the first run leave a blank line under the total.
  std::string text = TotalLine(rows) + kCrLf;
  for (const auto& run : SummaryRuns(rows)) text += kCrLf + RunLine(run);
  return text;
}

std::string ContentSummaryWithAreaText(const std::vector<ContentRow>& rows, const LayoutDocument& doc, int32_t units) {
  // The area is computed from doc and not from rows, so the caller has to pass rows and a document
  // that belong together.
  return ContentSummaryText(rows) + "\r\nTotal Floor Area: " + AreaText(TotalFloorArea(doc), units);
}

void PrintContentSummary(const std::vector<ContentRow>& rows, const EditorSettings& settings, EditorPort& port) {
  common::PrinterPort* printer = port.BeginPrint({"Roomvale Summary", settings.Landscape != 0});
  // When no printer is returned nothing has begun, so EndPrint is not called either.
  if (printer == nullptr) return;
  const int32_t lineHeight = printer->LineHeight();
  int32_t y = 0;
  printer->Text(0, y, TotalLine(rows));
  y += lineHeight;
  const auto runs = SummaryRuns(rows);
  // The total already took a line of page one, so the break comes before run 50, at i = 49, and
  // next before run 100. y returns to 0 because every page is filled from its top.
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // A new page before every 50th run line.
    if ((i + 1) % kRunsPerPage == 0) {
      printer->NewPage();
      y = 0;
    }
    printer->Text(0, y, RunLine(runs[i]));
    y += lineHeight;
  }
  // Closes the job opened by BeginPrint; it is reached also when there are no runs and only the
  // total was printed.
  port.EndPrint();
}

}  // namespace editor
