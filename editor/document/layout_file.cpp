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
    common::PutI32(out + kHeaderCountOffset, itemCount);
    common::PutI32(out + kHeaderDirtyOffset, dirty);
  }
  return bytes;
}

bool DecodeLayoutFile(std::string_view bytes, LayoutFileContents& contents, std::string& problem) {
  if (bytes.empty()) {
    problem = "the file is empty";
    return false;
  }
  if (bytes.size() % kLayoutItemSize != 0) {
    problem = "its length (" + std::to_string(bytes.size()) + " bytes) is not a whole number of " +
              std::to_string(kLayoutItemSize) + "-byte item records";
    return false;
  }
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::size_t slots = bytes.size() / kLayoutItemSize;
  const int64_t upper = static_cast<int64_t>(slots) - 1;
  const int32_t count = common::GetI32(in + kHeaderCountOffset);
  if (count < 0 || count > upper) {
    problem = "its item count " + std::to_string(count) + " lies outside 0.." + std::to_string(upper);
    return false;
  }
  std::vector<LayoutItem> items;
  items.reserve(slots);
  int32_t dropped = 0;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    LayoutItem item = DecodeLayoutItem(in + slot * kLayoutItemSize);
    if (slot > 0 && item.ScaleFactor <= 0) {
      if (slot > static_cast<std::size_t>(count)) {
        ++dropped;  // a removed item: the live ones are whole without it
        continue;
      }
      problem = "item " + std::to_string(slot) + " has a scale factor of " + std::to_string(item.ScaleFactor) +
                ", which must be above 0";
      return false;
    }
    items.push_back(item);
  }
  contents.Items = std::move(items);
  contents.ItemCount = count;
  contents.Dirty = common::GetI32(in + kHeaderDirtyOffset);
  contents.DroppedUndoItems = dropped;
  return true;
}

bool ReadLayoutFile(const std::filesystem::path& path, LayoutFileContents& contents, std::string& error) {
  common::Result<std::string> bytes = common::ReadRegularFile(path);
  if (!bytes) {
    error = bytes.Reason();
    return false;
  }
  std::string problem;
  if (!DecodeLayoutFile(*bytes, contents, problem)) {
    error = path.string() + ": not a layout file: " + problem;
    return false;
  }
  contents.Stamp = common::StampOfBytes(*bytes, common::ModifiedTimeNs(path));
  return true;
}

bool WriteLayoutFile(const std::filesystem::path& path, const LayoutDocument& doc, std::string& error,
                     common::FileStamp* written) {
  const std::string bytes = EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty);
  if (!common::WriteFileAtomically(path, bytes, error)) return false;
  if (written != nullptr) *written = common::StampOfBytes(bytes, common::ModifiedTimeNs(path));
  return true;
}

}  // namespace editor
