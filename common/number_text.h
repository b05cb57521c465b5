#pragma once
// Number texts shared by both programs: the written form with its leading blank, rounding to nearest
// with halves to even, and the forgiving text-to-number reader used for settings, fields and input boxes.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// Decimal text of v with one leading blank when v is not negative, a minus sign otherwise: " 100", "-5".
std::string NumberText(long long v);

// The same form for a decimal value, shortest digits that read back to the same float: " 0.02", "-1.5".
std::string FloatText(float v);

// Nearest integer, halves to the even neighbour (1.5 -> 2, 2.5 -> 2, -1.5 -> -2). Values beyond the
// 32-bit range are clamped to it; NaN gives 0.
int32_t RoundHalfEven(double v);
int64_t RoundHalfEven64(double v);

// Reads the number at the start of text: blanks, tabs, CR and LF are skipped, then an optional sign,
// digits and an optional fraction. Returns 0 when no number starts the text; never fails.
double TextToNumber(std::string_view text);

// TextToNumber rounded half to even into a 32-bit integer.
int32_t TextToInt(std::string_view text);

// a \ b: both rounded half to even to integers, then divided truncating toward zero (0 when b is 0).
int32_t IntDivide(double a, double b);

}  // namespace common
