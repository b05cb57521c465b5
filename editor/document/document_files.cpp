#include "editor/document/document_files.h"

#include <system_error>

#include "common/atomic_file.h"
#include "common/file_stamp.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/text_field.h"
#include "editor/document/item_commands.h"
#include "editor/document/item_moves.h"
#include "editor/document/layout_file.h"
#include "editor/document/open_layouts.h"

namespace editor {
namespace {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

constexpr Refresh kRefreshView = kRefreshList | kRefreshCanvas;

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void RemoveFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

void ReportRefusedFile(EditorPort& port, const std::string& error, const std::string& caption = "Open Layout",
                       const std::string& lead = "The file was not opened.") {
  port.ShowMessage(caption, lead + "\n\n" + error, MessageButtons::Ok, MessageIcon::Warning);
}

void ReportFailedSave(EditorPort& port, const std::string& error) {
  port.ShowMessage("Save Layout", "The layout could not be saved.\n\n" + error, MessageButtons::Ok,
                   MessageIcon::Error);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

enum class OverwriteAnswer { Overwrite, SaveAs, Cancel };

OverwriteAnswer AskOverwrite(EditorPort& port, const std::string& text) {
  switch (port.ShowChoice("Save Layout", text, {"Yes", "Save As", "Cancel"}, MessageIcon::Warning)) {
    case 0: return OverwriteAnswer::Overwrite;
    case 1: return OverwriteAnswer::SaveAs;
    default: return OverwriteAnswer::Cancel;
  }
}

std::string ChangedOnDiskText(const std::string& file) {
  return file + " was changed by another program since it was opened. Overwrite it?";
}

std::string OpenElsewhereText(const std::string& file) {
  return file + " is open in another Roomvale. Overwrite it?";
}

void FillImageSlots(std::vector<LayoutItem>& items, std::size_t first, std::size_t last,
                    const PictureHooks& pictures) {
  for (std::size_t slot = first; slot <= last && slot < items.size(); ++slot) {
    items[slot].ImagePos = pictures.Slot(common::FieldText(items[slot].Image));
  }
}

common::FileDialogRequest OpenDialog(const LayoutDocument& doc, const std::filesystem::path& programFolder,
                                     const std::string& title) {
  common::FileDialogRequest request;
  request.Title = title;
  const std::filesystem::path current(doc.FileName);
  request.Folder = FileExists(current) ? current.parent_path().string() : programFolder.string();
  request.FileName = doc.FileName;
  request.Filter = "Roomvale Layout (*.dat)";
  return request;
}

common::FileDialogRequest SaveDialog(const std::filesystem::path& programFolder, const std::string& fileName) {
  common::FileDialogRequest request;
  request.Folder = (programFolder / kLayoutsFolder).string();
  request.FileName = fileName;
  request.Filter = "Roomvale Layout Files (*.dat)";
  request.DefaultSuffix = "dat";
  return request;
}

// Opens path as the current layout, after the question about unsaved changes was answered.
Refresh OpenAsCurrent(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                      const std::filesystem::path& path, Refresh refresh) {
  common::FileStamp stamp;
  if (!LoadLayout(doc, port, pictures, path, refresh, &stamp)) return refresh;
  doc.FileName = path.string();
  doc.FileNameStamp = stamp;
  doc.Dirty = 0;
  return refresh | kRefreshView | kRefreshCaption;
}

// Writes the whole layout to path; written receives the stamp of what was written. A failed write is
// reported.
bool WriteReported(const LayoutDocument& doc, EditorPort& port, const std::filesystem::path& path,
                   common::FileStamp& written) {
  std::string error;
  if (WriteLayoutFile(path, doc, error, &written)) return true;
  ReportFailedSave(port, error);
  return false;
}

// The save dialog, starting at initial, until it gives a file that may be written: one that another
// editor has open, or the document's own file changed by another program, is written only after Yes
// to the question; Save As shows the dialog again. Nothing on Cancel.
std::optional<std::string> ChooseSaveTarget(const LayoutDocument& doc, EditorPort& port,
                                            const std::filesystem::path& programFolder, std::string initial) {
  for (;;) {
    std::optional<std::string> chosen = port.SaveFileDialog(SaveDialog(programFolder, initial));
    if (!chosen || chosen->empty()) return std::nullopt;
    std::string question;
    if (SameFile(*chosen, doc.FileName)) {
      if (!common::StillAsStamped(doc.FileName, doc.FileNameStamp)) question = ChangedOnDiskText(*chosen);
    } else if (LayoutOpenInAnotherEditor(programFolder, *chosen)) {
      question = OpenElsewhereText(*chosen);
    }
    if (question.empty()) return chosen;
    switch (AskOverwrite(port, question)) {
      case OverwriteAnswer::Overwrite: return chosen;
      case OverwriteAnswer::SaveAs: initial = *chosen; break;
      case OverwriteAnswer::Cancel: return std::nullopt;
    }
  }
}

// Save As: the layout under a chosen name, which becomes FileName once it is stored.
bool SaveUnderChosenName(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder,
                         Refresh& refresh) {
  std::optional<std::string> chosen = ChooseSaveTarget(doc, port, programFolder, doc.FileName);
  common::FileStamp written;
  if (!chosen || !WriteReported(doc, port, *chosen, written)) return false;
  doc.FileName = *chosen;
  doc.FileNameStamp = written;
  doc.Dirty = 0;
  refresh |= kRefreshCaption;
  return true;
}

Refresh ImportAndMark(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures,
                      const std::filesystem::path& path) {
  Refresh refresh = kRefreshNone;
  const int32_t before = doc.ItemCount;
  if (!AppendLayout(doc, settings, port, pictures, path, false, refresh)) return refresh;
  doc.Dirty = 1;
  port.SetStatusText(1, std::to_string(doc.ItemCount - before) + " items imported");
  return refresh | kRefreshView | kRefreshCaption;
}

// The second half of Load layout, once the file is read and accepted.
void TakeLayoutFile(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures, const std::string& caption,
                    const std::filesystem::path& path, LayoutFileContents&& file, Refresh& refresh) {
  if (file.DroppedUndoItems > 0) {
    const bool one = file.DroppedUndoItems == 1;
    port.ShowMessage(caption,
                     path.string() + ": " + std::to_string(file.DroppedUndoItems) +
                         (one ? " removed item of the undo stack was damaged and was dropped."
                              : " removed items of the undo stack were damaged and were dropped.") +
                         " The layout's items are all there.",
                     MessageButtons::Ok, MessageIcon::Warning);
  }
  pictures.Empty();
  FillImageSlots(file.Items, 1, file.Items.size() - 1, pictures);
  doc.Items = std::move(file.Items);
  doc.ItemCount = file.ItemCount;
  doc.Dirty = file.Dirty;
  refresh |= kRefreshCaption;
}

}  // namespace

std::string CaptionText(const LayoutDocument& doc) {
  return std::string("Roomvale ") + kProgramVersion + std::string(10, ' ') + doc.FileName;
}

std::string UntitledLayoutPath(const std::filesystem::path& programFolder) {
  return (programFolder / kLayoutsFolder / "untitled.dat").string();
}

std::filesystem::path ListedLayoutPath(const std::filesystem::path& programFolder, const std::string& name) {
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

bool LoadLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                const std::filesystem::path& path, Refresh& refresh, common::FileStamp* stamp) {
  LayoutFileContents file;
  std::string error;
  if (!ReadLayoutFile(path, file, error)) {
    ReportRefusedFile(port, error);
    return false;
  }
  if (stamp != nullptr) *stamp = file.Stamp;
  TakeLayoutFile(doc, port, pictures, "Open Layout", path, std::move(file), refresh);
  return true;
}

bool AppendLayout(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures,
                  const std::filesystem::path& path, bool offset, Refresh& refresh) {
  LayoutFileContents file;
  std::string error;
  if (!ReadLayoutFile(path, file, error)) {
    // The offset marks a paste of the clipboard file; without it the file is imported.
    if (offset) {
      ReportRefusedFile(port, error, "Paste", "The items of the clipboard were not pasted.");
    } else {
      ReportRefusedFile(port, error, "Import Layout", "The file was not imported.");
    }
    return false;
  }
  const auto count = static_cast<std::size_t>(file.ItemCount);
  if (offset) {
    // Each copy moves one grid cell left and down in its own units; when one would leave the 32-bit
    // range nothing is added (a beep), before the picture cache learns of the file.
    for (std::size_t slot = 1; slot <= count; ++slot) {
      const int64_t cell = ToItemUnits(settings.PPC, file.Items[slot].ScaleFactor, settings.SF);
      const std::optional<LayoutItem> moved = MovedItem(file.Items[slot], -cell, cell);
      if (!moved) {
        port.Beep();
        return false;
      }
      file.Items[slot] = *moved;
    }
  }
  // Only the file's live items are taken; its undo stack is left behind.
  FillImageSlots(file.Items, 1, count, pictures);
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
  refresh |= kRefreshMenus | kRefreshCaption;
  return true;
}

bool WriteLayout(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& path, bool clearDirty,
                 Refresh& refresh) {
  // A write to the document's own file (by whatever name) keeps its stamp, so the next save does not
  // take this write for another program's.
  const bool ownFile = SameFile(path, doc.FileName);
  common::FileStamp written;
  if (!WriteReported(doc, port, path, written)) return false;
  if (ownFile || SameFile(path, doc.FileName)) doc.FileNameStamp = written;
  if (clearDirty) {
    doc.Dirty = 0;
    refresh |= kRefreshCaption;
  }
  return true;
}

bool SaveToFileName(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder,
                    Refresh& refresh) {
  if (!common::StillAsStamped(doc.FileName, doc.FileNameStamp)) {
    switch (AskOverwrite(port, ChangedOnDiskText(doc.FileName))) {
      case OverwriteAnswer::Overwrite: break;
      case OverwriteAnswer::SaveAs: return SaveUnderChosenName(doc, port, programFolder, refresh);
      case OverwriteAnswer::Cancel: return false;
    }
  }
  return WriteLayout(doc, port, doc.FileName, true, refresh);
}

bool ResolveUnsavedChanges(LayoutDocument& doc, EditorPort& port, const std::string& caption,
                           const std::string& text, const std::filesystem::path& programFolder, Refresh& refresh) {
  if (doc.Dirty != 1) return true;
  switch (port.ShowMessage(caption, text, MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case MessageAnswer::Yes:
      return SaveToFileName(doc, port, programFolder, refresh);
    case MessageAnswer::No:
      // The caller clears Dirty once it has replaced the layout; until then the changes are still
      // there, unsaved (a cancelled dialog or a refused file keeps them).
      return true;
    default:
      return false;
  }
}

Refresh StartUntitledLayout(LayoutDocument& doc, const PictureHooks& pictures,
                            const std::filesystem::path& programFolder) {
  doc.FileName = UntitledLayoutPath(programFolder);
  doc.FileNameStamp = common::CurrentStamp(doc.FileName);
  Clear(doc);
  pictures.Empty();
  doc.Dirty = 0;
  return kRefreshView | kRefreshCaption;
}

Refresh NewLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                  const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, "New Layout", "File has changed. Save changes before creating new layout?",
                             programFolder, refresh)) {
    return refresh;
  }
  refresh |= StartUntitledLayout(doc, pictures, programFolder);
  port.SetStatusText(0, "New file created!");
  return refresh;
}

