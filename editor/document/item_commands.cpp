#include "editor/document/item_commands.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>

#include "common/guid.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/text_field.h"
#include "common/ui_text.h"
#include "editor/document/item_moves.h"
#include "editor/document/snap.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

constexpr Refresh kRefreshView = kRefreshList | kRefreshCanvas;
constexpr int32_t kWhite = 16777215;

bool IsSelected(const LayoutDocument& doc, int32_t i) { return doc.Items[i].Selected == 1; }

// Calls f(item) for every selected live item, from ItemCount down to 1; returns how many there were.
template <typename F>
int32_t ForEachSelected(LayoutDocument& doc, F&& f) {
  int32_t visited = 0;
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    if (!IsSelected(doc, i)) continue;
    f(doc.Items[i]);
    ++visited;
  }
  return visited;
}

// Runs a command that may change items and sets Dirty when it did, so that the change is saved with
// the layout or asked about before it would be dropped.
template <typename F>
auto MarkingChanges(LayoutDocument& doc, F&& command) {
  const std::vector<LayoutItem> before = doc.Items;
  auto result = command();
  if (doc.Items != before) doc.Dirty = 1;
  return result;
}

int32_t HighestSelected(const LayoutDocument& doc) {
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    if (IsSelected(doc, i)) return i;
  }
  return 0;
}

// Steps 1-4 of a delete: item b leaves the live items and becomes the bottom entry of the undo stack,
// unselected; the array keeps its size.
void MoveToUndoStackBottom(LayoutDocument& doc, int32_t b) {
  --doc.ItemCount;
  LayoutItem copy = doc.Items[b];
  copy.Selected = 0;
  doc.Items.erase(doc.Items.begin() + b);
  doc.Items.insert(doc.Items.begin() + doc.ItemCount + 1, copy);
}

// New items for some slots, worked out before any is stored: a command either moves every item it
// means to or, when one would leave the 32-bit range, none.
using PlannedItems = std::vector<std::pair<int32_t, LayoutItem>>;

void Store(LayoutDocument& doc, const PlannedItems& planned) {
  for (const auto& [slot, item] : planned) doc.Items[slot] = item;
}

common::Failure OutOfRange(const char* command, int32_t slot) {
  return common::Fail(std::string(command) + ": item " + std::to_string(slot) +
                      " would leave the coordinate range, so nothing was changed");
}

common::Failure WithoutScale(const char* command, int32_t slot) {
  return common::Fail(std::string(command) + ": item " + std::to_string(slot) +
                      " has no scale to place it on the canvas, so nothing was changed");
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The first two ':'-separated fields of text; the second is empty when there is no colon.
std::pair<std::string, std::string> SplitAtColon(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return {text, ""};
  const auto next = text.find(':', colon + 1);
  return {text.substr(0, colon),
          text.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1)};
}

// One field of the Z values answer: "-" keeps the values; a size with a unit is feet; a plain number,
// or text without any number, reads as the number at its start, as the box always took it; a number
// followed by a unit the editor does not know ("12 furlongs") is refused with the reason.
struct ZValueAnswer {
  bool Keep = false;
  bool IsSize = false;
  double Value = 0;
  std::string Refusal;
};

ZValueAnswer ReadZValue(std::string_view text) {
  if (text == "-") return {true, false, 0, {}};
  const common::Result<LengthInput> parsed = ParseLengthInput(text);
  if (parsed && parsed->HasUnit) return {false, true, parsed->Value, {}};
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
  const bool startsWithNumber =
      !rest.empty() && (std::isdigit(static_cast<unsigned char>(rest.front())) ||
                        (rest.size() > 1 && rest.front() == '.' && std::isdigit(static_cast<unsigned char>(rest[1]))));
  if (parsed || !startsWithNumber) return {false, false, common::TextToNumber(text), {}};
  return {false, false, 0, parsed.Reason()};
}

}  // namespace

common::InputBoxRequest CompactInputBoxRequest(EditorPort& port, const std::string& title,
                                               const std::string& defaultText) {
  common::InputBoxRequest request;
  request.Title = title;
  request.DefaultText = defaultText;
  request.Compact = true;
  if (std::optional<WindowFrame> frame = port.MainWindowFrame()) {
    request.HasPosition = true;
    request.X = frame->X + common::RoundHalfEven((frame->Width - 300) / 2.0);
    request.Y = frame->Y + common::RoundHalfEven((frame->Height - 90) / 2.0);
  }
  return request;
}

