/*
 * Turns an edit history into a byte journal and rebuilds it from one. Writing produces a header
 * and framed records: steps, each naming the serial of the step before it, then a checkpoint with
 * the session hash, the undone count and the saved position. A tail has no header and carries just
 * the steps above a given serial, so it can follow an existing journal. Reading decodes the intact
 * records, replays them up to the last checkpoint with the wanted session hash, dropping steps
 * that a later record shows to be gone, and finally compares the result with the document.
 */
#include "editor/document/history_journal.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "common/bytes.h"
#include "common/file_stamp.h"

namespace editor {
namespace {

namespace jl = journal_layout;

constexpr char kMagic[4] = {'R', 'V', 'H', 'J'};

// The low half goes first; GetU64 must put the halves together in the same order.
void PutU64(uint8_t* at, uint64_t v) {
  common::PutU32(at, static_cast<uint32_t>(v));
  common::PutU32(at + 4, static_cast<uint32_t>(v >> 32));
}

uint64_t GetU64(const uint8_t* at) {
  return common::GetU32(at) | (static_cast<uint64_t>(common::GetU32(at + 4)) << 32);
}

const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Frames a payload as a record: tag, length, payload, checksum of all three.
void AppendRecord(std::string& out, uint32_t tag, const std::string& payload) {
  const std::size_t start = out.size();
  out.resize(start + jl::kRecordHeadSize);
  // This pointer holds only until out grows again: appending the payload may move the buffer, so
  // both head fields are written before that.
  auto* head = reinterpret_cast<uint8_t*>(out.data() + start);
  common::PutU32(head, tag);
  common::PutU32(head + 4, static_cast<uint32_t>(payload.size()));
  out += payload;
  // Hashing from start, not from the beginning of out, makes the checksum independent of what
  // precedes the record, so the record still verifies inside a longer journal.
  const uint64_t checksum = common::ContentHash(std::string_view(out).substr(start));
  uint8_t sum[jl::kChecksumSize];
  PutU64(sum, checksum);
  out.append(reinterpret_cast<const char*>(sum), sizeof sum);
}

void AppendSlots(std::string& payload, const std::vector<SlotRecord>& records) {
  for (const SlotRecord& r : records) {
    uint8_t bytes[jl::kSlotRecordSize];
    common::PutI32(bytes, r.Slot);
    EncodeLayoutItem(r.Item, bytes + 4);
    payload.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
}

void AppendStep(std::string& out, const HistoryStep& step, uint64_t previousSerial) {
  std::string payload(jl::step::Size, '\0');
  auto* p = reinterpret_cast<uint8_t*>(payload.data());
  namespace s = jl::step;
  PutU64(p + s::Serial, step.Serial);
  // The link lets the reader follow a branch. If step 3 is undone and step 4 recorded in its
  // place, step 4 names 2 as its predecessor, and the reader drops 3 before adding 4.
  PutU64(p + s::PreviousSerial, previousSerial);
  common::PutU32(p + s::Kind, static_cast<uint32_t>(step.Kind));
  common::PutI32(p + s::SizeBefore, step.SizeBefore);
  common::PutI32(p + s::SizeAfter, step.SizeAfter);
  common::PutI32(p + s::CountBefore, step.CountBefore);
  common::PutI32(p + s::CountAfter, step.CountAfter);
  common::PutI32(p + s::DirtyBefore, step.DirtyBefore);
  common::PutI32(p + s::DirtyAfter, step.DirtyAfter);
  common::PutU32(p + s::BeforeCount, static_cast<uint32_t>(step.Before.size()));
  common::PutU32(p + s::AfterCount, static_cast<uint32_t>(step.After.size()));
  // The Before records come first and the After records follow directly; DecodeStep relies on this
  // order and on the two counts to tell them apart.
  AppendSlots(payload, step.Before);
  AppendSlots(payload, step.After);
  AppendRecord(out, jl::kStepTag, payload);
}

void AppendCheckpoint(std::string& out, const EditHistory& history, uint64_t sessionHash) {
  std::string payload(jl::checkpoint::Size, '\0');
  auto* p = reinterpret_cast<uint8_t*>(payload.data());
  namespace c = jl::checkpoint;
  const std::size_t size = history.Steps.size();
  PutU64(p + c::SessionHash, sessionHash);
  PutU64(p + c::TopSerial, NewestSerial(history));
  PutU64(p + c::SavedSerials, history.SavedSerials);
  // Positions are counted from the end because a reader with a smaller limit drops steps from the
  // front. With 10 steps and Position 7, Undone is 3; if only the newest 4 are kept, the position
  // becomes 1 and still means the same step.
  common::PutU32(p + c::Undone, static_cast<uint32_t>(size - history.Position));
  const int64_t saved = history.SavedPosition;
  common::PutI32(p + c::SavedFromEnd, saved < 0 ? -1 : static_cast<int32_t>(static_cast<int64_t>(size) - saved));
  AppendRecord(out, jl::kCheckpointTag, payload);
}

std::string Header() {
  std::string header(jl::kHeaderSize, '\0');
  auto* p = reinterpret_cast<uint8_t*>(header.data());
  std::copy(std::begin(kMagic), std::end(kMagic), header.begin());
  common::PutU32(p + 4, jl::kVersion);
  // Slot records embed encoded items of this size, so a journal with another item size is refused
  // before any record is read.
  common::PutU32(p + 8, static_cast<uint32_t>(kLayoutItemSize));
  return header;
}

// --- Reading ---------------------------------------------------------------------------------

struct StepRecord {
  HistoryStep Step;
  uint64_t PreviousSerial = 0;
};

struct CheckpointRecord {
  uint64_t SessionHash = 0;
  uint64_t TopSerial = 0;
  uint64_t SavedSerials = 0;
  uint32_t Undone = 0;
  int32_t SavedFromEnd = -1;
};

using Record = std::variant<StepRecord, CheckpointRecord>;

// Reads count slot records from p into out; they must rise strictly and lie below size.
bool ReadSlots(const uint8_t*& p, uint32_t count, int32_t size, std::vector<SlotRecord>& out) {
  // DecodeStep has already matched the count to the payload's length, so the reservation is
  // bounded by the bytes present. Since p is a reference, it ends up at the first After record
  // once the Before records are read.
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i, p += jl::kSlotRecordSize) {
    const int32_t slot = common::GetI32(p);
    if (slot < 0 || slot >= size || (!out.empty() && slot <= out.back().Slot)) return false;
    out.push_back({slot, DecodeLayoutItem(p + 4)});
  }
  return true;
}

// The records slots [from, to) must all be among: a step that grows or shrinks the array holds every
// slot that comes or goes. Records rise strictly, so those at or above from are a run at the end.
bool HoldsRange(const std::vector<SlotRecord>& records, int32_t from, int32_t to) {
  // For a step that shrinks the array from 7 slots to 5, Before must hold slots 5 and 6: the run
  // starting at 5 has to be 7 - 5 = 2 records long. Counting is enough because ReadSlots has
  // ensured that slots rise strictly and stay below the upper bound. For the side that loses or
  // gains nothing the range is empty and passes.
  if (from >= to) return true;
  const auto first = std::lower_bound(records.begin(), records.end(), from,
                                      [](const SlotRecord& r, int32_t slot) { return r.Slot < slot; });
  return records.end() - first == to - from;
}

std::optional<StepRecord> DecodeStep(std::string_view payload) {
  namespace s = jl::step;
  if (payload.size() < s::Size) return std::nullopt;
  const uint8_t* p = Bytes(payload);
  StepRecord r;
  HistoryStep& step = r.Step;
  step.Serial = GetU64(p + s::Serial);
  r.PreviousSerial = GetU64(p + s::PreviousSerial);
  const uint32_t kind = common::GetU32(p + s::Kind);
  step.SizeBefore = common::GetI32(p + s::SizeBefore);
  step.SizeAfter = common::GetI32(p + s::SizeAfter);
  step.CountBefore = common::GetI32(p + s::CountBefore);
  step.CountAfter = common::GetI32(p + s::CountAfter);
  step.DirtyBefore = common::GetI32(p + s::DirtyBefore);
  step.DirtyAfter = common::GetI32(p + s::DirtyAfter);
  const uint32_t before = common::GetU32(p + s::BeforeCount);
  const uint32_t after = common::GetU32(p + s::AfterCount);
  // The sum is taken in 64 bits, so two large counts cannot wrap round to a small size that
  // happens to match.
  if (payload.size() != s::Size + (uint64_t{before} + after) * jl::kSlotRecordSize) return std::nullopt;
  // Serial 0 is reserved for "no step", and a predecessor must be older than its successor.
  if (step.Serial == 0 || r.PreviousSerial >= step.Serial || kind >= static_cast<uint32_t>(kStepKinds))
    return std::nullopt;
  step.Kind = static_cast<StepKind>(kind);
  auto sane = [](int32_t size, int32_t count, int32_t dirty) {
    // Slot 0 is the header, so a count of live items must stay below the number of slots: 4 slots
    // hold at most 3 items.
    return size >= 1 && count >= 0 && count < size && (dirty == 0 || dirty == 1);
  };
  if (!sane(step.SizeBefore, step.CountBefore, step.DirtyBefore) ||
      !sane(step.SizeAfter, step.CountAfter, step.DirtyAfter))
    return std::nullopt;
  const uint8_t* slots = p + s::Size;
  if (!ReadSlots(slots, before, step.SizeBefore, step.Before) || !ReadSlots(slots, after, step.SizeAfter, step.After))
    return std::nullopt;
  if (!HoldsRange(step.Before, step.SizeAfter, step.SizeBefore) ||
      !HoldsRange(step.After, step.SizeBefore, step.SizeAfter))
    return std::nullopt;
  return r;
}

std::optional<CheckpointRecord> DecodeCheckpoint(std::string_view payload) {
  namespace c = jl::checkpoint;
  if (payload.size() != c::Size) return std::nullopt;
  const uint8_t* p = Bytes(payload);
  CheckpointRecord r;
  r.SessionHash = GetU64(p + c::SessionHash);
  r.TopSerial = GetU64(p + c::TopSerial);
  r.SavedSerials = GetU64(p + c::SavedSerials);
  r.Undone = common::GetU32(p + c::Undone);
  r.SavedFromEnd = common::GetI32(p + c::SavedFromEnd);
  if (r.SavedFromEnd < -1) return std::nullopt;
  return r;
}

// The records of the journal up to the first one that is cut short, fails its checksum or does not
// decode: a crash while appending leaves the records before it whole.
common::Result<std::vector<Record>> DecodeRecords(std::string_view bytes) {
  if (bytes.size() < jl::kHeaderSize || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
    return common::Fail("history journal: not a journal of the edit history");
  if (common::GetU32(Bytes(bytes) + 4) != jl::kVersion || common::GetU32(Bytes(bytes) + 8) != kLayoutItemSize)
    return common::Fail("history journal: written by another version");
  std::vector<Record> records;
  std::size_t at = jl::kHeaderSize;
  // The subtraction cannot wrap: at starts within the checked header size and advances only over
  // records found to fit.
  while (bytes.size() - at >= jl::kRecordHeadSize + jl::kChecksumSize) {
    const uint8_t* head = Bytes(bytes) + at;
    const uint32_t tag = common::GetU32(head);
    const uint64_t length = common::GetU32(head + 4);
    // Tested before the payload is touched, since a record cut short can announce more bytes than
    // remain.
    if (length > bytes.size() - at - jl::kRecordHeadSize - jl::kChecksumSize) break;
    const std::string_view framed = bytes.substr(at, jl::kRecordHeadSize + length);
    if (GetU64(Bytes(bytes) + at + framed.size()) != common::ContentHash(framed)) break;
    const std::string_view payload = framed.substr(jl::kRecordHeadSize);
    if (tag == jl::kStepTag) {
      std::optional<StepRecord> step = DecodeStep(payload);
      // Reading stops here instead of skipping the record, because later steps may name this one
      // as their predecessor.
      if (!step) break;
      records.emplace_back(std::move(*step));
    } else if (tag == jl::kCheckpointTag) {
      std::optional<CheckpointRecord> checkpoint = DecodeCheckpoint(payload);
      if (!checkpoint) break;
      records.emplace_back(*checkpoint);
    } else {
      break;
    }
    at += framed.size() + jl::kChecksumSize;
  }
  return records;
}

// Drops steps from the end until the newest is serial (all of them for 0).
void PopUntil(std::deque<HistoryStep>& steps, std::size_t& bytes, uint64_t serial) {
  // Serials are compared for equality, so a serial that is no longer among the steps empties the
  // list as 0 does.
  while (!steps.empty() && steps.back().Serial != serial) {
    bytes -= StepBytes(steps.back());
    steps.pop_back();
  }
}

}  // namespace

uint64_t NewestSerial(const EditHistory& history) { return history.Steps.empty() ? 0 : history.Steps.back().Serial; }

std::string EncodeJournal(const EditHistory& history, uint64_t sessionHash) {
  std::string out = Header();
  out += EncodeJournalTail(history, 0, sessionHash);
  return out;
}

std::string EncodeJournalTail(const EditHistory& history, uint64_t afterSerial, uint64_t sessionHash) {
  std::string out;
  for (std::size_t i = 0; i < history.Steps.size(); ++i) {
    // Serials start at 1, so an afterSerial of 0 writes every step.
    if (history.Steps[i].Serial <= afterSerial) continue;
    // The oldest step held gets predecessor 0, even if older ones were dropped by the limit; on
    // reading, it therefore starts a new chain.
    AppendStep(out, history.Steps[i], i > 0 ? history.Steps[i - 1].Serial : 0);
  }
  // Written even when no step is new: undo, redo and saving move the position or the saved state
  // without adding a step.
  AppendCheckpoint(out, history, sessionHash);
  return out;
}

common::Result<EditHistory> ReadJournal(std::string_view bytes, uint64_t sessionHash, const LayoutDocument& doc,
                                        std::size_t limit) {
  common::Result<std::vector<Record>> records = DecodeRecords(bytes);
  if (!records) return common::Fail(records.Reason());
  // The value records->size() means no match yet. The loop does not stop at the first match, so
  // the latest checkpoint of the session decides the position.
  std::size_t last = records->size();
  uint64_t newest = 0;
  for (std::size_t i = 0; i < records->size(); ++i) {
    if (const auto* c = std::get_if<CheckpointRecord>(&(*records)[i]); c != nullptr && c->SessionHash == sessionHash)
      last = i;
    if (const auto* s = std::get_if<StepRecord>(&(*records)[i])) newest = std::max(newest, s->Step.Serial);
  }
  if (last == records->size()) return common::Fail("history journal: no record of the session restored");

  EditHistory history;
  history.Limit = limit;
  std::deque<HistoryStep>& steps = history.Steps;
  for (std::size_t i = 0; i <= last; ++i) {
    if (auto* r = std::get_if<StepRecord>(&(*records)[i])) {
      // Steps undone and then replaced must go first; otherwise the check below would compare the
      // new step with one it never followed.
      PopUntil(steps, history.Bytes, r->PreviousSerial);
      if (!steps.empty() &&
          (steps.back().SizeAfter != r->Step.SizeBefore || steps.back().CountAfter != r->Step.CountBefore))
        return common::Fail("history journal: a step does not follow the one before it");
      history.Bytes += StepBytes(r->Step);
      steps.push_back(std::move(r->Step));
      // Trimming during the replay keeps memory near the limit however long the journal is. A step
      // larger than the whole limit removes itself too, leaving the list empty.
      while (history.Bytes > limit && !steps.empty()) {
        history.Bytes -= StepBytes(steps.front());
        steps.pop_front();
      }
      continue;
    }
    const CheckpointRecord& c = std::get<CheckpointRecord>((*records)[i]);
    // Removes steps the writer no longer held at this checkpoint; a top serial of 0, from an empty
    // history, removes all of them.
    PopUntil(steps, history.Bytes, c.TopSerial);
    // Steps may have been written before a save and carry the Dirty values of that time; a later
    // checkpoint brings them up to date here.
    for (HistoryStep& step : steps) {
      if (step.Serial > c.SavedSerials) continue;
      step.DirtyBefore = 1;
      step.DirtyAfter = 1;
    }
    // Earlier checkpoints matter only for the dropped steps and Dirty values above; position and
    // saved state come from the last one.
    if (i < last) continue;
    // Checked first because the unsigned subtraction below would wrap.
    if (c.Undone > steps.size()) return common::Fail("history journal: more steps undone than there are");
    history.Position = steps.size() - c.Undone;
    // With 4 steps kept, a SavedFromEnd of 3 gives position 1, while 6 gives -2: the saved state
    // lies before the oldest step kept, so it becomes -1.
    const int64_t saved = static_cast<int64_t>(steps.size()) - c.SavedFromEnd;
    history.SavedPosition = c.SavedFromEnd < 0 || saved < 0 ? -1 : saved;
    history.SavedSerials = c.SavedSerials;
  }
  // newest covers every decoded step, including those dropped or past the chosen checkpoint, so
  // new steps cannot reuse a serial found in the journal.
  history.NextSerial = newest + 1;
  // The steps around the position must fit the restored document.
  const auto size = static_cast<int32_t>(doc.Items.size());
  // The document must match the After side of the last done step and the Before side of the first
  // undone one, the two states Undo and Redo start from.
  if (history.Position > 0) {
    const HistoryStep& done = steps[history.Position - 1];
    if (done.SizeAfter != size || done.CountAfter != doc.ItemCount)
      return common::Fail("history journal: its steps end at another layout than the session's");
  }
  if (history.Position < steps.size()) {
    const HistoryStep& undone = steps[history.Position];
    if (undone.SizeBefore != size || undone.CountBefore != doc.ItemCount)
      return common::Fail("history journal: its steps end at another layout than the session's");
  }
  return history;
}

}  // namespace editor
