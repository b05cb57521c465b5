#pragma once
// The editor's file commands: New, Open, open from list, Import, import from list, Save, Save As,
// Save Selected Items As, Copy, Cut and Paste through the clipboard file, and the session file. Each
// asks its questions, shows its dialogs, messages and status texts, beeps where the command refuses,
// and returns the refreshes the dispatcher must carry out; the file work itself is the document's
// (editor/document/document_files).
//
// Saves replace files atomically. A failed save is reported in a message box naming the file and the
// reason, and leaves Dirty, FileName and the caption as they were. A damaged file is refused with a
// message and leaves the document exactly as it was.
//
// A layout is never overwritten silently after another program (another editor on the same folder)
// changed it: every save to FileName first checks the file is still as this document opened or last
// saved it, and asks "Overwrite it?" (Yes / Save As / Cancel) when it is not; Save As and Save
// Selected Items As ask the same way before they overwrite a layout another editor has open.

#include <filesystem>
#include <string>

#include "editor/document/document_files.h"
#include "editor/document/editor_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"
#include "editor/document/picture_hooks.h"

namespace editor {

// Load layout: reads path and takes it as the document (TakeLayout); stamp, when given, receives the
// stamp of what was read. A file that cannot be read or is damaged is refused with a message under
// caption (false) and the document is left as it was; damaged items of its undo stack are left out,
// and a message says how many.
bool LoadLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures, const std::filesystem::path& path,
                Refresh& refresh, common::FileStamp* stamp = nullptr, const std::string& caption = "Open Layout");

// Write layout: writes slots 0..U to path; with clearDirty, a successful write sets Dirty = 0. A failed
// write shows a message and returns false with the document unchanged.
bool WriteLayout(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& path, bool clearDirty,
                 Refresh& refresh);

// Saves the layout to FileName with Dirty cleared, as Save does. When the file was changed by another
// program since it was opened or last saved, asks first: Yes overwrites it, Save As saves under a
// name chosen in the save dialog instead, Cancel saves nothing. Returns true once the layout is
// stored; false after Cancel or a failed write (reported), with the document unchanged.
bool SaveToFileName(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder,
                    Refresh& refresh);

// Asks whether to save unsaved changes before they would be lost (nothing is asked when Dirty is 0).
// Yes saves to FileName (SaveToFileName), No goes on with Dirty kept (the caller clears it once the
// layout is replaced). Returns false, meaning "stop", on Cancel or when the layout was not saved;
// the document then still holds its changes.
bool ResolveUnsavedChanges(LayoutDocument& doc, EditorPort& port, const std::string& caption, const std::string& text,
                           const std::filesystem::path& programFolder, Refresh& refresh);

Refresh NewLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                  const std::filesystem::path& programFolder);
Refresh OpenLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                   const std::filesystem::path& programFolder);
// Open an entry of the Open list by its name; nothing happens when its file does not exist.
Refresh OpenListedLayout(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                         const std::filesystem::path& programFolder, const std::string& name);
// Open a layout named outside the editor (its command line, a file manager): refused with Open's
// message, before any question, when it is not a layout file; otherwise as Open with that file chosen,
// the unsaved-changes question first.
Refresh OpenLayoutFile(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures,
                       const std::filesystem::path& programFolder, const std::filesystem::path& path);
// Import and import from list show "<n> items imported" in status part 1 once the items are in.
Refresh ImportLayout(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures,
                     const std::filesystem::path& programFolder);
// Import an entry of the Import list by its name; nothing happens when its file does not exist.
Refresh ImportListedLayout(LayoutDocument& doc, EditorSettings& settings, EditorPort& port,
                           const PictureHooks& pictures, const std::filesystem::path& programFolder,
                           const std::string& name);
// Save to FileName (SaveToFileName: no question unless another program changed the file); shows
// "Layout saved as:  " + FileName in status part 1 once saved.
Refresh SaveLayout(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder);
// Save As: the chosen file becomes FileName once written; shows "Layout saved as:  " + FileName in
// status part 1 then.
Refresh SaveLayoutAs(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder);
// Writes the whole layout to a chosen file, which becomes SelectedFileName; FileName and Dirty stay.
Refresh SaveSelectedItemsAs(LayoutDocument& doc, EditorPort& port, const std::filesystem::path& programFolder);

// Copy: the selected live items, ungrouped, into the clipboard file. With nothing selected it beeps,
// removes any earlier clipboard file and returns false; a failed write shows a message and returns false.
bool CopyItems(const LayoutDocument& doc, EditorPort& port);
// Cut: Copy, then delete the selected items when the copy was written.
Refresh CutItems(LayoutDocument& doc, EditorPort& port);
// Paste: append the clipboard file with the one-cell offset; beeps when there is no clipboard file or
// a copy would leave the coordinate range, and reports a damaged one under "Paste".
Refresh PasteItems(LayoutDocument& doc, EditorSettings& settings, EditorPort& port, const PictureHooks& pictures);

// Session save: the whole document, Dirty kept, to the session file. Returns false after showing a
// message when the write failed.
bool SaveSession(LayoutDocument& doc, EditorPort& port);
// Session restore: loads the session file when there is one, bringing back items, undo stack and
// Dirty; FileName is kept, and stamped as it is on disk now. Returns false when there is no session
// file or it was refused; a refused one is kept as kRefusedSessionFile, which the message names, so
// the next session save does not overwrite it. The caller then starts a fresh untitled layout.
bool RestoreSession(LayoutDocument& doc, EditorPort& port, const PictureHooks& pictures, Refresh& refresh);

}  // namespace editor