Refresh OpenLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                   const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, "Open Layout", "File has changed. Save changes before opening new file?",
                             programFolder, refresh)) {
    return refresh;
  }
  std::optional<std::string> chosen = port.OpenFileDialog(OpenDialog(doc, programFolder, "Open"));
  if (!chosen || chosen->empty()) return refresh;
  return OpenAsCurrent(doc, port, pictures, *chosen, refresh);
}

Refresh OpenListedLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                         const std::filesystem::path& programFolder, const std::string& name) {
  const std::filesystem::path path = ListedLayoutPath(programFolder, name);
  if (!FileExists(path)) return kRefreshNone;
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, "Open Layout", "File has changed. Save changes before opening new file?",
                             programFolder, refresh)) {
    return refresh;
  }
  return OpenAsCurrent(doc, port, pictures, path, refresh);
}

Refresh OpenLayoutFile(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                       const std::filesystem::path& programFolder, const std::filesystem::path& path) {
  LayoutFileContents file;
  std::string error;
  if (!ReadLayoutFile(path, file, error)) {
    ReportRefusedFile(port, error);
    return kRefreshNone;
  }
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, "Open Layout", "File has changed. Save changes before opening new file?",
                             programFolder, refresh)) {
    return refresh;
  }
  return OpenAsCurrent(doc, port, pictures, path, refresh);
}

