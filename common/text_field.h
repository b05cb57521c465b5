#pragma once
// Fixed-size 8-bit text fields of the file records. The bytes are Windows-1252; the rest of the code
// works in UTF-8, so storing encodes (a character outside Windows-1252 becomes "?") and reading decodes.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// UTF-8 -> Windows-1252 bytes; characters without a Windows-1252 form and malformed UTF-8 become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
// Windows-1252 bytes -> UTF-8; the five unassigned bytes map to U+FFFD.
std::string Cp1252ToUtf8(std::string_view bytes);

// The text of a NUL-terminated field (up to the first NUL, or the whole field when none), as UTF-8.
template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return Cp1252ToUtf8(std::string_view(field.data(), length));
}

// Stores text into the field: at most N - 1 Windows-1252 characters, then a NUL. Bytes after the NUL
// keep what they held, as the record format leaves them undefined.
template <std::size_t N>
void SetFieldText(std::array<char, N>& field, std::string_view utf8) {
  static_assert(N > 0);
  std::string bytes = Utf8ToCp1252(utf8);
  std::size_t length = bytes.size() < N - 1 ? bytes.size() : N - 1;
  for (std::size_t i = 0; i < length; ++i) field[i] = bytes[i];
  field[length] = '\0';
}

// Cuts UTF-8 text to at most max characters (code points), as a fixed buffer of wide characters would.
std::string CutToCharacters(std::string_view utf8, std::size_t max);

}  // namespace common
