/*
 * Turns the item array into file bytes and back, and reads and writes those bytes on disk. Writing
 * encodes every slot as an item and then sets the two header words over slot 0. Reading checks the
 * length and the count before it decodes any record, then sorts damaged records into fatal ones
 * and ones it can drop. Both disk functions return a stamp taken from the very bytes they handled,
 * for the caller to keep.
 */
#include "editor/document/layout_file.h"

#include "common/atomic_file.h"
#include "common/bytes.h"
#include "common/regular_file.h"

namespace editor {

std::string EncodeLayoutFile(const std::vector<LayoutItem>& items, int32_t itemCount, int32_t dirty) {
  std::string bytes(items.size() * kLayoutItemSize, '\0');
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  for (std::size_t slot = 0; slot < items.size(); ++slot) EncodeLayoutItem(items[slot], out + slot * kLayoutItemSize);
  if (!items.empty()) {
    // Has to follow the loop: slot 0 was encoded like any item, and these words replace its Shape
    // at byte 0 and its ScaleFactor at byte 24.
    common::PutI32(out + kHeaderCountOffset, itemCount);
    common::PutI32(out + kHeaderDirtyOffset, dirty);
  }
  return bytes;
}

common::Result<LayoutFileContents> DecodeLayoutFile(std::string_view bytes) {
  // Needs its own test, as a length of 0 passes the remainder check below and leaves no header to
  // read.
  if (bytes.empty()) return common::Fail("the file is empty");
  if (bytes.size() % kLayoutItemSize != 0) {
    return common::Fail("its length (" + std::to_string(bytes.size()) + " bytes) is not a whole number of " +
                        std::to_string(kLayoutItemSize) + "-byte item records");
  }
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::size_t slots = bytes.size() / kLayoutItemSize;
  const int64_t upper = static_cast<int64_t>(slots) - 1;
  const int32_t count = common::GetI32(in + kHeaderCountOffset);
  // upper is the number of records after the header: 1920 bytes make 6 slots, so counts 0 to 5
  // pass. Refusing negative counts here also makes the cast to size_t in the loop valid.
  if (count < 0 || count > upper) {
    return common::Fail("its item count " + std::to_string(count) + " lies outside 0.." + std::to_string(upper));
  }
  LayoutFileContents contents;
  contents.Items.reserve(slots);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    LayoutItem item = DecodeLayoutItem(in + slot * kLayoutItemSize);
    // Slot 0 is exempt because its bytes 24-27 hold the Dirty flag, which may well be 0.
    if (slot > 0 && item.ScaleFactor <= 0) {
      if (slot > static_cast<std::size_t>(count)) {
        ++contents.DroppedUndoItems;  // a removed item: the live ones are whole without it
        continue;
      }
      return common::Fail("item " + std::to_string(slot) + " has a scale factor of " +
                          std::to_string(item.ScaleFactor) + ", which must be above 0");
    }
    contents.Items.push_back(item);
  }
  // Still correct after drops, since only slots above count are ever left out and the live ones
  // keep their numbers.
  contents.ItemCount = count;
  contents.Dirty = common::GetI32(in + kHeaderDirtyOffset);
  return contents;
}

common::Result<LayoutFileContents> ReadLayoutFile(const std::filesystem::path& path) {
  common::Result<std::string> bytes = common::ReadRegularFile(path);
  if (!bytes) return common::Fail(bytes.Reason());
  common::Result<LayoutFileContents> contents = DecodeLayoutFile(*bytes);
  // The path is added here because DecodeLayoutFile sees only bytes and cannot name the file.
  if (!contents) return common::Fail(path.string() + ": not a layout file: " + contents.Reason());
  contents->Stamp = common::StampOfBytes(*bytes, common::ModifiedTimeNs(path));
  return contents;
}

common::Result<common::FileStamp> WriteLayoutFile(const std::filesystem::path& path, const LayoutDocument& doc) {
  // Dirty is written as it stands and doc is not changed, so clearing the flag and keeping the
  // returned stamp are up to the caller.
  const std::string bytes = EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty);
  std::string error;
  if (!common::WriteFileAtomically(path, bytes, error)) return common::Fail(error);
  return common::StampOfBytes(bytes, common::ModifiedTimeNs(path));
}

}  // namespace editor
