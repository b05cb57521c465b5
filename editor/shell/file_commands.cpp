/*
 * Carries out the editor's file commands, from new, open, import and save to the clipboard and the
 * session. They work on one LayoutDocument, put questions and messages to the user through
 * EditorPort, and collect in Refresh flags what has to be redrawn. Opening replaces the layout
 * only after unsaved changes are settled and the file has been read. FileName and FileNameStamp
 * belong together: a save compares the stamp with the disk to notice that another program changed
 * the file. Saving over such a file needs the user's consent.
 */
#include "editor/shell/file_commands.h"

#include <system_error>

#include "common/file_stamp.h"
#include "common/ui_text.h"
#include "editor/document/item_commands.h"
#include "editor/document/layout_file.h"
#include "editor/document/open_layouts.h"

namespace editor {
namespace {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using common::UiText;

constexpr Refresh kRefreshView = kRefreshList | kRefreshCanvas;

// The defaults fit a plain open; import and paste pass their own texts. lead goes through
// Translated here, so callers pass it as UiText::tr gives it, while error is shown as it comes.
void ReportRefusedFile(EditorPort& port, const std::string& error,
                       const std::string& caption = UiText::tr("Open Layout"),
                       const std::string& lead = UiText::tr("The file was not opened.")) {
  port.ShowMessage(caption, port.Translated(lead) + "\n\n" + error, MessageButtons::Ok, MessageIcon::Warning);
}

void ReportFailedSave(EditorPort& port, const std::string& error) {
  port.ShowMessage(UiText::tr("Save Layout"),
                   port.Translated(UiText::tr("The layout could not be saved.")) + "\n\n" + error, MessageButtons::Ok,
                   MessageIcon::Error);
}

enum class OverwriteAnswer { Overwrite, SaveAs, Cancel };

// The case numbers are positions in the button list, so the two must be reordered together. A
// result other than 0 or 1 counts as Cancel, so nothing is overwritten without a clear answer.
OverwriteAnswer AskOverwrite(EditorPort& port, const std::string& text) {
  switch (port.ShowChoice(UiText::tr("Save Layout"), text,
                          {UiText::tr("Yes"), UiText::tr("Save As"), UiText::tr("Cancel")}, MessageIcon::Warning)) {
    case 0: return OverwriteAnswer::Overwrite;
    case 1: return OverwriteAnswer::SaveAs;
    default: return OverwriteAnswer::Cancel;
  }
}

std::string ChangedOnDiskText(EditorPort& port, const std::string& file) {
  return common::FillIn(
      port.Translated(UiText::tr("%1 was changed by another program since it was opened. Overwrite it?")), {file});
}

std::string OpenElsewhereText(EditorPort& port, const std::string& file) {
  return common::FillIn(port.Translated(UiText::tr("%1 is open in another Roomvale. Overwrite it?")), {file});
}

common::FileDialogRequest OpenDialog(const LayoutDocument& doc, const std::filesystem::path& programFolder,
                                     const std::string& title) {
  common::FileDialogRequest request;
  request.Title = title;
  const std::filesystem::path current(doc.FileName);
  // The dialog starts beside the current file as long as that file exists; otherwise, as with a
  // deleted file, it starts in the program folder.
  request.Folder = LayoutFileExists(current) ? current.parent_path().string() : programFolder.string();
  request.FileName = doc.FileName;
  request.Filter = UiText::tr("Roomvale Layout (*.dat)");
  return request;
}

common::FileDialogRequest SaveDialog(const std::filesystem::path& programFolder, const std::string& fileName) {
  common::FileDialogRequest request;
  // The layouts folder is proposed even when fileName holds a full path to somewhere else.
  request.Folder = (programFolder / kLayoutsFolder).string();
  request.FileName = fileName;
  request.Filter = UiText::tr("Roomvale Layout Files (*.dat)");
  request.DefaultSuffix = "dat";
  return request;
}

// Opens path as the current layout, after the question about unsaved changes was answered.
Refresh OpenAsCurrent(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                      const std::filesystem::path& path, Refresh refresh) {
  common::FileStamp stamp;
  // On a refused file the name, stamp and Dirty stay as they were. refresh is still returned,
  // because it may carry the flags of a save made just before.
  if (!LoadLayout(doc, port, pictures, path, refresh, &stamp)) return refresh;
  doc.FileName = path.string();
  // This stamp came with the contents that were read. Stamping the disk afresh here could hide a
  // change made since the read from the next save.
  doc.FileNameStamp = stamp;
  doc.Dirty = 0;
  return refresh | kRefreshView | kRefreshCaption;
}

// Writes the whole layout to path; written receives the stamp of what was written. A failed write is
// reported.
bool WriteReported(const LayoutDocument& doc, EditorPort& port, const std::filesystem::path& path,
                   common::FileStamp& written) {
  common::Result<common::FileStamp> stored = WriteLayoutFile(path, doc);
  if (!stored) {
    ReportFailedSave(port, stored.Reason());
    return false;
  }
  // Reached only after a successful write, so a caller must not use written when the result is
  // false.
  written = *stored;
  return true;
}

// The save dialog, starting at initial, until it gives a file that may be written: one that another
// editor has open, or the document's own file changed by another program, is written only after Yes
// to the question; Save As shows the dialog again. Nothing on Cancel.
std::optional<std::string> ChooseSaveTarget(const LayoutDocument& doc, EditorPort& port,
                                            const std::filesystem::path& programFolder, std::string initial) {
  // Each round shows the dialog once and asks at most one question. Without a question, or after
  // Yes, the chosen name is returned; nothing is written here.
  for (;;) {
    std::optional<std::string> chosen = port.SaveFileDialog(SaveDialog(programFolder, initial));
    // An empty name is treated like a cancelled dialog.
    if (!chosen || chosen->empty()) return std::nullopt;
    std::string question;
    // The document's own file is judged by its stamp alone. The check for another editor applies
    // to other files only, so the two questions never follow each other for one choice.
    if (SameFile(*chosen, doc.FileName)) {
      if (!common::StillAsStamped(doc.FileName, doc.FileNameStamp)) question = ChangedOnDiskText(port, *chosen);
    } else if (LayoutOpenInAnotherEditor(programFolder, *chosen)) {
      question = OpenElsewhereText(port, *chosen);
    }
    if (question.empty()) return chosen;
    switch (AskOverwrite(port, question)) {
      case OverwriteAnswer::Overwrite: return chosen;
      // The next dialog starts at the name just declined, so the user can alter it instead of
      // typing it again.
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
  // Both a cancelled dialog and a failed write leave before the document is touched, so it keeps
  // its old name and its unsaved state.
  if (!chosen || !WriteReported(doc, port, *chosen, written)) return false;
  // This way of saving does not go through StoreLayout, so the name, stamp, Dirty and Saves are
  // brought up to date here, and only after the file is written.
  doc.FileName = *chosen;
  doc.FileNameStamp = written;
  doc.Dirty = 0;
  ++doc.Saves;
  refresh |= kRefreshCaption;
  return true;
}

// The items are added to the current layout, whose FileName and stamp stay. The result differs
// from the file on disk, hence Dirty is set and the next save writes it under the old name.
Refresh ImportAndMark(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures,
                      const std::filesystem::path& path) {
  common::Result<LayoutFileContents> file = ReadLayoutFile(path);
  if (!file) {
    ReportRefusedFile(port, file.Reason(), UiText::tr("Import Layout"), UiText::tr("The file was not imported."));
    return kRefreshNone;
  }
  // Without the offset nothing moves, so the items always go in.
  const common::Result<int32_t> added = AppendItems(doc, settings, pictures, std::move(*file), false);
  if (!added) return kRefreshNone;
  doc.Dirty = 1;
  // One and many are separate texts, so that a translation can word them differently: 1 gives "1
  // item imported", while 0 and 5 take the plural.
  port.SetStatusText(
      1, common::FillIn(port.Translated(*added == 1 ? UiText::tr("%1 item imported") : UiText::tr("%1 items imported")),
                        {std::to_string(*added)}));
  return kRefreshMenus | kRefreshView | kRefreshCaption;
}

// The second half of Load layout, once the file is read and accepted; damaged items of its undo stack
// that were left out are reported.
void TakeLayoutFile(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures, const std::string& caption,
                    const std::filesystem::path& path, LayoutFileContents&& file, Refresh& refresh) {
  // Reported while file still holds its count, before it is moved into the document. The message
  // does not stop the load, since only undo items are lost.
  if (file.DroppedUndoItems > 0) {
    const bool one = file.DroppedUndoItems == 1;
    port.ShowMessage(caption,
                     common::FillIn(port.Translated(one ? UiText::tr("%1: %2 removed item of the undo stack was "
                                                                     "damaged and was dropped. The layout's items "
                                                                     "are all there.")
                                                        : UiText::tr("%1: %2 removed items of the undo stack were "
                                                                     "damaged and were dropped. The layout's items "
                                                                     "are all there.")),
                                    {path.string(), std::to_string(file.DroppedUndoItems)}),
                     MessageButtons::Ok, MessageIcon::Warning);
  }
  TakeLayout(doc, pictures, std::move(file));
  // Only the caption is flagged here; OpenAsCurrent and RestoreSession add the list and the canvas
  // themselves.
  refresh |= kRefreshCaption;
}

}  // namespace

// Returns false, with the reason already shown, when the file is refused; the document is then
// unchanged. After a success the caller settles the name, stamp and Dirty, as OpenAsCurrent does.
bool LoadLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures, const std::filesystem::path& path,
                Refresh& refresh, common::FileStamp* stamp, const std::string& caption) {
  common::Result<LayoutFileContents> file = ReadLayoutFile(path);
  if (!file) {
    ReportRefusedFile(port, file.Reason(), caption);
    return false;
  }
  // Copied before the contents are moved on. Callers without a use for the stamp pass null, and
  // after a refusal it is not written.
  if (stamp != nullptr) *stamp = file->Stamp;
  TakeLayoutFile(doc, port, pictures, caption, path, std::move(*file), refresh);
  return true;
}

// clearDirty is handed to StoreLayout and also decides whether the caption is refreshed:
// SaveToFileName passes true, SaveSelectedItemsAs false. A failure has already been shown when
// this returns false.
bool WriteLayout(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& path, bool clearDirty,
                 Refresh& refresh) {
  if (const common::Status stored = StoreLayout(doc, path, clearDirty); !stored) {
    ReportFailedSave(port, stored.Reason());
    return false;
  }
  if (clearDirty) refresh |= kRefreshCaption;
  return true;
}

// True means that the layout is stored, be it under FileName or under a name chosen on the way. A
// cancelled question or dialog and a failed write all give false.
bool SaveToFileName(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder,
                    Refresh& refresh) {
  if (!common::StillAsStamped(doc.FileName, doc.FileNameStamp)) {
    switch (AskOverwrite(port, ChangedOnDiskText(port, doc.FileName))) {
      case OverwriteAnswer::Overwrite: break;
      // Takes the place of the plain save: the changed file stays untouched unless the user picks
      // it again and confirms, and FileName may be another one afterwards.
      case OverwriteAnswer::SaveAs: return SaveUnderChosenName(doc, port, programFolder, refresh);
      case OverwriteAnswer::Cancel: return false;
    }
  }
  return WriteLayout(doc, port, doc.FileName, true, refresh);
}

// True means that the caller may go on and replace the layout. The question comes up only when
// Dirty is exactly 1.
bool ResolveUnsavedChanges(LayoutDocument& doc, EditorPort& port, const std::string& caption, const std::string& text,
                           const std::filesystem::path& programFolder, Refresh& refresh) {
  if (doc.Dirty != 1) return true;
  switch (port.ShowMessage(caption, text, MessageButtons::YesNoCancel, MessageIcon::Question)) {
    // A save that fails or is cancelled gives false and so stops the caller's command; otherwise
    // the changes the user wanted to keep would be lost.
    case MessageAnswer::Yes: return SaveToFileName(doc, port, programFolder, refresh);
    case MessageAnswer::No:
      // The caller clears Dirty once it has replaced the layout; until then the changes are still
      // there, unsaved (a cancelled dialog or a refused file keeps them).
      return true;
    default: return false;
  }
}

Refresh NewLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                  const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, UiText::tr("New Layout"),
                             UiText::tr("File has changed. Save changes before creating new layout?"), programFolder,
                             refresh)) {
    return refresh;
  }
  // The flags are added, not assigned, because saving in answer to the question may already have
  // set some.
  refresh |= StartUntitledLayout(doc, pictures, programFolder);
  port.SetStatusText(0, UiText::tr("New file created!"));
  return refresh;
}

