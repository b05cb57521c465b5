#pragma once
// Lengths and areas as the user reads and types them: feet and inches (the editor's own form) or
// metres and centimetres. Every value here is a real length in feet (or square feet); converting
// canvas pixels or item units to feet is the caller's business. Units are a way of reading: nothing
// stored changes with them.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"

namespace editor {

// The values of the setting Units.
enum UnitsValue : int32_t {
  kUnitsFeetInches = 0,
  kUnitsMetric = 1,
};

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kInchesPerFoot = 12.0;

// A length in whole inches and in whole centimetres, rounded to nearest, halves to even; held at the
// 64-bit limits.
int64_t WholeInches(double feet);
int64_t WholeCentimetres(double feet);

// Feet and inches from whole inches, the sign once in front: "2' 10\"", "0' 7\"", "-1' 2\"".
std::string FeetInchesText(double feet);
// Metres with two decimals from whole centimetres: "0.86 m", "12.00 m", "-0.05 m".
std::string MetresText(double feet);
// Whole centimetres, without the unit: "366", "-5".
std::string CentimetresText(double feet);

// A length in the form of units (kUnitsMetric: MetresText, any other value: FeetInchesText).
std::string LengthText(double feet, int32_t units);

// An area: "120 sq ft" (whole square feet; one decimal below 10) or "11.15 m²" (two decimals).
std::string AreaText(double squareFeet, int32_t units);

// What a size input box was given: a length with a unit, or a plain number, which keeps the meaning
// the box gave it before units were known (item units, for the height boxes).
struct LengthInput {
  bool HasUnit = false;
  double Value = 0;  // feet when HasUnit, otherwise the plain number
  bool operator==(const LengthInput&) const = default;
};

// Reads a size typed in either form: feet and inches (2'6", 2' 6", 30", 2.5', 3 ft, 8 in, 2 ft 6 in)
// or metric (76 cm, 0.76 m, 760 mm; a decimal comma is taken as a point), with an optional sign in
// front; blanks around the parts and the case of the unit names do not matter. A plain number is
// given back as it is. Fails with a sentence for the user when the text is empty, is no number, has
// an unknown unit ("12 furlongs") or anything after the size, or names more than 100,000 feet.
common::Result<LengthInput> ParseLengthInput(std::string_view text);

}  // namespace editor
