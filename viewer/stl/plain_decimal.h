#pragma once
// Reading the plain decimal numbers of big text files as 32-bit floats, quickly and exactly: the
// usual forms ("-1.234567e+01", "0.5", "12") give the float std::from_chars gives, without a
// division and without a branch per digit. Anything else is left to the caller's general reader.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace viewer {

namespace plain_decimal {

// The number of decimal digits at the start of the eight bytes of word (first byte lowest). A byte
// flags itself when it is below '0' or above '9'; a borrow or carry between bytes only starts at a
// byte that flags itself, so the lowest flag is exact.
inline int LeadingDigits(uint64_t word) {
  uint64_t flags = ((word + 0x4646464646464646ull) | (word - 0x3030303030303030ull)) & 0x8080808080808080ull;
  return flags == 0 ? 8 : std::countr_zero(flags) / 8;
}

// The value of the first count (0 to 8) digits of word.
inline uint64_t DigitsValue(uint64_t word, int count) {
  uint64_t d = word - 0x3030303030303030ull;
  int shift = 32 - 4 * count;  // twice: the digits to the top, as if led by zeros (none for count 0)
  d = (d << shift) << shift;
  d = d * 10 + (d >> 8);
  d = (((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return d;
}

inline uint64_t Load8(const char* c) {
  uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, c, sizeof word);
  } else {
    for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(c[i]);
  }
  return word;
}

inline constexpr uint64_t kPowersOfTenInt[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// 10^-22 to 10^22 at [exponent + 22]: 10^0 to 10^22 are exact doubles, the others the nearest.
inline constexpr double kPowersOfTen[45] = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
    1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,  1e7,
    1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21, 1e22};

}  // namespace plain_decimal

// The float nearest digits x 10^exponent (negated when negative: -0 for a negative zero) for
// digits < 2^63 and exponent in [-22, 22], or false when that value is too close to halfway
// between two floats to be decided here.
//
// digits and 10^exponent are exact doubles or the nearest ones, so their product is within three
// units in its last place of the true value. Rounding it to float gives the float nearest the true
// value unless a point halfway between two floats lies within that distance: bits 0 to 28 of the
// double's significand, the bits below a float's, tell how far it is from such a point.
[[gnu::always_inline]] inline bool ScaledFloat(uint64_t digits, int exponent, bool negative, float& value) {
  using namespace plain_decimal;
  double d = static_cast<double>(static_cast<int64_t>(digits)) * kPowersOfTen[exponent + 22];
  uint64_t below = std::bit_cast<uint64_t>(d) & ((uint64_t{1} << 29) - 1);
  if (below - ((uint64_t{1} << 28) - 8) <= 16) return false;  // within 8 units of a halfway point
  auto v = static_cast<float>(d);
  value = negative ? -v : v;
  return true;
}

// Reads the piece [c, c + length) when it is a number in the form exporters write most,
// [+-]d.dddddde[+-]dd (or three exponent digits), and nothing more: then value is its correctly
// rounded float, and the result true. false for anything else. 16 bytes from c must be readable.
[[gnu::always_inline]] inline bool ReadExponentForm(const char* c, size_t length, float& value) {
  using namespace plain_decimal;
  bool negative = *c == '-';
  size_t sign = negative || *c == '+';
  c += sign;
  length -= sign;
  if (length - 12 > 1) return false;  // 12 or 13
  uint64_t mantissa;
#if defined(__SSE2__)
  // All sixteen bytes at once: which are digits, which are the point, the 'e' and the sign of the
  // exponent; then the seven digits of the mantissa summed in pairs and quads by multiply-adds.
  __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
  __m128i values = _mm_sub_epi8(text, _mm_set1_epi8('0'));
  auto digits =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values)));
  // Only the 'e' is compared in folded case: OR 0x20 would also turn control bytes into the point
  // (0x0E) and the signs (0x0B, 0x0D).
  __m128i folded = _mm_or_si128(text, _mm_set1_epi8(0x20));
  __m128i plus = _mm_setr_epi8(0, '.', 0, 0, 0, 0, 0, 0, 0, '+', 0, 0, 0, 0, 0, 0);
  __m128i minus = _mm_setr_epi8(0, '.', 0, 0, 0, 0, 0, 0, 0, '-', 0, 0, 0, 0, 0, 0);
  auto marks =
      (static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(text, plus), _mm_cmpeq_epi8(text, minus)))) &
       0x202u) |
      (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, _mm_set1_epi8('e')))) & 0x100u);
  unsigned needed = length == 12 ? 0xCFDu : 0x1CFDu;  // d.dddddd at 0 to 7, exponent digits from 10
  if ((digits & needed) != needed || (marks & 0x302u) != 0x302u) return false;
  __m128i pairs =
      _mm_madd_epi16(_mm_unpacklo_epi8(values, _mm_setzero_si128()), _mm_setr_epi16(1, 0, 10, 1, 10, 1, 10, 1));
  __m128i quads = _mm_madd_epi16(_mm_packs_epi32(pairs, pairs), _mm_setr_epi16(100, 1, 100, 1, 0, 0, 0, 0));
  mantissa = static_cast<uint64_t>(_mm_cvtsi128_si32(quads)) * 10000 +
             static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(quads, 1)));