Refresh OpenLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                   const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, UiText::tr("Open Layout"),
                             UiText::tr("File has changed. Save changes before opening new file?"), programFolder,
                             refresh)) {
    return refresh;
  }
  std::optional<std::string> chosen = port.OpenFileDialog(OpenDialog(doc, programFolder, UiText::tr("Open")));
  // After a Yes to the question the save is already done, so its caption refresh must be returned
  // even though no file is opened.
  if (!chosen || chosen->empty()) return refresh;
  return OpenAsCurrent(doc, port, pictures, *chosen, refresh);
}

Refresh OpenListedLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                         const std::filesystem::path& programFolder, const std::string& name) {
  const std::filesystem::path path = ListedLayoutPath(programFolder, name);
  // Checked before the question, so a list entry whose file is gone does nothing, and the user is
  // not asked to save for an open that cannot happen.
  if (!LayoutFileExists(path)) return kRefreshNone;
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, UiText::tr("Open Layout"),
                             UiText::tr("File has changed. Save changes before opening new file?"), programFolder,
                             refresh)) {
    return refresh;
  }
  return OpenAsCurrent(doc, port, pictures, path, refresh);
}

Refresh OpenLayoutFile(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                       const std::filesystem::path& programFolder, const std::filesystem::path& path) {
  // A trial read whose contents are thrown away: a damaged file is refused before the user is
  // asked about unsaved changes. OpenAsCurrent reads the file again, which matters when path is
  // the current file and the answer is Yes, as the save has then just rewritten it.
  if (common::Result<LayoutFileContents> file = ReadLayoutFile(path); !file) {
    ReportRefusedFile(port, file.Reason());
    return kRefreshNone;
  }
  Refresh refresh = kRefreshNone;
  if (!ResolveUnsavedChanges(doc, port, UiText::tr("Open Layout"),
                             UiText::tr("File has changed. Save changes before opening new file?"), programFolder,
                             refresh)) {
    return refresh;
  }
  return OpenAsCurrent(doc, port, pictures, path, refresh);
}