Refresh ImportLayout(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures,
                     const std::filesystem::path& programFolder) {
  std::optional<std::string> chosen = port.OpenFileDialog(OpenDialog(doc, programFolder, "Import"));
  if (!chosen || chosen->empty()) return kRefreshNone;
  return ImportAndMark(doc, settings, port, pictures, *chosen);
}

Refresh ImportListedLayout(LayoutDocument& doc, EditorSettings& settings, EditorPort& port,
                           const PictureHooks& pictures, const std::filesystem::path& programFolder,
                           const std::string& name) {
  const std::filesystem::path path = ListedLayoutPath(programFolder, name);
  if (!FileExists(path)) return kRefreshNone;
  return ImportAndMark(doc, settings, port, pictures, path);
}

Refresh SaveLayout(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  if (SaveToFileName(doc, port, programFolder, refresh)) port.SetStatusText(1, "Layout saved as:  " + doc.FileName);
  return refresh;
}

Refresh SaveLayoutAs(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  // FileName changes only once the layout is stored under the new name.
  if (SaveUnderChosenName(doc, port, programFolder, refresh)) port.SetStatusText(1, "Layout saved as:  " + doc.FileName);
  return refresh;
}

Refresh SaveSelectedItemsAs(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder) {
  std::optional<std::string> chosen = ChooseSaveTarget(doc, port, programFolder, doc.SelectedFileName);
  if (!chosen) return kRefreshNone;
  Refresh refresh = kRefreshNone;
  if (WriteLayout(doc, port, *chosen, false, refresh)) doc.SelectedFileName = *chosen;
  return refresh;
}