Refresh SelectAll(LayoutDocument& doc) {
  for (int32_t i = 1; i <= doc.ItemCount; ++i) doc.Items[i].Selected = 1;
  return kRefreshView;
}

Refresh UnselectAllItems(LayoutDocument& doc) {
  UnselectAll(doc);
  return kRefreshView;
}

common::Result<Refresh> RemoveLastAdded(LayoutDocument& doc) {
  // The layout counts as changed even when there was nothing to remove.
  doc.Dirty = 1;
  if (doc.ItemCount <= 0) return common::Fail("Remove: the layout has no items");
  --doc.ItemCount;
  return kRefreshView;
}

common::Result<Refresh> RestoreLastRemoved(LayoutDocument& doc) {
  doc.Dirty = 1;
  if (UpperBound(doc) <= doc.ItemCount) return common::Fail("Restore: the undo stack is empty");
  ++doc.ItemCount;
  return kRefreshView;
}

Refresh Truncate(LayoutDocument& doc) {
  DiscardUndoStack(doc);
  doc.Dirty = 1;
  return kRefreshList;
}

common::Result<Refresh> DeleteSelected(LayoutDocument& doc) {
  // Deleting each selected item from the top down, each to the slot just above the live items, leaves
  // the unselected items in order followed by the deleted ones in order: a stable partition, done in
  // one pass instead of one array shift per item.
  const auto first = doc.Items.begin() + 1;
  const auto end = doc.Items.begin() + doc.ItemCount + 1;
  const auto deleted = std::stable_partition(first, end, [](const LayoutItem& item) { return item.Selected != 1; });
  if (deleted == end) return common::Fail("Delete: no item is selected");
  for (auto it = deleted; it != end; ++it) it->Selected = 0;
  doc.ItemCount = static_cast<int32_t>(deleted - doc.Items.begin()) - 1;
  doc.Dirty = 1;
  return kRefreshView;
}

Refresh DeleteItem(LayoutDocument& doc, int32_t item) {
  if (item < 1 || item > doc.ItemCount) return kRefreshNone;
  MoveToUndoStackBottom(doc, item);
  doc.Dirty = 1;
  return kRefreshView;
}

Refresh ClearAll(LayoutDocument& doc, const PictureHooks& pictures) {
  Clear(doc);
  pictures.Empty();
  doc.Dirty = 1;
  return kRefreshView;
}

common::Result<Refresh> Duplicate(LayoutDocument& doc, const EditorSettings& settings) {
  std::vector<LayoutItem> copies;
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    if (!IsSelected(doc, i)) continue;
    const int64_t cell = ToItemUnits(settings.PPC, doc.Items[i].ScaleFactor, settings.SF);
    std::optional<LayoutItem> copy = MovedItem(doc.Items[i], -cell, cell);
    if (!copy) return OutOfRange("Duplicate", i);
    common::SetFieldText(copy->Group, "");
    copies.push_back(*copy);
  }
  DiscardUndoStack(doc);
  for (int32_t i = 1; i <= doc.ItemCount; ++i)
    if (IsSelected(doc, i)) doc.Items[i].Selected = 0;
  doc.Items.insert(doc.Items.end(), copies.begin(), copies.end());
  if (!copies.empty()) doc.Dirty = 1;
  doc.ItemCount = UpperBound(doc);
  return kRefreshView;
}

Refresh GroupSelected(LayoutDocument& doc) {
  const std::string key = common::NewGuidText();
  if (ForEachSelected(doc, [&](LayoutItem& item) { common::SetFieldText(item.Group, key); }) > 0) doc.Dirty = 1;
  return kRefreshNone;
}

Refresh UngroupSelected(LayoutDocument& doc) {
  if (ForEachSelected(doc, [](LayoutItem& item) { common::SetFieldText(item.Group, ""); }) > 0) doc.Dirty = 1;
  return kRefreshNone;
}