// There is no question about unsaved changes here, because importing adds to the layout and
// discards nothing.
Refresh ImportLayout(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures,
                     const std::filesystem::path& programFolder) {
  std::optional<std::string> chosen = port.OpenFileDialog(OpenDialog(doc, programFolder, UiText::tr("Import")));
  if (!chosen || chosen->empty()) return kRefreshNone;
  return ImportAndMark(doc, settings, port, pictures, *chosen);
}

Refresh ImportListedLayout(LayoutDocument& doc, EditorSettings& settings, EditorPort& port,
                           const PictureHooks& pictures, const std::filesystem::path& programFolder,
                           const std::string& name) {
  const std::filesystem::path path = ListedLayoutPath(programFolder, name);
  if (!LayoutFileExists(path)) return kRefreshNone;
  return ImportAndMark(doc, settings, port, pictures, path);
}

Refresh SaveLayout(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  // The status text reads FileName after the save, so it names the right file even if the user
  // switched to Save As when asked about overwriting.
  if (SaveToFileName(doc, port, programFolder, refresh))
    port.SetStatusText(1, common::FillIn(port.Translated(UiText::tr("Layout saved as:  %1")), {doc.FileName}));
  return refresh;
}

Refresh SaveLayoutAs(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder) {
  Refresh refresh = kRefreshNone;
  // FileName changes only once the layout is stored under the new name.
  if (SaveUnderChosenName(doc, port, programFolder, refresh))
    port.SetStatusText(1, common::FillIn(port.Translated(UiText::tr("Layout saved as:  %1")), {doc.FileName}));
  return refresh;
}

