#pragma once
// The layout, session and clipboard files as the document commands use them: taking a file's items
// into the document, appending them, storing the document, the clipboard and the session, and the
// working files' names. These report what went wrong as a result with a reason; the commands that
// ask, beep and show messages around them are the shell's (editor/shell/file_commands).
//
// The document holds the live FileName, SelectedFileName and Dirty; the shell copies them from the
// settings at start and back into them before the settings are written.

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"
#include "editor/document/editor_port.h"
#include "editor/document/editor_settings.h"
#include "editor/document/layout_document.h"
#include "editor/document/layout_file.h"
#include "editor/document/picture_hooks.h"

namespace editor {

// Working files, relative to the current directory (the program folder).
inline constexpr const char* kClipboardFile = "tempfiles/clipboard.dat";
inline constexpr const char* kSessionFile = "tempfiles/session.dat";
// Where a session file refused at start is kept (the last one), instead of being overwritten.
inline constexpr const char* kRefusedSessionFile = "tempfiles/session.refused.dat";
inline constexpr const char* kLayoutsFolder = "layouts";

inline constexpr const char* kProgramVersion = "1.22";

// "Roomvale 1.22" + ten blanks + FileName.
std::string CaptionText(const LayoutDocument& doc);

// programFolder + "layouts/untitled.dat".
std::string UntitledLayoutPath(const std::filesystem::path& programFolder);

// programFolder + "layouts/" + name + ".dat": the file behind an entry of the Open and Import lists.
std::filesystem::path ListedLayoutPath(const std::filesystem::path& programFolder, const std::string& name);

// The entries of the Open and Import lists: the ".dat" files of programFolder/layouts without folder
// and extension, sorted.
std::vector<std::string> ListedLayoutNames(const std::filesystem::path& programFolder);

// Whether path names a regular file (the Open and Import lists, the clipboard and session files).
bool LayoutFileExists(const std::filesystem::path& path);

// Whether a and b name the same file (both existing).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The second half of Load layout, once a file is read and accepted: the document's items, ItemCount
// and Dirty become the file's, the picture cache is emptied and every ImagePos recomputed.
void TakeLayout(LayoutDocument& doc, const PictureHooks& pictures, LayoutFileContents&& file);

// The second half of Append layout: adds the file's live items after the document's, selected, with
// the rest unselected and the document's undo stack discarded; with offset, each copy moves one grid
// cell left and down in its own units. Sets DrawMode = 0 (the select tool). Returns how many were
// added; refused, adding nothing and leaving the picture cache alone, when an offset copy would leave
// the 32-bit range.
common::Result<int32_t> AppendItems(LayoutDocument& doc, EditorSettings& settings, const PictureHooks& pictures,
                                    LayoutFileContents&& file, bool offset);

// Writes slots 0..U to path; a write to the document's own file keeps its stamp (so the next save
// does not take it for another program's), and with clearDirty Dirty becomes 0. Fails with a reason
// naming the file, with the document unchanged.
common::Status StoreLayout(LayoutDocument& doc, const std::filesystem::path& path, bool clearDirty);

// Copy: the selected live items, ungrouped, into the clipboard file; returns how many. With nothing
// selected removes any earlier clipboard file and returns 0. Fails with a reason naming the file when
// it cannot be written.
common::Result<int32_t> WriteClipboard(const LayoutDocument& doc);

// Session save: the whole document, Dirty kept, to the session file.
common::Status WriteSession(const LayoutDocument& doc);

// A fresh untitled layout: FileName = untitled (stamped as it is on disk now), no items, cache
// emptied, Dirty = 0.
Refresh StartUntitledLayout(LayoutDocument& doc, const PictureHooks& pictures,
                            const std::filesystem::path& programFolder);

}  // namespace editor
