/*
 * Turns numbers into text and back, and rounds them to integers. RoundHalfEven64 is the base:
 * RoundHalfEven narrows its result to 32 bits, TextToInt applies that to what TextToNumber reads,
 * and IntDivide rounds both operands with it before dividing. Integers beyond the range are
 * clamped instead of wrapping.
 */
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace common {

std::string NumberText(long long v) {
  std::string text = std::to_string(v);
  if (v >= 0) text.insert(text.begin(), ' ');
  return text;
}

std::string FloatText(float v) {
  // Room for fixed notation without an exponent: the largest float alone takes 39 digits.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Looks at the sign bit and not at v < 0, because -0.0 is written "-0" and must not get a blank
  // too.
  if (!std::signbit(v)) text.insert(text.begin(), ' ');
  return text;
}

int64_t RoundHalfEven64(double v) {
  if (std::isnan(v)) return 0;
  // Just below 2^63 (about 9.22e18): casting a double outside the int64_t range is undefined, so
  // values from here on go straight to the limit.
  constexpr double kMax = 9.2e18;
  if (v >= kMax) return std::numeric_limits<int64_t>::max();
  if (v <= -kMax) return std::numeric_limits<int64_t>::min();
  // Explicit rather than nearbyint, so a changed floating-point rounding mode cannot alter the result.
  double r = std::floor(v);
  double diff = v - r;
  // 2.5 has floor 2, which is even, and stays 2; 1.5 has floor 1, which is odd, and goes up to 2;
  // -1.5 has floor -2 and stays there.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return static_cast<int64_t>(r);
}

int32_t RoundHalfEven(double v) {
  int64_t r = RoundHalfEven64(v);
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

double TextToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  // Exponents are not part of the form; from_chars with fixed format reads exactly what was scanned.
  std::string_view number = text.substr(start, i - start);
  bool negative = false;
  // from_chars does not accept a plus sign, so the sign is taken off here and applied at the end.
  if (number.front() == '+' || number.front() == '-') {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0.0;
  if (number == ".") return 0.0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  else if (result.ec != std::errc()) return 0.0;
  return negative ? -value : value;
}

int32_t TextToInt(std::string_view text) { return RoundHalfEven(TextToNumber(text)); }

int32_t IntDivide(double a, double b) {
  int64_t ia = RoundHalfEven64(a);
  int64_t ib = RoundHalfEven64(b);
  // Tested after rounding, so a divisor of 0.5 also counts as 0.
  if (ib == 0) return 0;
  // This quotient would be 2^63, which overflows int64_t, so it is clamped before the division is
  // tried.
  if (ib == -1 && ia == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int32_t>::max();
  int64_t q = ia / ib;
  if (q > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (q < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(q);
}

}  // namespace common