Refresh SaveSelectedItemsAs(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder) {
  // The selection has a remembered name of its own, so the dialog starts there and the layout's
  // FileName is left alone.
  std::optional<std::string> chosen = ChooseSaveTarget(doc, port, programFolder, doc.SelectedFileName);
  if (!chosen) return kRefreshNone;
  Refresh refresh = kRefreshNone;
  // Remembered only after a successful write, so a failed attempt does not change what the next
  // dialog proposes.
  if (WriteLayout(doc, port, *chosen, false, refresh)) doc.SelectedFileName = *chosen;
  return refresh;
}

// True only if at least one item reached the clipboard file, which CutItems relies on before it
// deletes. An empty selection just beeps; a failed write gets a message.
bool CopyItems(const LayoutDocument& doc, EditorPort& port) {
  const common::Result<int32_t> copied = WriteClipboard(doc);
  if (!copied) {
    port.ShowMessage(UiText::tr("Copy"),
                     port.Translated(UiText::tr("The selected items could not be copied.")) + "\n\n" + copied.Reason(),
                     MessageButtons::Ok, MessageIcon::Error);
    return false;
  }
  if (*copied == 0) port.Beep();
  return *copied > 0;
}

Refresh CutItems(LayoutDocument& doc, EditorPort& port) {
  // Copying comes first: if it fails, the items must stay, since the clipboard would not hold
  // them.
  if (!CopyItems(doc, port)) return kRefreshNone;
  // Something was selected, or there would be nothing to copy: the delete cannot be refused.
  const common::Result<Refresh> deleted = DeleteSelected(doc);
  return deleted ? *deleted : kRefreshNone;
}

