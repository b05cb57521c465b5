/*
 * Turns a pixel image into the bytes of a 24-bit BMP in one pass. The sizes are settled first, the
 * string is allocated once at its final length, and headers and rows are then written in place
 * through a raw pointer. Because the string starts out as zero bytes, the unused header fields and
 * the row padding need no writes of their own.
 */
#include "editor/canvas/bmp_writer.h"

#include "common/bytes.h"

namespace editor {

std::string EncodeBmp24(const common::PixelImage& image) {
  // The product is formed in size_t so that two large int32_t sizes do not overflow a signed int.
  // On a mismatch both sizes become 0, which keeps the loops below from reading past Pixels.
  const bool usable =
      image.Width > 0 && image.Height > 0 &&
      image.Pixels.size() == static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
  const int32_t width = usable ? image.Width : 0;
  const int32_t height = usable ? image.Height : 0;
  const std::size_t rowSize = BmpRowSize(width);
  const std::size_t pixelBytes = rowSize * static_cast<std::size_t>(height);
  std::string file(kBmpPixelOffset + pixelBytes, '\0');
  auto* out = reinterpret_cast<uint8_t*>(file.data());

  // File header.
  out[0] = 'B';
  out[1] = 'M';
  common::PutU32(out + 2, static_cast<uint32_t>(file.size()));
  common::PutU16(out + 6, 0);
  common::PutU16(out + 8, 0);
  common::PutU32(out + 10, static_cast<uint32_t>(kBmpPixelOffset));

  // Info header (BITMAPINFOHEADER).
  uint8_t* info = out + kBmpFileHeaderSize;
  common::PutU32(info + 0, static_cast<uint32_t>(kBmpInfoHeaderSize));
  common::PutI32(info + 4, width);
  common::PutI32(info + 8, height);  // positive: rows stored bottom-up
  common::PutU16(info + 12, 1);      // planes
  common::PutU16(info + 14, 24);     // bits per pixel
  common::PutU32(info + 16, 0);      // BI_RGB, no compression
  common::PutU32(info + 20, static_cast<uint32_t>(pixelBytes));
  // Resolutions, palette size and important colours stay 0.

  uint8_t* rows = out + kBmpPixelOffset;
  for (int32_t y = 0; y < height; ++y) {
    // Image row 0 is stored last: at height 2 with 12-byte rows, y = 0 goes to offset 12 and y = 1
    // to offset 0.
    uint8_t* row = rows + static_cast<std::size_t>(height - 1 - y) * rowSize;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = image.At(x, y);
      row[3 * x + 0] = static_cast<uint8_t>(p);        // blue
      row[3 * x + 1] = static_cast<uint8_t>(p >> 8);   // green
      row[3 * x + 2] = static_cast<uint8_t>(p >> 16);  // red
    }
  }
  return file;
}

}  // namespace editor
