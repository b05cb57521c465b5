#include "viewer/stl/plain_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace viewer {
namespace {

// The text of a number in a buffer with room to read past it, as the readers expect.
struct Padded {
  explicit Padded(const std::string& number) : text(number + std::string(32, ' ')), size(number.size()) {}
  const char* begin() const { return text.data(); }
  std::string text;
  size_t size;
};

// What from_chars reads from the number (the leading '+' it does not take skipped).
float FromChars(const std::string& number, size_t& length) {
  const char* first = number.data() + (number.starts_with('+') ? 1 : 0);
  float value = 0;
  auto result = std::from_chars(first, number.data() + number.size(), value);
  length = static_cast<size_t>(result.ptr - number.data());
  return value;
}

// Both readers, where they take the number, give the float and the end from_chars gives.
void ExpectAsFromChars(const std::string& number) {
  Padded text(number);
  size_t length = 0;
  float expected = FromChars(number, length);
  float value = 0;
  const char* stop = nullptr;
  if (ReadPlainDecimal(text.begin(), value, stop)) {
    ASSERT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(expected)) << number;
    ASSERT_EQ(static_cast<size_t>(stop - text.begin()), length) << number;
  }
  float piece = 0;
  if (ReadExponentForm(text.begin(), number.size(), piece)) {
    ASSERT_EQ(std::bit_cast<uint32_t>(piece), std::bit_cast<uint32_t>(expected)) << number;
    ASSERT_EQ(length, number.size()) << number;
  }
}

TEST(PlainDecimal, FormsTakenAndLeft) {
  struct Case {
    const char* number;
    bool plain;     // ReadPlainDecimal takes it
    bool exponent;  // ReadExponentForm takes it as a whole piece
  } cases[] = {
      {"1.234560e+00", true, true},
      {"-7.310000E-01", true, true},
      {"+5.170000e+01", true, true},
      {"-0.000000e+00", true, true},
      {"1.234567e+010", true, true},  // three exponent digits
      {"1.234567e+1", true, false},
      {"1.23456e+01", true, false},
      {"1.2345678e+01", true, false},
      {"12.34567e+01", true, false},
      {"1,234567e+01", true, false},  // the number is 1
      {"1.234567x+01", true, false},  // the number is 1.234567
      {"1.234567e+0x", true, false},
      {"1.234567e+0", true, false},
      {"5.170000e\v10", false, false},   // a control byte is no sign: left to the general reader
      {"5\016170000e+10", true, false},  // nor the point (\016 is 0x0E): the number is 5
      {"0.5", true, false},
      {"12", true, false},
      {".5", true, false},
      {"5.", true, false},
      {"-.5e3", true, false},
      {"123456789012345678", true, false},    // 18 digits
      {"1234567890123456789", false, false},  // 19: left to the general reader
      {"1e22", true, false},
      {"1e23", false, false},
      {"1e-22", true, false},
      {"1.5e-22", false, false},  // 15 x 10^-23
      {"1e1000", false, false},
      {"1e", false, false},
      {"1e+", false, false},
      {".", false, false},
      {"-", false, false},
      {"", false, false},
      {"nan", false, false},
      {"inf", false, false},
      {"+-1", false, false},
      {"16777217", false, false},  // halfway between two floats: from_chars decides
  };
  for (const Case& c : cases) {
    Padded text(c.number);
    float value = 0;
    const char* stop = nullptr;
    EXPECT_EQ(ReadPlainDecimal(text.begin(), value, stop), c.plain) << c.number;
    EXPECT_EQ(ReadExponentForm(text.begin(), text.size, value), c.exponent) << c.number;
    ExpectAsFromChars(c.number);
  }
  float zero = 1;
  ASSERT_TRUE(ReadExponentForm(Padded("-0.000000e+00").begin(), 13, zero));
  EXPECT_TRUE(zero == 0 && std::signbit(zero));
}

TEST(PlainDecimal, RandomNumbersReadAsFromCharsReadsThem) {
  std::mt19937_64 random(3);
  char number[80];
  const char* formats[] = {"%e", "%E", "%.7e", "%.3e", "%f", "%.2f", "%.8f", "%g", "%.9g", "%.12e", "%+e", "%.17g"};
  for (int n = 0; n < 300000; ++n) {
    double x = std::pow(10.0, static_cast<double>(random() % 6000) / 100.0 - 30.0) * (random() % 2 ? 1 : -1);
    if (n % 3 == 0) {
      // Halfway between two floats, or next to it: the hardest values to round.
      auto bits = static_cast<uint32_t>(random() % 0x7F000000u);
      auto f = std::bit_cast<float>(bits), g = std::bit_cast<float>(bits + 1);
      x = (static_cast<double>(f) + static_cast<double>(g)) / 2 *
          (1 + static_cast<double>(static_cast<int>(random() % 5) - 2) * 1e-16);
    }
    std::snprintf(number, sizeof number, formats[random() % std::size(formats)], x);
    ExpectAsFromChars(number);
  }
}

}  // namespace
}  // namespace viewer
