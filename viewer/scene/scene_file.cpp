/*
 * Turns the text of a scene into a list of blocks and back. Reading a file goes from its bytes
 * through a header check and a memory estimate to one block per line; the text box takes a shorter
 * way, with neither header nor estimate and with fewer fields. Both ways build a new list aside
 * and move it into the caller's only at the end. Writing uses the same block lines for the text
 * box and the file, and saving refuses the names of mesh files before it writes.
 */
#include "viewer/scene/scene_file.h"

#include <algorithm>
#include <filesystem>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/regular_file.h"
#include "common/text_field.h"
#include "viewer/scene/build_scene.h"

namespace viewer {
namespace {

// Both limits count bytes of the 8-bit text, before it is converted to UTF-8.
constexpr size_t kDescriptionLength = 40;
constexpr size_t kImagePathLength = 256;

bool IsTrimmed(char c) { return c == '\r' || c == '\n' || c == ' '; }

// The result is a view into text and is valid only as long as the characters behind it.
std::string_view TrimLineBreaksAndBlanks(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

// Calls visit(line) for every line of text; a line ends at LF, with a CR before it dropped. A text
// that ends with a line break has no empty line after it.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without LF runs to the end of the text; start then lands past the end and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(line);
    start = end + 1;
  }
}

size_t CountLines(std::string_view text) {
  size_t count = 0;
  ForEachLine(text, [&](std::string_view) { ++count; });
  return count;
}

// Finds the word anywhere in the line, even inside a longer one such as "cubesteadish". Only A to
// Z are lower-cased, so the locale has no influence.
bool ContainsWordCubestead(std::string_view line) {
  constexpr std::string_view word = "cubestead";
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto it =
      std::search(line.begin(), line.end(), word.begin(), word.end(), [&](char a, char b) { return lower(a) == b; });
  return it != line.end();
}

// Fills the block from the numeric fields 1..lastNumber and, when withTexts, fields 14 and 15.
SceneBlock ReadFields(std::string_view line, int lastNumber, bool withTexts) {
  SceneBlock block;
  // In the order of the fields in a line, field 1 first; lastNumber may therefore be at most 9.
  int32_t* numbers[9] = {&block.X,     &block.Y,     &block.Z,      &block.SizeX, &block.SizeY,
                         &block.SizeZ, &block.Color, &block.Spare1, &block.Spare2};
  int field = 1;
  size_t start = 0;
  while (true) {
    size_t end = line.find(',', start);
    std::string_view text = line.substr(start, end == std::string_view::npos ? line.npos : end - start);
    // Fields 10 to 13 match no branch and are skipped, but still count towards the positions of 14
    // and 15.
    if (field <= lastNumber) {
      *numbers[field - 1] = common::TextToInt(text);
    } else if (withTexts && field == 14) {
      // Cut before the conversion, while one byte is one character; afterwards a cut could split a
      // UTF-8 sequence.
      block.Description = common::Cp1252ToUtf8(text.substr(0, kDescriptionLength));
    } else if (withTexts && field == 15) {
      block.ImagePath = common::Cp1252ToUtf8(text.substr(0, kImagePathLength));
    }
    // Stops at the end of the line or after the last wanted field. "1,2,3" ends at field 3, and
    // the remaining members keep their defaults.
    if (end == std::string_view::npos || field >= (withTexts ? 15 : lastNumber)) break;
    start = end + 1;
    ++field;
  }
  return block;
}

}  // namespace

SceneBlock ReadBlockLine(std::string_view line) { return ReadFields(line, 9, true); }

std::string BlockLineText(const SceneBlock& block) {
  std::string text = std::to_string(block.X);
  // NumberText puts a blank before a number that is not negative, so 7 follows its comma after two
  // blanks and -6 after one.
  for (int32_t v : {block.Y, block.Z, block.SizeX, block.SizeY, block.SizeZ, block.Color, block.Spare1}) {
    text += ", ";
    text += common::NumberText(v);
  }
  return text;
}

bool IsSphereOrStlName(std::string_view fileName) {
  if (fileName == kSphereFileName) return true;
  std::string extension = std::filesystem::path(std::string(fileName)).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  // The mesh files the viewer reads besides STL: a scene saved over one would destroy it.
  for (const char* mesh : {".stla", ".stlb", ".stl", ".obj", ".ply", ".off", ".3mf", ".gltf", ".glb"})
    if (extension == mesh) return true;
  return false;
}

