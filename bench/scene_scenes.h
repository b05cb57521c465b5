#pragma once
// Scenes for the mesh-build benchmarks, made the same way on every run from a fixed seed.

#include <cstdint>

#include "viewer/scene/scene_block.h"

namespace bench {

// A small portable generator: the same numbers on every platform and standard library.
class SplitMix {
 public:
  explicit SplitMix(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Next() % static_cast<uint64_t>(high - low + 1));
  }

 private:
  uint64_t state_;
};

inline viewer::SceneBlock Block(int32_t x, int32_t y, int32_t z, int32_t sx, int32_t sy, int32_t sz, int32_t color) {
  viewer::SceneBlock b;
  b.X = x, b.Y = y, b.Z = z, b.SizeX = sx, b.SizeY = sy, b.SizeZ = sz, b.Color = color;
  return b;
}

// A room layout as the editor exports it: the floor line (20 units thick, 20 beyond the farthest
// item), then walls, furniture and fittings whose positions, sizes, elevations and heights are all
// multiples of 25 on the 2400 x 2400 canvas.
inline viewer::BlockList RoomLayout(int blocks) {
  SplitMix random(20261220);
  viewer::BlockList list;
  list.Blocks.push_back(Block(0, 0, 0, 2420, 2420, 20, 12632256));
  const int32_t palette[] = {255, 65280, 16711680, 8421504, 32896, 16777215, 4227327, 128};
  for (int n = 1; n < blocks; ++n) {
    int32_t kind = random.Between(0, 9);
    int32_t sx, sy, z = 0, sz;
    if (kind < 3) {  // a wall, long and thin
      bool alongX = random.Between(0, 1) == 0;
      sx = alongX ? 25 * random.Between(4, 24) : 25;
      sy = alongX ? 25 : 25 * random.Between(4, 24);
      sz = 200;
    } else if (kind < 8) {  // furniture
      sx = 25 * random.Between(1, 6);
      sy = 25 * random.Between(1, 6);
      sz = 25 * random.Between(1, 4);
    } else {  // shelves and cabinets mounted on a wall
      sx = 25 * random.Between(1, 4);
      sy = 25;
      z = 25 * random.Between(3, 5);
      sz = 25 * random.Between(1, 2);
    }
    int32_t x = 25 * random.Between(0, (2400 - sx) / 25), y = 25 * random.Between(0, (2400 - sy) / 25);
    list.Blocks.push_back(Block(x, y, z, sx, sy, sz, palette[random.Between(0, 7)]));
  }
  return list;
}

// Blocks at free integer coordinates: every corner value is new, so every block is cut by many
// others and the cells far outnumber the blocks.
inline viewer::BlockList FreeLayout(int blocks) {
  SplitMix random(4800000);
  viewer::BlockList list;
  for (int n = 0; n < blocks; ++n) {
    int32_t sx = random.Between(5, 60), sy = random.Between(5, 60);
    list.Blocks.push_back(Block(random.Between(0, 2400 - sx), random.Between(0, 2400 - sy), random.Between(0, 10), sx,
                                sy, random.Between(1, 28), random.Between(0, 7) * 2097151));
  }
  return list;
}

}  // namespace bench