common::Result<Refresh> AlignToGrid(LayoutDocument& doc, const EditorSettings& settings) {
  PlannedItems planned;
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    const LayoutItem& item = doc.Items[i];
    if (!IsSelected(doc, i) || item.Group[0] != '\0') continue;
    // An item without a scale has no place on the canvas to snap from.
    const int32_t s = item.ScaleFactor;
    if (s == 0) return WithoutScale("Align to grid", i);
    // The first corner on the canvas, round(X1 x SF / s), snapped there and taken back to own units.
    const int64_t px = ToItemUnits(item.X1, settings.SF, s);
    const int64_t py = ToItemUnits(item.Y1, settings.SF, s);
    const int64_t dx = ToItemUnits(static_cast<double>(SnapCoordinate64(px, settings)), s, settings.SF) - item.X1;
    const int64_t dy = ToItemUnits(static_cast<double>(SnapCoordinate64(py, settings)), s, settings.SF) - item.Y1;
    std::optional<LayoutItem> aligned = MovedItem(item, dx, dy);
    if (!aligned) return OutOfRange("Align to grid", i);
    planned.emplace_back(i, *aligned);
  }
  Store(doc, planned);
  if (!planned.empty()) doc.Dirty = 1;
  return kRefreshCanvas;
}

namespace {

// Left or top align: moves every selected item by the distance of its first corner from the smallest
// first corner among them, as that distance shows on the canvas.
common::Result<Refresh> AlignSelected(LayoutDocument& doc, const EditorSettings& settings, const char* command,
                                      int32_t LayoutItem::*first, int32_t LayoutItem::*second) {
  int32_t m = std::numeric_limits<int32_t>::max();
  if (ForEachSelected(doc, [&](LayoutItem& item) { m = std::min(m, item.*first); }) == 0) return kRefreshCanvas;
  PlannedItems planned;
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    if (!IsSelected(doc, i)) continue;
    LayoutItem item = doc.Items[i];
    if (item.ScaleFactor == 0) return WithoutScale(command, i);
    const int64_t d = common::RoundHalfEven64(-(static_cast<double>(item.*first) - m) * settings.SF / item.ScaleFactor);
    const std::optional<int32_t> a = ShiftedCoordinate(item.*first, d);
    const std::optional<int32_t> b = ShiftedCoordinate(item.*second, d);
    if (!a || !b) return OutOfRange(command, i);
    item.*first = *a;
    item.*second = *b;
    planned.emplace_back(i, item);
  }
  Store(doc, planned);
  return kRefreshCanvas;
}

}  // namespace

common::Result<Refresh> LeftAlign(LayoutDocument& doc, const EditorSettings& settings) {
  return MarkingChanges(doc,
                        [&] { return AlignSelected(doc, settings, "Left align", &LayoutItem::X1, &LayoutItem::X2); });
}

common::Result<Refresh> TopAlign(LayoutDocument& doc, const EditorSettings& settings) {
  return MarkingChanges(doc,
                        [&] { return AlignSelected(doc, settings, "Top align", &LayoutItem::Y1, &LayoutItem::Y2); });
}

Refresh BringToFront(LayoutDocument& doc) {
  return MarkingChanges(doc, [&] {
    const int32_t b = HighestSelected(doc);
    if (b == 0) return kRefreshNone;
    LayoutItem item = doc.Items[b];
    doc.Items.erase(doc.Items.begin() + b);
    doc.Items.insert(doc.Items.begin() + doc.ItemCount, item);
    return kRefreshView;
  });
}

Refresh SendToBack(LayoutDocument& doc) {
  return MarkingChanges(doc, [&] {
    const int32_t b = HighestSelected(doc);
    if (b == 0) return kRefreshNone;
    LayoutItem item = doc.Items[b];
    item.Selected = 0;
    doc.Items.erase(doc.Items.begin() + b);
    doc.Items.insert(doc.Items.begin() + 1, item);
    return kRefreshView;
  });
}

Refresh ResetAngle(LayoutDocument& doc) {
  return MarkingChanges(doc, [&] {
    for (int32_t i = 1; i <= doc.ItemCount; ++i) doc.Items[i].Theta = 0;
    return kRefreshCanvas;
  });
}

common::Result<Refresh> Rotate(LayoutDocument& doc) {
  // A file may hold any angle; one 45 degrees short of the 32-bit limit cannot turn further.
  for (int32_t i = doc.ItemCount; i >= 1; --i) {
    if (IsSelected(doc, i) && doc.Items[i].Theta > std::numeric_limits<int32_t>::max() - 45) {
      return common::Fail("Rotate: the angle of item " + std::to_string(i) +
                          " cannot grow further, so nothing was turned");
    }
  }
  if (ForEachSelected(doc, [](LayoutItem& item) { item.Theta = item.Theta == 135 ? 0 : item.Theta + 45; }) > 0) {
    doc.Dirty = 1;
  }
  return kRefreshCanvas;
}

