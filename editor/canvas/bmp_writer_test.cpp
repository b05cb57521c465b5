/*
 * Checks the BMP encoder byte by byte: the row size formula on its own, then one small image whose
 * headers, row order, channel order and padding are compared with values written out by hand, and
 * last the images that must shrink to bare headers. Header fields are read back at absolute file
 * offsets, so the info header's fields appear 14 bytes later than in the writer.
 */
#include "editor/canvas/bmp_writer.h"

#include <gtest/gtest.h>

#include "common/bytes.h"

namespace editor {
namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(BmpWriter, RowSizesArePaddedToFourBytes) {
  struct Case {
    int32_t width;
    std::size_t bytes;
  };
  // Width 5 needs 15 bytes and is padded to 16, while 4 and 103 (309 bytes padded to 312) show
  // that at most 3 bytes are added.
  const Case cases[] = {{0, 0}, {1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {103, 312}};
  for (const Case& c : cases) EXPECT_EQ(BmpRowSize(c.width), c.bytes) << "width " << c.width;
}

// A 3 x 2 image: every field of both headers, the rows bottom-up in BGR order and the zero padding.
TEST(BmpWriter, WritesHeadersAndBottomUpRows) {
  common::PixelImage image(3, 2);
  image.At(0, 0) = 0xFF112233u;  // top row
  image.At(1, 0) = 0xFF445566u;
  image.At(2, 0) = 0xFF778899u;
  image.At(0, 1) = 0xFFAABBCCu;  // bottom row
  image.At(1, 1) = 0xFFDDEEFFu;
  image.At(2, 1) = 0xFF010203u;
  const std::string file = EncodeBmp24(image);
  // Three pixels take 9 bytes, padded to 12, and there are two such rows: 54 + 24 = 78.
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  const uint8_t* b = Bytes(file);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(common::GetU32(b + 2), 78u);
  EXPECT_EQ(common::GetU32(b + 6), 0u);  // both reserved words
  EXPECT_EQ(common::GetU32(b + 10), 54u);
  EXPECT_EQ(common::GetU32(b + 14), 40u);
  EXPECT_EQ(common::GetI32(b + 18), 3);
  EXPECT_EQ(common::GetI32(b + 22), 2);
  EXPECT_EQ(common::GetU16(b + 26), 1);
  EXPECT_EQ(common::GetU16(b + 28), 24);
  EXPECT_EQ(common::GetU32(b + 30), 0u);
  EXPECT_EQ(common::GetU32(b + 34), 24u);
  for (int at = 38; at < 54; ++at) EXPECT_EQ(b[at], 0) << "byte " << at;

  // 0xFFAABBCC becomes CC BB AA: the lowest byte comes first and the top byte is dropped. The last
  // three zeros are padding.
  const uint8_t bottomRow[12] = {0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01, 0, 0, 0};
  const uint8_t topRow[12] = {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0};
  // The strings are built with an explicit length, because the zero padding would end a C string
  // early.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 54), 12),
            std::string(reinterpret_cast<const char*>(bottomRow), 12));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 66), 12),
            std::string(reinterpret_cast<const char*>(topRow), 12));
}

TEST(BmpWriter, ImageWithoutPixelsGivesHeadersOnly) {
  common::PixelImage broken;
  broken.Width = 5;
  broken.Height = 5;  // sizes without the pixels behind them
  for (const common::PixelImage& image : {common::PixelImage{}, broken}) {
    const std::string file = EncodeBmp24(image);
    ASSERT_EQ(file.size(), 54u);
    EXPECT_EQ(common::GetI32(Bytes(file) + 18), 0);
    EXPECT_EQ(common::GetI32(Bytes(file) + 22), 0);
  }
}

}  // namespace
}  // namespace editor
