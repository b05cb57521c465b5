// Feeds arbitrary bytes to the reader of the edit history's journal, twice: as they are (a damaged or
// foreign journal must give no history and no crash), and as a list of records that the harness
// frames with good checksums and whose checkpoints it points at its own session, so that the fuzzer
// reaches the decoding of steps and their replay, not only the checksums. A history read back is
// walked to its start and back to its end on a layout of the size its steps end at: every undo and
// redo must keep the layout whole.
//
// Record list: a byte choosing the record (even: step, odd: checkpoint), two bytes of payload length
// (little-endian), the payload; repeated.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/file_stamp.h"
#include "editor/document/history_journal.h"
#include "editor/document/layout_file.h"

namespace {

namespace jl = editor::journal_layout;

constexpr std::size_t kLimit = std::size_t{4} << 20;
constexpr int32_t kLargestLayout = 4096;

struct Chunk {
  uint32_t Tag;
  std::string Payload;
};

std::vector<Chunk> Chunks(std::string_view bytes) {
  std::vector<Chunk> chunks;
  while (bytes.size() >= 3) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint32_t tag = (p[0] & 1) == 0 ? jl::kStepTag : jl::kCheckpointTag;
    const std::size_t length = std::min<std::size_t>(common::GetU16(p + 1), bytes.size() - 3);
    chunks.push_back({tag, std::string(bytes.substr(3, length))});
    bytes.remove_prefix(3 + length);
  }
  return chunks;
}

void PutU64(uint8_t* at, uint64_t v) {
  common::PutU32(at, static_cast<uint32_t>(v));
  common::PutU32(at + 4, static_cast<uint32_t>(v >> 32));
}

// A journal of the chunks with good checksums, checkpoints naming sessionHash.
std::string Framed(std::vector<Chunk> chunks, uint64_t sessionHash) {
  std::string out(jl::kHeaderSize, '\0');
  auto* header = reinterpret_cast<uint8_t*>(out.data());
  std::copy_n("RVHJ", 4, out.begin());
  common::PutU32(header + 4, jl::kVersion);
  common::PutU32(header + 8, static_cast<uint32_t>(editor::kLayoutItemSize));
  for (Chunk& c : chunks) {
    if (c.Tag == jl::kCheckpointTag && c.Payload.size() >= 8)
      PutU64(reinterpret_cast<uint8_t*>(c.Payload.data()), sessionHash);
    const std::size_t start = out.size();
    out.resize(start + jl::kRecordHeadSize);
    common::PutU32(reinterpret_cast<uint8_t*>(out.data() + start), c.Tag);
    common::PutU32(reinterpret_cast<uint8_t*>(out.data() + start + 4), static_cast<uint32_t>(c.Payload.size()));
    out += c.Payload;
    uint8_t sum[8];
    PutU64(sum, common::ContentHash(std::string_view(out).substr(start)));
    out.append(reinterpret_cast<const char*>(sum), sizeof sum);
  }
  return out;
}

// Blank layouts of the size and count the last step ends at and starts from (the history may stand
// after it or before it), where those are layouts at all; an empty layout without steps.
std::vector<editor::LayoutDocument> LayoutsAroundTheLastStep(const std::vector<Chunk>& chunks) {
  std::vector<editor::LayoutDocument> layouts;
  auto add = [&](int32_t size, int32_t count) {
    if (size < 1 || size > kLargestLayout || count < 0 || count >= size) return;
    editor::LayoutDocument doc;
    doc.Items.resize(static_cast<std::size_t>(size));
    for (std::size_t i = 1; i < doc.Items.size(); ++i) doc.Items[i].ScaleFactor = 20;
    doc.ItemCount = count;
    layouts.push_back(std::move(doc));
  };
  for (auto c = chunks.rbegin(); c != chunks.rend(); ++c) {
    if (c->Tag != jl::kStepTag || c->Payload.size() < jl::step::Size) continue;
    const auto* p = reinterpret_cast<const uint8_t*>(c->Payload.data());
    add(common::GetI32(p + jl::step::SizeAfter), common::GetI32(p + jl::step::CountAfter));
    add(common::GetI32(p + jl::step::SizeBefore), common::GetI32(p + jl::step::CountBefore));
    break;
  }
  if (layouts.empty()) layouts.emplace_back();
  return layouts;
}

void CheckDocument(const editor::LayoutDocument& doc) {
  if (doc.Items.empty() || doc.ItemCount < 0 || doc.ItemCount > editor::UpperBound(doc)) std::abort();
  if (doc.Dirty != 0 && doc.Dirty != 1) std::abort();
}

void Walk(editor::EditHistory history, editor::LayoutDocument doc) {
  const std::size_t end = history.Steps.size();
  if (history.Position > end || history.Bytes > kLimit) std::abort();
  if (!editor::GoToStep(history, doc, 0)) std::abort();
  CheckDocument(doc);
  while (editor::Redo(history, doc)) CheckDocument(doc);
  if (history.Position != end) std::abort();
  while (editor::Undo(history, doc)) CheckDocument(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<Chunk> chunks = Chunks(bytes);
  for (const editor::LayoutDocument& doc : LayoutsAroundTheLastStep(chunks)) {
    const uint64_t sessionHash = common::ContentHash(editor::EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty));
    if (common::Result<editor::EditHistory> raw = editor::ReadJournal(bytes, sessionHash, doc, kLimit)) Walk(*raw, doc);
    const std::string framed = Framed(chunks, sessionHash);
    if (common::Result<editor::EditHistory> read = editor::ReadJournal(framed, sessionHash, doc, kLimit))
      Walk(*read, doc);
  }
  return 0;
}