Refresh ToggleTextOrientation(LayoutDocument& doc) {
  if (ForEachSelected(doc, [](LayoutItem& item) { item.TextRot ^= 1; }) > 0) doc.Dirty = 1;
  return kRefreshCanvas;
}

Refresh ToggleTextLocation(LayoutDocument& doc) {
  const int32_t toggled = ForEachSelected(doc, [](LayoutItem& item) {
    // Center -> Bottom -> Top -> Center; other values stay.
    if (item.TextPos == 0) {
      item.TextPos = 2;
    } else if (item.TextPos == 2) {
      item.TextPos = 1;
    } else if (item.TextPos == 1) {
      item.TextPos = 0;
    }
  });
  if (toggled > 0) doc.Dirty = 1;
  return kRefreshCanvas;
}

Refresh Serialize(LayoutDocument& doc) {
  return MarkingChanges(doc, [&] {
    int32_t n = 0;
    for (int32_t i = 1; i <= doc.ItemCount; ++i) {
      if (IsSelected(doc, i)) common::SetFieldText(doc.Items[i].Desc, std::to_string(++n));
    }
    return kRefreshView;
  });
}

Refresh ReplaceDescriptions(LayoutDocument& doc, EditorPort& port) {
  std::optional<std::string> answer =
      port.InputBox(CompactInputBoxRequest(port, common::UiText::tr("Enter From:To Text"), "from:to"));
  if (!answer || answer->empty()) return kRefreshNone;
  // Named copies rather than a structured binding: lambdas capture those only from clang 16 on.
  const auto parts = SplitAtColon(*answer);
  const auto& from = parts.first;
  const auto& to = parts.second;
  ForEachSelected(doc, [&](LayoutItem& item) {
    if (!common::EqualsIgnoringCase(common::FieldText(item.Desc), from)) return;
    common::SetFieldText(item.Desc, to);
    doc.Dirty = 1;
  });
  return kRefreshView;
}

Refresh SetFillColor(LayoutDocument& doc, EditorSettings& settings, EditorPort& port) {
  // A cancelled colour dialog leaves the items as they were.
  const std::optional<int32_t> color = port.ChooseColor(kWhite, settings.CustomColors);
  if (!color) return kRefreshNone;
  return MarkingChanges(doc, [&] {
    ForEachSelected(doc, [&](LayoutItem& item) { item.BGColor = *color; });
    return kRefreshCanvas;
  });
}

Refresh NewZValues(LayoutDocument& doc, EditorSettings& settings, EditorPort& port) {
  constexpr const char* kTitle = common::UiText::tr("Enter New Z Values (Z0:Z)");
  const double sf = settings.SF > 0 ? settings.SF : 1;
  const std::string defaults = settings.Units == kUnitsMetric
                                   ? MetresText(settings.Z0Height / sf) + ":" + MetresText(settings.ZHeight / sf)
                                   : common::NumberText(settings.Z0Height) + ":" + common::NumberText(settings.ZHeight);
  std::optional<std::string> answer = port.InputBox(CompactInputBoxRequest(port, kTitle, defaults));
  if (!answer || answer->empty()) return kRefreshNone;
  const auto [first, second] = SplitAtColon(*answer);
  const ZValueAnswer elevation = ReadZValue(TrimBlanks(first));
  const ZValueAnswer height = ReadZValue(TrimBlanks(second));
  for (const ZValueAnswer* refused : {&elevation, &height}) {
    if (refused->Refusal.empty()) continue;
    port.ShowMessage(kTitle, refused->Refusal, common::MessageButtons::Ok, common::MessageIcon::Warning);
    return kRefreshNone;
  }
  // A size is turned into each item's own units; a plain number is item units as it stands.
  auto units = [](const ZValueAnswer& a, double scale) {
    return a.IsSize ? common::RoundHalfEven(a.Value * scale) : common::RoundHalfEven(a.Value);
  };
  if (!elevation.Keep) {
    settings.Z0Height = units(elevation, sf);
    ForEachSelected(doc, [&](LayoutItem& item) { item.ZPosition = units(elevation, item.ScaleFactor); });
  }
  if (!height.Keep) {
    settings.ZHeight = std::max(1, units(height, sf));
    ForEachSelected(doc, [&](LayoutItem& item) { item.ZHeight = std::max(1, units(height, item.ScaleFactor)); });
  }
  if (ForEachSelected(doc, [](LayoutItem&) {}) > 0) doc.Dirty = 1;
  return kRefreshNone;
}

}  // namespace editor