common::Status ParseSceneFile(std::string_view bytes, BlockList& blocks, int64_t memoryLimitBytes) {
  size_t firstEnd = bytes.find('\n');
  std::string_view header = bytes.substr(0, firstEnd);
  if (bytes.empty() || !ContainsWordCubestead(header))
    return common::Fail("not a scene file: its first line lacks the word \"Cubestead\"");

  std::string_view body = firstEnd == std::string_view::npos ? std::string_view() : bytes.substr(firstEnd + 1);
  // An empty line costs four bytes, any other at most a whole block: refused before they are made
  // when even that would not fit.
  size_t lines = 0, filled = 0;
  // A first pass that only counts, so that a refusal comes before any block is stored.
  ForEachLine(body, [&](std::string_view line) { ++lines, filled += !line.empty(); });
  // A limit that is still below 0 after asking the system turns the check off.
  const int64_t limit = memoryLimitBytes >= 0 ? memoryLimitBytes : AvailableMemoryBytes();
  // The added one is the unused slot 0. Four lines of which two are empty need 5 x 4 bytes and two
  // records.
  const uint64_t needed = (lines + 1) * sizeof(uint32_t) + filled * sizeof(SceneBlock);
  if (limit >= 0 && needed > static_cast<uint64_t>(limit)) {
    return common::Fail("the scene's " + std::to_string(lines) + " blocks would need " + common::ByteCountText(needed) +
                        " of memory; " + common::ByteCountText(static_cast<uint64_t>(limit)) + " can be had");
  }
  SceneBlocks parsed;
  parsed.reserve(lines + 1);
  // Slot 0, which keeps the blocks numbered from 1.
  parsed.emplace_back();
  ForEachLine(body, [&](std::string_view line) {
    if (line.empty()) {
      parsed.emplace_back();
    } else {
      parsed.push_back(ReadBlockLine(line));
    }
  });
  // Reached only when nothing failed, so a refused file leaves the caller's list as it was.
  blocks.Blocks = std::move(parsed);
  return {};
}

common::Status LoadSceneFile(const std::string& fileName, BlockList& blocks, int64_t memoryLimitBytes) {
  common::Result<std::string> bytes = common::ReadRegularFile(std::filesystem::path(fileName));
  if (!bytes) return common::Fail(bytes.Reason());
  common::Status parsed = ParseSceneFile(*bytes, blocks, memoryLimitBytes);
  // The parser knows no file name, so it is put in front here; the reader's reason above is passed
  // on as it stands.
  if (!parsed) return common::Fail(fileName + ": " + parsed.Reason());
  return {};
}

void LoadSceneText(std::string_view text, BlockList& blocks) {
  std::string_view trimmed = TrimLineBreaksAndBlanks(text);
  SceneBlocks parsed(1);
  if (trimmed.empty()) {
    // Without any line the loop would add nothing, so the one all-zero block is added by hand.
    parsed.emplace_back();
  } else {
    parsed.reserve(CountLines(trimmed) + 1);
    // Stops at field 8: Spare2 and the two texts stay at their defaults.
    ForEachLine(trimmed, [&](std::string_view line) { parsed.push_back(ReadFields(line, 8, false)); });
  }
  blocks.Blocks = std::move(parsed);
}

namespace {

std::string JoinedLines(const BlockList& blocks, std::string text) {
  for (size_t i = 1; i < blocks.Blocks.size(); ++i) {
    // No break goes before the first block when text starts empty; after a header, the first block
    // gets a line of its own.
    if (!text.empty()) text += "\r\n";
    text += BlockLineText(blocks.Blocks[i]);
  }
  return text;
}

}  // namespace

std::string FillText(const BlockList& blocks) {
  // The joined text is a temporary that lives to the end of this statement, long enough for the
  // view to be copied.
  return std::string(TrimLineBreaksAndBlanks(JoinedLines(blocks, std::string())));
}

std::string TooManyBlocksText(int64_t blocks, const std::string& fileName) {
  return "<Scene of " + std::to_string(blocks) + " Blocks: too many to show here>\r\n" + fileName;
}

std::string SceneFileText(const BlockList& blocks) {
  // A list without blocks gives just the header and its line break.
  std::string text(TrimLineBreaksAndBlanks(JoinedLines(blocks, "Cubestead")));
  text += "\r\n";
  return text;
}

common::Status SaveScene(const std::string& fileName, const BlockList& blocks) {
  if (IsSphereOrStlName(fileName)) return common::Fail(std::string(kCannotSaveText));
  std::string error;
  if (!common::WriteFileAtomically(std::filesystem::path(fileName), SceneFileText(blocks), error))
    return common::Fail("Cannot save the scene: " + error);
  return {};
}

}  // namespace viewer