bool CopyItems(const LayoutDocument& doc, EditorPort& port) {
  std::vector<LayoutItem> copies(1);
  for (int32_t i = 1; i <= doc.ItemCount; ++i) {
    if (doc.Items[i].Selected != 1) continue;
    LayoutItem copy = doc.Items[i];
    common::SetFieldText(copy.Group, "");
    copies.push_back(copy);
  }
  if (copies.size() == 1) {
    RemoveFile(kClipboardFile);
    port.Beep();
    return false;
  }
  std::string error;
  const auto count = static_cast<int32_t>(copies.size() - 1);
  if (!common::WriteFileAtomically(kClipboardFile, EncodeLayoutFile(copies, count, 0), error)) {
    port.ShowMessage("Copy", "The selected items could not be copied.\n\n" + error, MessageButtons::Ok,
                     MessageIcon::Error);
    return false;
  }
  return true;
}

Refresh CutItems(LayoutDocument& doc, EditorPort& port) {
  if (!CopyItems(doc, port)) return kRefreshNone;
  // Something was selected, or there would be nothing to copy: the delete cannot be refused.
  const common::Result<Refresh> deleted = DeleteSelected(doc);
  return deleted ? *deleted : kRefreshNone;
}

Refresh PasteItems(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures) {
  if (!FileExists(kClipboardFile)) {
    port.Beep();
    return kRefreshNone;
  }
  Refresh refresh = kRefreshNone;
  if (!AppendLayout(doc, settings, port, pictures, kClipboardFile, true, refresh)) return refresh;
  doc.Dirty = 1;
  return refresh | kRefreshView | kRefreshCaption;
}

bool SaveSession(LayoutDocument& doc, EditorPort& port) {
  Refresh ignored = kRefreshNone;
  return WriteLayout(doc, port, kSessionFile, false, ignored);
}

bool RestoreSession(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures, Refresh& refresh) {
  if (!FileExists(kSessionFile)) return false;
  LayoutFileContents file;
  std::string error;
  if (!ReadLayoutFile(kSessionFile, file, error)) {
    // Kept aside, not overwritten by the next session save: the refused file may hold the only copy
    // of the last session's work.
    std::error_code ec;
    std::filesystem::rename(kSessionFile, kRefusedSessionFile, ec);
    const std::string kept = ec ? std::string() : std::string("\n\nIt is kept as ") + kRefusedSessionFile + ".";
    port.ShowMessage("Restore Session", "The last session was not restored.\n\n" + error + kept,
                     MessageButtons::Ok, MessageIcon::Warning);
    return false;
  }
  TakeLayoutFile(doc, port, pictures, "Restore Session", kSessionFile, std::move(file), refresh);
  doc.FileNameStamp = common::CurrentStamp(doc.FileName);
  refresh |= kRefreshView;
  return true;
}

}  // namespace editor
