/*
 * Encodes an image in memory as a PNG. The pixels are unpacked into rows of RGB bytes, compressed
 * as one zlib stream and wrapped in chunks that carry their length and checksum. The result is
 * returned as a string, which is empty when there are no pixels or the compression fails.
 */
#include "viewer/shell/png_file.h"

#include <zlib.h>

#include <cstdint>

namespace viewer {
namespace {

void AppendBigEndian32(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

// length, type, data, CRC of type and data
void AppendChunk(std::string& out, const char (&type)[5], const std::string& data) {
  AppendBigEndian32(out, static_cast<uint32_t>(data.size()));
  // An offset rather than a pointer, since appending the data may move the string's buffer.
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  const auto* crcStart = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  // The 4 extra bytes are the type, which the checksum covers but the length field does not count.
  AppendBigEndian32(out, static_cast<uint32_t>(crc32(0L, crcStart, static_cast<uInt>(data.size() + 4))));
}

}  // namespace

std::string EncodePng(const common::PixelImage& image) {
  if (image.Width <= 0 || image.Height <= 0) return {};
  const auto width = static_cast<std::size_t>(image.Width);
  const auto height = static_cast<std::size_t>(image.Height);

  // Each row: filter type 0 (none), then R, G, B of every pixel.
  std::string raw;
  raw.reserve(height * (1 + 3 * width));
  for (std::size_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (std::size_t x = 0; x < width; ++x) {
      const uint32_t p = image.Pixels[y * width + x];
      raw.push_back(static_cast<char>((p >> 16) & 0xFF));
      raw.push_back(static_cast<char>((p >> 8) & 0xFF));
      raw.push_back(static_cast<char>(p & 0xFF));
    }
  }
  // compress2 reads packedSize as the room available and overwrites it with the bytes used, hence
  // the resize afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::string header;
  AppendBigEndian32(header, static_cast<uint32_t>(width));
  AppendBigEndian32(header, static_cast<uint32_t>(height));
  // The braces build the string from five chars, so its zero bytes are kept and the header reaches
  // 13 bytes.
  header += std::string{8, 2, 0, 0, 0};  // bit depth 8, colour type RGB, deflate, adaptive filters, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace viewer
