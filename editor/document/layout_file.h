#pragma once
// The layout file: the item array written whole, slot 0 first, 320 bytes a slot, no signature. Slot 0
// is the header: bytes 0-3 hold ItemCount and bytes 24-27 the Dirty flag at the time of writing; the
// rest of it carries no meaning. Slots above the count are the undo stack. Layouts, the session file
// and the clipboard file all use this one format.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_stamp.h"
#include "common/result.h"
#include "editor/document/layout_document.h"

namespace editor {

// Header words of slot 0.
inline constexpr std::size_t kHeaderCountOffset = 0;   // ItemCount
inline constexpr std::size_t kHeaderDirtyOffset = 24;  // Dirty

// What a layout file holds: slots 0..U as stored, the header count and the stored Dirty flag.
struct LayoutFileContents {
  std::vector<LayoutItem> Items;
  int32_t ItemCount = 0;
  int32_t Dirty = 0;
  int32_t DroppedUndoItems = 0;  // damaged slots of the undo stack left out of Items
  common::FileStamp Stamp;       // of the bytes read (ReadLayoutFile)
};

// The file bytes of slots 0..U of items with the header words set to itemCount and dirty; the other
// bytes of slot 0 are written as the slot holds them.
std::string EncodeLayoutFile(const std::vector<LayoutItem>& items, int32_t itemCount, int32_t dirty);

// Decodes file bytes. Refuses, with what is wrong, an empty file, a length that is not a whole number
// of records, a header count outside 0..U, and a live item with a ScaleFactor of 0 or below, which
// every coordinate conversion would divide by. Such an item on the undo stack is left out (the stack
// closes up) and counted in DroppedUndoItems.
common::Result<LayoutFileContents> DecodeLayoutFile(std::string_view bytes);

// Reads and decodes the file at path, with the stamp of what was read. Fails with a reason naming the
// file and what is wrong.
common::Result<LayoutFileContents> ReadLayoutFile(const std::filesystem::path& path);

// Writes the document's slots 0..U to path by atomic replace, with the header words from the
// document's ItemCount and Dirty; returns the stamp of what was written. Fails with a reason naming
// the file; the previous file at path is then untouched.
common::Result<common::FileStamp> WriteLayoutFile(const std::filesystem::path& path, const LayoutDocument& doc);

}  // namespace editor
