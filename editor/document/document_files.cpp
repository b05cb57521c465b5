/*
 * Moves layouts between the document and files: a file's items replace the document's (TakeLayout)
 * or follow them (AppendItems), and the document goes out to a given path, the session file or, as
 * selected copies, the clipboard file. Live items fill slots 1 to ItemCount. Steps that can be
 * refused come before the document is changed, so a failure leaves it as it was. TakeLayout and
 * StartUntitledLayout count up Replacements, and a save that clears Dirty counts up Saves.
 */
#include "editor/document/document_files.h"

#include <optional>
#include <system_error>

#include "common/atomic_file.h"
#include "common/file_stamp.h"
#include "common/program_folder.h"
#include "common/text_field.h"
#include "editor/document/item_moves.h"

namespace editor {
namespace {

constexpr Refresh kRefreshView = kRefreshList | kRefreshCanvas;

// The slot last is included. The test against items.size() also covers an empty array, where
// TakeLayout's size() - 1 wraps round to a huge number.
void FillImageSlots(std::vector<LayoutItem>& items, std::size_t first, std::size_t last, const PictureHooks& pictures) {
  for (std::size_t slot = first; slot <= last && slot < items.size(); ++slot) {
    items[slot].ImagePos = pictures.Slot(common::FieldText(items[slot].Image));
  }
}

}  // namespace

std::string CaptionText(const LayoutDocument& doc) {
  return std::string("Roomvale ") + kProgramVersion + std::string(10, ' ') + doc.FileName;
}

std::string UntitledLayoutPath(const std::filesystem::path& programFolder) {
  return (programFolder / kLayoutsFolder / "untitled.dat").string();
}

std::filesystem::path ListedLayoutPath(const std::filesystem::path& programFolder, const std::string& name) {
  // The extension is added as text, so a dot in the name stays: a.b becomes a.b.dat, which
  // ListedLayoutNames lists as a.b again.
  return programFolder / kLayoutsFolder / (name + ".dat");
}

std::vector<std::string> ListedLayoutNames(const std::filesystem::path& programFolder) {
  std::vector<std::string> names;
  for (const std::string& file : common::ListFilesSorted(programFolder / kLayoutsFolder)) {
    std::filesystem::path p(file);
    if (common::EqualsIgnoringCase(p.extension().string(), ".dat")) names.push_back(p.stem().string());
  }
  return names;
}

bool LayoutFileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // With ec passed in, a missing file gives false instead of an exception.
  return std::filesystem::equivalent(a, b, ec);
}

void TakeLayout(LayoutDocument& doc, const PictureHooks& pictures, LayoutFileContents&& file) {
  pictures.Empty();
  // Slots above ItemCount are filled too, because the whole array moves into the document.
  FillImageSlots(file.Items, 1, file.Items.size() - 1, pictures);
  doc.Items = std::move(file.Items);
  doc.ItemCount = file.ItemCount;
  doc.Dirty = file.Dirty;
  ++doc.Replacements;
}

common::Result<int32_t> AppendItems(LayoutDocument& doc, EditorSettings& settings, const PictureHooks& pictures,
                                    LayoutFileContents&& file, bool offset) {
  const auto count = static_cast<std::size_t>(file.ItemCount);
  if (offset) {
    // Each copy moves one grid cell left and down in its own units, all or none, before the picture
    // cache learns of the file.
    for (std::size_t slot = 1; slot <= count; ++slot) {
      // Items can differ in ScaleFactor, so the cell is converted for each one. y grows downwards,
      // hence -cell and then +cell.
      const int64_t cell = ToItemUnits(settings.PPC, file.Items[slot].ScaleFactor, settings.SF);
      const std::optional<LayoutItem> moved = MovedItem(file.Items[slot], -cell, cell);
      if (!moved) {
        return common::Fail("Paste: item " + std::to_string(slot) +
                            " would leave the coordinate range one cell away, so nothing was pasted");
      }
      file.Items[slot] = *moved;
    }
  }
  // Only the file's live items are taken; its undo stack is left behind.
  FillImageSlots(file.Items, 1, count, pictures);
  // The undo stack lies above the live items, so it must go before the copies are pushed, or they
  // would not follow directly after ItemCount.
  DiscardUndoStack(doc);
  UnselectAll(doc);
  doc.Items.reserve(doc.Items.size() + count);
  for (std::size_t slot = 1; slot <= count; ++slot) {
    LayoutItem copy = file.Items[slot];
    copy.Selected = 1;
    doc.Items.push_back(copy);
  }
  settings.DrawMode = 0;
  doc.ItemCount += file.ItemCount;
  return file.ItemCount;
}

common::Status StoreLayout(LayoutDocument& doc, const std::filesystem::path& path, bool clearDirty) {
  // The own file is recognised before the write too: replacing it may change what the name resolves to.
  const bool ownFile = SameFile(path, doc.FileName);
  common::Result<common::FileStamp> written = WriteLayoutFile(path, doc);
  if (!written) return common::Fail(written.Reason());
  // The second test catches a first save: while no file exists under FileName, the test before the
  // write is false.
  if (ownFile || SameFile(path, doc.FileName)) doc.FileNameStamp = *written;
  if (clearDirty) {
    doc.Dirty = 0;
    ++doc.Saves;
  }
  return {};
}

common::Result<int32_t> WriteClipboard(const LayoutDocument& doc) {
  // Slot 0 is a blank placeholder, so the copies start at slot 1 and count is the size less one.
  std::vector<LayoutItem> copies(1);
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    if (doc.Items[i].Selected != 1) continue;
    LayoutItem copy = doc.Items[i];
    // Without this, pasted copies would carry the group of the items they were taken from.
    common::SetFieldText(copy.Group, "");
    copies.push_back(copy);
  }
  const auto count = static_cast<int32_t>(copies.size() - 1);
  if (count == 0) {
    std::error_code ignored;
    std::filesystem::remove(kClipboardFile, ignored);
    return 0;
  }
  std::string error;
  if (!common::WriteFileAtomically(kClipboardFile, EncodeLayoutFile(copies, count, 0), error)) {
    return common::Fail(error);
  }
  return count;
}

common::Status WriteSession(const LayoutDocument& doc) {
  common::Result<common::FileStamp> written = WriteLayoutFile(kSessionFile, doc);
  if (!written) return common::Fail(written.Reason());
  return {};
}

Refresh StartUntitledLayout(LayoutDocument& doc, const PictureHooks& pictures,
                            const std::filesystem::path& programFolder) {
  // The stamp is taken from doc.FileName, so the name must be set first.
  doc.FileName = UntitledLayoutPath(programFolder);
  doc.FileNameStamp = common::CurrentStamp(doc.FileName);
  Clear(doc);
  pictures.Empty();
  doc.Dirty = 0;
  ++doc.Replacements;
  return kRefreshView | kRefreshCaption;
}

}  // namespace editor
