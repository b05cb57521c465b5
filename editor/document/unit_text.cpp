/*
 * Turns lengths and areas in feet into text, and typed sizes back into feet. Output rounds once to
 * a whole count of the smallest unit shown and then splits that integer, so carries and signs come
 * out right. Input goes through a small cursor that takes sign, number and unit in turn, with
 * optional inches after feet. Whatever the cursor has not consumed by the end makes the input a
 * refusal with a sentence for the user.
 */
#include "editor/document/unit_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/number_text.h"

namespace editor {
namespace {

constexpr double kLargestInputFeet = 100000.0;

std::string SignText(bool negative) { return negative ? "-" : ""; }

// Whole hundredths (or tenths) as "12.34": the sign once, then the digits.
std::string FixedText(int64_t scaled, int decimals) {
  const int64_t unit = decimals == 1 ? 10 : 100;
  const bool negative = scaled < 0;
  // Negating as unsigned keeps the lowest 64-bit value from overflowing. With two decimals, -5 has
  // magnitude 5 and becomes -0.05: the sign cannot come from the whole part, which is 0.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, decimals == 1 ? "%01llu" : "%02llu",
                static_cast<unsigned long long>(magnitude % static_cast<uint64_t>(unit)));
  return SignText(negative) + std::to_string(magnitude / static_cast<uint64_t>(unit)) + "." + fraction;
}

// --- Reading a typed size ---

struct Reader {
  // A view, so the typed text must outlive the reader.
  std::string_view text;
  std::size_t at = 0;

  void SkipBlanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  }
  bool AtEnd() const { return at >= text.size(); }
  bool Take(char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Digits with an optional fraction after a point or comma; nothing when no digit starts here.
  std::optional<double> Number() {
    const std::size_t start = at;
    std::string digits;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) digits += text[at++];
    // A point or comma is taken only when a digit follows. So .5 reads as 0.5, while in "2." the
    // point stays unread and the caller's end check refuses it.
    if (at < text.size() && (text[at] == '.' || text[at] == ',') && at + 1 < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
      digits += '.';
      ++at;
      while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) digits += text[at++];
    }
    if (digits.empty()) {
      at = start;
      return std::nullopt;
    }
    return std::strtod(digits.c_str(), nullptr);
  }
  // A unit word (letters only), lower-cased.
  std::string Word() {
    std::string word;
    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])))
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++])));
    return word;
  }
};

// None means no unit was written, which is allowed; Unknown means a word was there but is not in
// the list, which is refused.
enum class Unit { None, Feet, Inches, Metres, Centimetres, Millimetres, Unknown };

// The unit after a number: a foot or inch mark ('' counts as an inch mark) or a unit name.
Unit ReadUnit(Reader& r, std::string& word) {
  r.SkipBlanks();
  if (r.Take('"')) return Unit::Inches;
  // Two single marks are tried before settling on feet, so 30'' is thirty inches.
  if (r.Take('\'')) return r.Take('\'') ? Unit::Inches : Unit::Feet;
  word = r.Word();
  // Other symbols also end up here, left unread for the caller to refuse.
  if (word.empty()) return Unit::None;
  if (word == "ft" || word == "foot" || word == "feet") return Unit::Feet;
  if (word == "in" || word == "inch" || word == "inches") return Unit::Inches;
  if (word == "m" || word == "metre" || word == "metres" || word == "meter" || word == "meters") return Unit::Metres;
  if (word == "cm") return Unit::Centimetres;
  if (word == "mm") return Unit::Millimetres;
  return Unit::Unknown;
}

// Metric values divide by the metres in a foot: 76 cm is 76 / 30.48, about 2.493 feet. Feet pass
// through unchanged.
double FeetOf(double value, Unit unit) {
  switch (unit) {
    case Unit::Inches: return value / kInchesPerFoot;
    case Unit::Metres: return value / kMetresPerFoot;
    case Unit::Centimetres: return value / (100.0 * kMetresPerFoot);
    case Unit::Millimetres: return value / (1000.0 * kMetresPerFoot);
    default: return value;
  }
}

