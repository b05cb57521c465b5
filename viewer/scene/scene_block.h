#pragma once
// One block of a scene and the viewer's list of them. A scene is a list of axis-aligned blocks; the
// list is numbered from 1 like the mesh arrays, slot 0 unused, so the block count is size() - 1.

#include <cstdint>
#include <string>
#include <vector>

namespace viewer {

struct SceneBlock {
  int32_t X = 0, Y = 0, Z = 0;              // the corner with the smallest coordinates, model units
  int32_t SizeX = 0, SizeY = 0, SizeZ = 0;  // extents; the block is [X, X + SizeX] x ... x [Z, Z + SizeZ]
  int32_t Color = 0;                        // 0x00BBGGRR
  int32_t Spare1 = 0;                       // carried and saved, otherwise unused
  int32_t Spare2 = 0;                       // read from files only; never written
  std::string Description;                  // UTF-8, at most 40 characters; not drawn
  std::string ImagePath;                    // UTF-8, at most 256 characters; not drawn
  bool operator==(const SceneBlock&) const = default;
};

struct BlockList {
  std::vector<SceneBlock> Blocks = std::vector<SceneBlock>(1);
};

inline int64_t BlockCount(const BlockList& list) { return static_cast<int64_t>(list.Blocks.size()) - 1; }

}  // namespace viewer
