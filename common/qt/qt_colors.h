#pragma once
// Colours as settings and records keep them (0x00BBGGRR: red in the low byte) and as Qt takes them.

#include <QColor>
#include <cstdint>

namespace common {

inline QColor ToQColor(int32_t colorRef) {
  const auto c = static_cast<uint32_t>(colorRef);
  return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}

// The high byte and the alpha channel are dropped.
inline int32_t ToColorRef(const QColor& color) {
  return static_cast<int32_t>(static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
                              (static_cast<uint32_t>(color.blue()) << 16));
}

}  // namespace common