common::Failure NotASize(std::string_view text, const std::string& why) {
  return common::Fail("\"" + std::string(text) + "\" is not a size: " + why +
                      ". Give feet and inches (2'6\", 30\", 2.5') or metric (76 cm, 0.76 m, 760 mm).");
}

}  // namespace

int64_t WholeInches(double feet) { return common::RoundHalfEven64(feet * kInchesPerFoot); }

int64_t WholeCentimetres(double feet) { return common::RoundHalfEven64(feet * kMetresPerFoot * 100.0); }

std::string FeetInchesText(double feet) {
  // Rounding comes before the split into feet and inches: 11.5 inches becomes 12 and prints as 1'
  // 0", never as 0' 12".
  const int64_t inches = WholeInches(feet);
  const bool negative = inches < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(inches) : static_cast<uint64_t>(inches);
  return SignText(negative) + std::to_string(magnitude / 12) + "' " + std::to_string(magnitude % 12) + "\"";
}

std::string MetresText(double feet) { return FixedText(WholeCentimetres(feet), 2) + " m"; }

std::string CentimetresText(double feet) { return std::to_string(WholeCentimetres(feet)); }

std::string LengthText(double feet, int32_t units) {
  return units == kUnitsMetric ? MetresText(feet) : FeetInchesText(feet);
}

std::string AreaText(double squareFeet, int32_t units) {
  if (units == kUnitsMetric) {
    const double squareMetres = squareFeet * kMetresPerFoot * kMetresPerFoot;
    return FixedText(common::RoundHalfEven64(squareMetres * 100.0), 2) + " m\u00b2";
  }
  const int64_t tenths = common::RoundHalfEven64(squareFeet * 10.0);
  // The choice rests on the rounded tenths, not the raw area: 9.96 gives 100 tenths and prints as
  // 10, where 9.94 gives 99 and prints as 9.9.
  if (tenths > -100 && tenths < 100) return FixedText(tenths, 1) + " sq ft";
  // Rounds the area itself again rather than the tenths: 13.46 would go through 13.5 to 14, but is
  // 13.
  return std::to_string(common::RoundHalfEven64(squareFeet)) + " sq ft";
}

common::Result<LengthInput> ParseLengthInput(std::string_view text) {
  Reader r{text};
  r.SkipBlanks();
  if (r.AtEnd()) return NotASize(text, "it is empty");
  // The sign is only remembered here and applied to the finished total, so -2'6" is -2.5 feet and
  // not -2 plus 6 inches.
  const bool negative = r.Take('-');
  if (!negative) r.Take('+');
  r.SkipBlanks();
  const std::optional<double> number = r.Number();
  if (!number) return NotASize(text, "it does not start with a number");
  std::string word;
  const Unit unit = ReadUnit(r, word);
  if (unit == Unit::Unknown) return NotASize(text, "\"" + word + "\" is not a unit this editor knows");
  double value = *number;
  if (unit == Unit::None) {
    r.SkipBlanks();
    if (!r.AtEnd()) return NotASize(text, "there is more after the number");
    // A plain number skips the feet limit, since its unit is the box's business.
    return LengthInput{false, negative ? -value : value};
  }
  double feet = FeetOf(value, unit);
  if (unit == Unit::Feet) {
    // Inches may follow the feet: 2'6", 2' 6, 2 ft 6 in.
    r.SkipBlanks();
    // When no number follows, the reader has not moved and the end check below decides. Inches may
    // exceed 11: 2'30" is 2 + 30 / 12 = 4.5 feet.
    if (const std::optional<double> inches = r.Number()) {
      std::string inchWord;
      const Unit inchUnit = ReadUnit(r, inchWord);
      if (inchUnit != Unit::Inches && inchUnit != Unit::None) return NotASize(text, "only inches can follow the feet");
      feet += *inches / kInchesPerFoot;
    }
  }
  r.SkipBlanks();
  if (!r.AtEnd()) return NotASize(text, "there is more after the size");
  // Checked in feet after conversion and before the sign, so one limit serves all units and both
  // directions; exactly 100,000 passes. The finite check also catches digit runs too long for a
  // double.
  if (!std::isfinite(feet) || feet > kLargestInputFeet) return NotASize(text, "it is longer than 100,000 feet");
  return LengthInput{true, negative ? -feet : feet};
}

}  // namespace editor