Refresh PasteItems(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures) {
  // No clipboard file means there is nothing to paste, which is worth only a beep. A file that
  // exists but cannot be read is reported with its reason further down.
  if (!LayoutFileExists(kClipboardFile)) {
    port.Beep();
    return kRefreshNone;
  }
  common::Result<LayoutFileContents> file = ReadLayoutFile(kClipboardFile);
  if (!file) {
    ReportRefusedFile(port, file.Reason(), UiText::tr("Paste"),
                      UiText::tr("The items of the clipboard were not pasted."));
    return kRefreshNone;
  }
  // The last argument turns the offset on, unlike in an import, so the items may be refused. Paste
  // then beeps and leaves Dirty as it was.
  if (!AppendItems(doc, settings, pictures, std::move(*file), true)) {
    port.Beep();
    return kRefreshNone;
  }
  doc.Dirty = 1;
  return kRefreshMenus | kRefreshView | kRefreshCaption;
}

bool SaveSession(LayoutDocument& doc, EditorPort& port) {
  if (const common::Status written = WriteSession(doc); !written) {
    ReportFailedSave(port, written.Reason());
    return false;
  }
  return true;
}

// False means that the caller has no restored layout to show: either there was no session file,
// which passes silently, or it was refused, which is reported.
bool RestoreSession(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures, Refresh& refresh) {
  if (!LayoutFileExists(kSessionFile)) return false;
  common::Result<LayoutFileContents> file = ReadLayoutFile(kSessionFile);
  if (!file) {
    // Kept aside, not overwritten by the next session save: the refused file may hold the only copy
    // of the last session's work.
    std::error_code ec;
    // This overload reports through ec instead of throwing. The message promises a kept copy only
    // if the rename worked; a refused session kept earlier is replaced.
    std::filesystem::rename(kSessionFile, kRefusedSessionFile, ec);
    const std::string kept =
        ec ? std::string()
           : "\n\n" + common::FillIn(port.Translated(UiText::tr("It is kept as %1.")), {kRefusedSessionFile});
    port.ShowMessage(UiText::tr("Restore Session"),
                     port.Translated(UiText::tr("The last session was not restored.")) + "\n\n" + file.Reason() + kept,
                     MessageButtons::Ok, MessageIcon::Warning);
    return false;
  }
  TakeLayoutFile(doc, port, pictures, UiText::tr("Restore Session"), kSessionFile, std::move(*file), refresh);
  // Must follow TakeLayoutFile, since the file stamped is the one doc.FileName names after the
  // restore, not the session file. Later saves therefore ask only about changes made from this
  // moment on. Dirty is not cleared here, unlike after an open.
  doc.FileNameStamp = common::CurrentStamp(doc.FileName);
  refresh |= kRefreshView;
  return true;
}

}  // namespace editor
