#include "editor/canvas/span_painting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace editor {
namespace {

// The blend of a few known pixels: a channel becomes c x a / 255 + p x (255 - a) / 255, each term
// rounded to the nearest whole number.
TEST(BlendPixel, MixesEachChannelByTheCoverage) {
  struct Case {
    uint32_t Pixel, Color, Coverage, Expected;
  };
  const std::vector<Case> cases{
      {0xFF000000u, 0xFFFFFFFFu, 0, 0xFF000000u},    // nothing covered: the pixel stays
      {0xFF123456u, 0xFFABCDEFu, 255, 0xFFABCDEFu},  // fully covered: the colour
      {0xFF000000u, 0xFFFFFFFFu, 128, 0xFF808080u},  // 255 x 128 / 255
      {0xFFFFFFFFu, 0xFF000000u, 128, 0xFF7F7F7Fu},  // 255 x 127 / 255
      {0xFF0000FFu, 0xFFFF0000u, 51, 0xFF3300CCu},   // fifths: 51 and 204
      {0xFF646464u, 0xFFC8C8C8u, 1, 0xFF656565u},    // 200 / 255 rounds to 1, 100 x 254 / 255 to 100
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendPixel(c.Pixel, c.Color, c.Coverage), c.Expected)
        << std::hex << c.Pixel << " " << c.Color << " " << c.Coverage;
  }
}

// The vectorised run gives the one-pixel blend for every coverage value over varied pixels, at
// every length (whole groups of four and the pixels after them) and every start in memory.
TEST(BlendRun, EqualsThePixelByPixelBlend) {
  std::vector<uint8_t> coverage(256 + 13);
  for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<uint8_t>((i * 149) % 256);
  for (std::size_t i = 0; i < 40; i += 5) coverage[i] = 0;  // groups of four with nothing covered
  for (const uint32_t color : {0xFF000000u, 0xFFFFFFFFu, 0xFF2E86C1u, 0xFFFF0001u}) {
    for (int32_t start = 0; start < 4; ++start) {
      for (const int32_t count : {0, 1, 3, 4, 5, 7, 8, 9, 255}) {
        std::vector<uint32_t> pixels(coverage.size() + 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
          pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        std::vector<uint32_t> expected = pixels;
        for (int32_t i = 0; i < count; ++i) {
          const auto at = static_cast<std::size_t>(start + i);
          expected[at] = BlendPixel(expected[at], color, coverage[static_cast<std::size_t>(i)]);
        }
        BlendRun(pixels.data() + start, coverage.data(), count, color);
        ASSERT_EQ(pixels, expected) << "colour " << std::hex << color << std::dec << " start " << start << " count "
                                    << count;
      }
    }
  }
}

}  // namespace
}  // namespace editor
