#pragma once
// Little-endian field access for file records, written out byte by byte so the encoding never depends
// on the compiler's struct layout or the machine's byte order.

#include <cstdint>
#include <cstring>

namespace common {

inline void PutI32(uint8_t* at, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v >> 16);
  at[3] = static_cast<uint8_t>(v >> 24);
}

inline int32_t GetI32(const uint8_t* at) {
  uint32_t v = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
               (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
  return static_cast<int32_t>(v);
}

inline uint32_t GetU32(const uint8_t* at) { return static_cast<uint32_t>(GetI32(at)); }
inline void PutU32(uint8_t* at, uint32_t value) { PutI32(at, static_cast<int32_t>(value)); }

inline void PutU16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

inline uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// IEEE 754 single precision, little-endian.
inline float GetF32(const uint8_t* at) {
  uint32_t bits = GetU32(at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void PutF32(uint8_t* at, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(at, bits);
}

}  // namespace common
