/*
 * Pins down the wording and rounding of lengths and areas, and which typed sizes are accepted or
 * refused. Tables hold one input a row with every form expected of it, and each row is traced by
 * name or text so a failure points to it. Expected lengths are written as fractions of a foot or
 * through the metre constant, which puts the rounding cases on or near their halfway points.
 */
#include "editor/document/unit_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace editor {
namespace {

TEST(UnitText, LengthsInBothForms) {
  struct Case {
    const char* name;
    double feet;
    const char* feetInches;
    const char* metres;
    const char* centimetres;
  };
  // Each form rounds the original length on its own, so signs can differ: -0.01 m is about -0.39
  // inches, which rounds to an unsigned 0, yet it is still -1 in centimetres. One metre is 39.37
  // inches, hence 39, or 3' 3".
  const Case cases[] = {
      {"zero", 0, "0' 0\"", "0.00 m", "0"},
      {"twelve feet", 12, "12' 0\"", "3.66 m", "366"},
      {"ten feet", 10, "10' 0\"", "3.05 m", "305"},
      {"feet and inches", 2 + 10 / 12.0, "2' 10\"", "0.86 m", "86"},
      {"under a foot", 7 / 12.0, "0' 7\"", "0.18 m", "18"},
      {"negative under a foot", -7 / 12.0, "-0' 7\"", "-0.18 m", "-18"},
      {"negative feet and inches", -14 / 12.0, "-1' 2\"", "-0.36 m", "-36"},
      {"half inch rounds to even (down)", 2.5 / 12.0, "0' 2\"", "0.06 m", "6"},
      {"half inch rounds to even (up)", 3.5 / 12.0, "0' 4\"", "0.09 m", "9"},
      {"eleven and a half inches carries", 11.5 / 12.0, "1' 0\"", "0.29 m", "29"},
      {"one metre", 1 / kMetresPerFoot, "3' 3\"", "1.00 m", "100"},
      {"five millimetres", 0.005 / kMetresPerFoot, "0' 0\"", "0.00 m", "0"},  // 0.5 cm: to even
      {"fifteen millimetres", 0.015 / kMetresPerFoot, "0' 1\"", "0.02 m", "2"},
      {"negative centimetre: no inch, no sign", -0.01 / kMetresPerFoot, "0' 0\"", "-0.01 m", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expectedFeet = c.feetInches;
    EXPECT_EQ(FeetInchesText(c.feet), expectedFeet);
    EXPECT_EQ(MetresText(c.feet), c.metres);
    EXPECT_EQ(CentimetresText(c.feet), c.centimetres);
    // The general call must match the specific one for each setting, so a swapped choice of units
    // shows up here.
    EXPECT_EQ(LengthText(c.feet, kUnitsFeetInches), expectedFeet);
    EXPECT_EQ(LengthText(c.feet, kUnitsMetric), c.metres);
  }
}

TEST(UnitText, Areas) {
  EXPECT_EQ(AreaText(120, kUnitsFeetInches), "120 sq ft");
  EXPECT_EQ(AreaText(120, kUnitsMetric), "11.15 m\u00b2");
  EXPECT_EQ(AreaText(2.25, kUnitsFeetInches), "2.2 sq ft");  // tenths, halves to even
  EXPECT_EQ(AreaText(9.96, kUnitsFeetInches), "10 sq ft");   // 99.6 tenths round to 100: whole feet
  EXPECT_EQ(AreaText(0, kUnitsFeetInches), "0.0 sq ft");
  EXPECT_EQ(AreaText(1 / (kMetresPerFoot * kMetresPerFoot), kUnitsMetric), "1.00 m\u00b2");
  // -1200 tenths lies outside the range from -99 to 99 that gets a decimal, so large negative
  // areas print whole as well.
  EXPECT_EQ(AreaText(-120, kUnitsFeetInches), "-120 sq ft");
}

TEST(UnitText, SizeInputsAcceptedAndRefused) {
  struct Accepted {
    const char* text;
    bool hasUnit;
    double value;  // feet, or the plain number
  };
  // The spellings of two and a half feet must all agree, with or without the closing inch mark: 2
  // + 6 / 12 and 30 / 12 are both 2.5. Rows without a unit expect the number back unconverted.
  const Accepted accepted[] = {
      {"2'6\"", true, 2.5},
      {"2' 6\"", true, 2.5},
      {"2'6", true, 2.5},
      {"2'6''", true, 2.5},
      {"30\"", true, 2.5},
      {"2.5'", true, 2.5},
      {"3 ft", true, 3},
      {"2 ft 6 in", true, 2.5},
      {"8 in", true, 8 / 12.0},
      {"76 cm", true, 0.76 / kMetresPerFoot},
      {"0.76 m", true, 0.76 / kMetresPerFoot},
      {"0.76m", true, 0.76 / kMetresPerFoot},
      {"760 mm", true, 0.76 / kMetresPerFoot},
      {"0,76 M", true, 0.76 / kMetresPerFoot},
      {"  76  CM  ", true, 0.76 / kMetresPerFoot},
      {"-1'", true, -1},
      {"50", false, 50},
      {" 20 ", false, 20},
      {"-3", false, -3},
      {"1.5", false, 1.5},
  };
  for (const Accepted& a : accepted) {
    SCOPED_TRACE(a.text);
    const common::Result<LengthInput> parsed = ParseLengthInput(a.text);
    // Stops the test before the value of a failed result is read, and prints the refusal.
    ASSERT_TRUE(parsed.Ok()) << parsed.Reason();
    EXPECT_EQ(parsed->HasUnit, a.hasUnit);
    // Conversions by way of cm, m and mm may differ in the last bits, hence the tolerance.
    EXPECT_NEAR(parsed->Value, a.value, 1e-9);
  }

  struct Refused {
    const char* text;
    const char* because;
  };
  // Rows stop at different stages. In "2 m 6" the 6 is left over, because only feet may take a
  // second number; "2' 6 cm" gets that far but has the wrong second unit.
  const Refused refused[] = {
      {"12 furlongs", "\"furlongs\" is not a unit"},
      {"", "empty"},
      {"   ", "empty"},
      {"tall", "does not start with a number"},
      {"cm 76", "does not start with a number"},
      {"2 m 6", "more after the size"},
      {"50abc", "\"abc\" is not a unit"},
      {"2' 6 cm", "only inches can follow the feet"},
      {"3 3", "more after the number"},
      {"200000 ft", "longer than 100,000 feet"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.text);
    const common::Result<LengthInput> parsed = ParseLengthInput(r.text);
    ASSERT_FALSE(parsed.Ok());
    // Only a fragment is matched, so the rest of the sentence can be reworded freely.
    EXPECT_NE(parsed.Reason().find(r.because), std::string::npos) << parsed.Reason();
    // The sentence says what the box does take.
    EXPECT_NE(parsed.Reason().find("76 cm"), std::string::npos);
  }
}

}  // namespace
}  // namespace editor
