#pragma once
// Scene files and the scene-data text. A scene file is 8-bit text: a header line that contains
// "cubestead" (any letter case), then one block per line, fields separated by commas. The text box
// holds the same block lines without the header.

#include <string>
#include <string_view>

#include "common/result.h"
#include "viewer/scene/scene_block.h"

namespace viewer {

inline constexpr std::string_view kSphereFileName = "<sphere>";
inline constexpr std::string_view kCannotSaveText = "Cannot save <sphere> or STL files!";

// Fields 1 to 9 (numbers, rounded half to even), 14 (Description, cut to 40 characters) and 15
// (ImagePath, cut to 256) of one line, split at every comma; missing fields read 0 or empty. The
// line holds 8-bit (Windows-1252) characters; the texts are stored as UTF-8.
SceneBlock ReadBlockLine(std::string_view line);

// The written form: X as plain digits, then ", " and the number form with its leading blank for Y,
// Z, SizeX, SizeY, SizeZ, Color and Spare1: "10,  20,  0,  40,  30,  50,  16777215,  0".
std::string BlockLineText(const SceneBlock& block);

// True for "<sphere>" and for names whose extension, lower-cased, is ".stla", ".stlb" or ".stl" or
// that of another mesh format the viewer reads (".obj", ".ply", ".off", ".3mf", ".gltf", ".glb"):
// files the viewer shows but never writes.
bool IsSphereOrStlName(std::string_view fileName);

// Reads the scene file into blocks; lines may end in CR LF or LF. Fails with a reason naming the
// file, leaving blocks unchanged, when it cannot be read (missing, no regular file, more than
// common::kDefaultReadLimit bytes), its first line lacks the word "cubestead", or its blocks would
// need more memory than memoryLimitBytes (below 0: the memory the system has available).
common::Status LoadSceneFile(const std::string& fileName, BlockList& blocks, int64_t memoryLimitBytes = -1);
// The same from the bytes of a file; the reason then names no file.
common::Status ParseSceneFile(std::string_view bytes, BlockList& blocks, int64_t memoryLimitBytes = -1);

// Parses the text box: CR, LF and blanks are removed from both ends, the rest split into lines (CR LF
// or LF); each line gives one block from fields 1 to 8. An empty text gives one all-zero block.
void LoadSceneText(std::string_view text, BlockList& blocks);

// The block lines in the written form joined by CR LF, without header, trimmed of CR, LF and blanks.
std::string FillText(const BlockList& blocks);

// The text box holds the block lines of a scene of at most this many blocks. Beyond, it shows
// TooManyBlocksText instead: a text box of millions of lines takes a text control seconds and
// gigabytes to lay out, and no one edits such a scene by hand.
inline constexpr int64_t kSceneTextBlockLimit = 100'000;
// "<Scene of 5000001 Blocks: too many to show here>", CR LF and the file's name.
std::string TooManyBlocksText(int64_t blocks, const std::string& fileName);

// The file contents SaveScene writes: "Cubestead", the block lines, a final CR LF.
std::string SceneFileText(const BlockList& blocks);

// Writes the blocks to fileName by atomic replace. Refuses "<sphere>" and STL names with the reason
// "Cannot save <sphere> or STL files!"; a failed write gives "Cannot save the scene: " and why,
// leaving the previous file untouched.
common::Status SaveScene(const std::string& fileName, const BlockList& blocks);

}  // namespace viewer
