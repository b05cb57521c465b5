/*
 * Holds number formatting, rounding, reading and division to literal cases with known answers. The
 * tables concentrate on the edges: signs, exact halves, the ends of the 32-bit range, and texts
 * that stop being a number partway. FloatText is also checked in a round trip through
 * TextToNumber.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace common {
namespace {

TEST(NumberText, LeadingBlankForNonNegative) {
  struct Case {
    long long value;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0"}, {100, " 100"}, {-5, "-5"}, {2147483647, " 2147483647"}, {-2147483648LL, "-2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, FloatTextReadsBackToTheSameFloat) {
  // 1e-7f shows that small values are written without an exponent, which TextToNumber would not
  // read.
  for (float v : {0.02f, 1000.0f, -1.5f, 0.1f, 3.14159f, 1e-7f}) {
    std::string text = FloatText(v);
    EXPECT_EQ(text.front() == '-', v < 0) << text;
    // The text is read as a double, and narrowing that must give back the starting float exactly.
    EXPECT_EQ(static_cast<float>(TextToNumber(text)), v) << text;
  }
  EXPECT_EQ(FloatText(0.02f), " 0.02");
  EXPECT_EQ(FloatText(1000.0f), " 1000");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int32_t rounded;
  };
  // 1e12 and -1e12 fit in 64 bits, so they test the clamp of RoundHalfEven itself and not the one
  // in RoundHalfEven64.
  const Case cases[] = {{1.5, 2},
                        {2.5, 2},
                        {-1.5, -2},
                        {-2.5, -2},
                        {0.5, 0},
                        {-0.5, 0},
                        {0.49, 0},
                        {0.51, 1},
                        {12.5, 12},
                        {13.5, 14},
                        {-0.6, -1},
                        {7.0, 7},
                        {1e12, std::numeric_limits<int32_t>::max()},
                        {-1e12, std::numeric_limits<int32_t>::min()},
                        {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(TextToNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  };
  // "1e3" gives 1 because reading stops at the 'e', and " - 4" gives 0 because the blank after the
  // sign comes before any digit. Digits on one side of the point are enough, as in "-.5" and "5.".
  const Case cases[] = {{"100", 100},
                        {" 100", 100},
                        {"\t\r\n 42", 42},
                        {"-7", -7},
                        {"+3", 3},
                        {"2.75", 2.75},
                        {"-.5", -0.5},
                        {"12abc", 12},
                        {"abc", 0},
                        {"", 0},
                        {"-", 0},
                        {".", 0},
                        {"1 2", 1},
                        {"5.", 5},
                        {"1e3", 1},
                        {" - 4", 0},
                        {"16777215", 16777215}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, IntegersRoundHalfToEven) {
  EXPECT_EQ(TextToInt("2.5"), 2);
  EXPECT_EQ(TextToInt("3.5"), 4);
  EXPECT_EQ(TextToInt("-1.5"), -2);
  // About 1e20, beyond even 64 bits, so it is clamped twice on its way to the 32-bit limit.
  EXPECT_EQ(TextToInt("99999999999999999999"), std::numeric_limits<int32_t>::max());
}

// Rounding the quotient instead would give 2 both for 47.5 by 25 (1.9) and for 22.5 by 12.5 (1.8).
TEST(IntDivide, RoundsOperandsThenTruncates) {
  EXPECT_EQ(IntDivide(47.5, 25), 1);  // 48 \ 25
  EXPECT_EQ(IntDivide(-37, 25), -1);  // toward zero
  EXPECT_EQ(IntDivide(10, 0), 0);
  EXPECT_EQ(IntDivide(22.5, 12.5), 1);  // 22 \ 12
}

}  // namespace
}  // namespace common