#else
  uint64_t head = Load8(c);      // d.dddddd
  uint64_t tail = Load8(c + 8);  // e+dd or e+ddd
  // Digits are 0x30 to 0x39: high nibble 3, and a low nibble that adding 6 does not carry out of.
  uint64_t tailDigits = length == 12 ? 0xFFFF0000ull : 0xFFFFFF0000ull;
  auto digitsAt = [](uint64_t word, uint64_t mask) {
    return (word & mask & 0xF0F0F0F0F0F0F0F0ull) == (mask & 0x3030303030303030ull) &&
           (((word & mask & 0x0F0F0F0F0F0F0F0Full) + (mask & 0x0606060606060606ull)) & 0xF0F0F0F0F0F0F0F0ull) == 0;
  };
  char exponentMark = static_cast<char>(tail >> 8);
  if (!digitsAt(head, 0xFFFFFFFFFFFF00FFull) || static_cast<char>(head >> 8) != '.' ||
      static_cast<char>(tail | 0x20) != 'e' || (exponentMark != '+' && exponentMark != '-') ||
      !digitsAt(tail, tailDigits)) {
    return false;
  }
  mantissa = DigitsValue((head & 0xFF) | ((head >> 8) & 0x00FFFFFFFFFFFF00ull), 7);
#endif
  int power = (c[10] - '0') * 10 + (c[11] - '0');
  if (length == 13) power = power * 10 + (c[12] - '0');
  int exponent = (c[9] == '-' ? -power : power) - 6;
  return exponent >= -22 && exponent <= 22 && ScaledFloat(mantissa, exponent, negative, value);
}

// Appends the digits at c to digits, eight at a time, counting them in count; false when there are
// more than kMaxDigits in all.
inline constexpr int kMaxDigits = 18;  // 10^18 < 2^63

inline bool AddDigits(const char*& c, uint64_t& digits, int& count) {
  while (true) {
    uint64_t word = plain_decimal::Load8(c);
    int n = plain_decimal::LeadingDigits(word);
    if (count + n > kMaxDigits) return false;
    digits = digits * plain_decimal::kPowersOfTenInt[n] + plain_decimal::DigitsValue(word, n);
    count += n;
    c += n;
    if (n < 8) return true;
  }
}

// Reads the number at c if it has the form [+-]digits[.digits][(e|E)[+-]digits] with at least one
// and at most 18 digits before the exponent, at most three in it, and a power of ten (after the
// digits of the fraction) from 10^-22 to 10^22. Then value is the correctly rounded float of it (-0
// for a negative zero), stop the first character after it, and the result true. false, with
// nothing set, for any other form and for the rare value too close to halfway between two floats
// to be decided here. The number must be followed by 16 readable bytes (it ends at the first
// character that cannot continue it).
inline bool ReadPlainDecimal(const char* c, float& value, const char*& stop) {
  using namespace plain_decimal;
  bool negative = *c == '-';
  c += negative || *c == '+';
  uint64_t digits = 0;
  int count = 0;
  if (!AddDigits(c, digits, count)) return false;
  int exponent = 0;
  if (*c == '.') {
    ++c;
    int whole = count;
    if (!AddDigits(c, digits, count)) return false;
    exponent = whole - count;
  }
  if (count == 0) return false;
  if ((*c | 0x20) == 'e') {
    const char* e = c + 1;
    bool negativeExponent = *e == '-';
    e += negativeExponent || *e == '+';
    uint64_t word = Load8(e);
    int exponentDigits = LeadingDigits(word);
    if (exponentDigits == 0 || exponentDigits > 3) return false;  // "1e", "1e+" and long exponents
    auto power = static_cast<int>(DigitsValue(word, exponentDigits));
    exponent += negativeExponent ? -power : power;
    c = e + exponentDigits;
  }
  if (exponent < -22 || exponent > 22 || !ScaledFloat(digits, exponent, negative, value)) return false;
  stop = c;
  return true;
}

}  // namespace viewer
