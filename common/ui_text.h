#pragma once
// Texts the user reads, in their English source form. The core writes and composes them in English
// and hands them to its user-interface port; the program shells show them in the user's language,
// looked up in the program's catalogue, and show the English text where the catalogue has none.
//
// UiText::tr marks a text for the catalogue: the catalogue tool (lupdate) reads every
// `UiText::tr("...")` of the sources and files it under the one context "common::UiText", which is
// the context the shells look the core's texts up in. The mark hands the text back unchanged, so a
// marked text is the English text wherever it is used, in constant tables as well.
//
// A text with parts that vary is marked as a template with %1 .. %9 where the parts go, translated
// whole through the port and filled in afterwards, so a language may put the parts in another order:
//   FillIn(port.Translated(UiText::tr("%1 items imported")), {count})

#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

struct UiText {
  static constexpr const char* tr(const char* text) { return text; }
};

// The template with each %1 .. %9 replaced by the argument of that number; the arguments' own
// text is not searched for markers again. A marker without its argument, a "%" before anything but a
// digit 1 to 9, and "%0" stay as they stand.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace common
