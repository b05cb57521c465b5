/*
 * Checks that marking a text leaves it unchanged and that templates are filled by argument number,
 * with a table of patterns covering reordered, repeated, missing and empty arguments.
 */
#include "common/ui_text.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(UiTextTest, MarkHandsTheTextBackUnchanged) {
  // Being constexpr, this also proves at compile time that a marked text can be used in constant
  // tables.
  constexpr const char* marked = UiText::tr("Clear all content?");
  EXPECT_STREQ(marked, "Clear all content?");
}

TEST(UiTextTest, FillInPutsEachArgumentWhereItsNumberStands) {
  struct Case {
    const char* Name;
    const char* Pattern;
    std::initializer_list<std::string_view> Arguments;
    const char* Expected;
  };
  // The unused "x" matters: a second search of the inserted "%2" would replace it.
  const Case cases[] = {
      {"one argument", "%1 items imported", {"12"}, "12 items imported"},
      {"order changed by the language", "%2: %1", {"first", "second"}, "second: first"},
      {"argument used twice", "%1 or %1", {"a"}, "a or a"},
      {"argument holding a marker is not filled again",
       "Saved as %1",
       {"%2 report.dat", "x"},
       "Saved as %2 report.dat"},
      {"marker without argument stays", "%1 of %2", {"3"}, "3 of %2"},
      {"percent that is no marker stays", "100% and %0 and %", {"x"}, "100% and %0 and %"},
      {"empty argument", "[%1]", {""}, "[]"},
      {"ninth argument", "%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
      {"marker at the very end", "Size %", {}, "Size %"},
  };
  // The case name is printed on failure, since the loop runs them all in one test.
  for (const Case& c : cases) EXPECT_EQ(FillIn(c.Pattern, c.Arguments), c.Expected) << c.Name;
}

}  // namespace
}  // namespace common
