/*
 * Checks the fixed-size field helpers and the conversions beneath them against literal bytes.
 */
#include "common/text_field.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// A 40-byte field has room for 39 characters and the NUL, so 39 fit exactly and 45 are cut.
TEST(TextField, KeepsAtMostThirtyNineCharacters) {
  std::array<char, 40> field{};
  std::string exact(39, 'a');
  SetFieldText(field, exact);
  EXPECT_EQ(FieldText(field), exact);
  SetFieldText(field, std::string(45, 'b'));
  EXPECT_EQ(FieldText(field), std::string(39, 'b'));
  EXPECT_EQ(field[39], '\0');
}

TEST(TextField, ShorterTextKeepsTheBytesAfterItsEnd) {
  std::array<char, 40> field{};
  // The fill makes untouched bytes visible: "Box" takes 0 to 2 and the NUL 3, so 4 must still hold
  // 'x'.
  field.fill('x');
  SetFieldText(field, "Box");
  EXPECT_EQ(FieldText(field), "Box");
  EXPECT_EQ(field[3], '\0');
  EXPECT_EQ(field[4], 'x');
}

TEST(TextField, FieldWithoutTerminatorReadsWhole) {
  std::array<char, 4> field{'a', 'b', 'c', 'd'};
  EXPECT_EQ(FieldText(field), "abcd");
}

TEST(TextField, Windows1252RoundTripAndReplacement) {
  struct Case {
    const char* utf8;
    const char* bytes;
  };
  // Some literals are split after an escape because \x takes in every hex digit that follows, such
  // as the 5 or the b.
  const Case cases[] = {
      {"caf\xC3\xA9", "caf\xE9"},  // é
      {"\xE2\x82\xAC"
       "5",
       "\x80"
       "5"},  // euro sign
      {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},
      {"\xE6\x97\xA5", "?"},      // CJK: not in Windows-1252
      {"\xF0\x9F\x98\x80", "?"},  // emoji
      {"a\xFF"
       "b",
       "a?b"},        // malformed UTF-8
      {"\xC3", "?"},  // cut sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
  }
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(TextField, CutCountsCharactersNotBytes) {
  // Two characters are four bytes here, so counting bytes would keep only one.
  EXPECT_EQ(CutToCharacters("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(CutToCharacters("abc", 10), "abc");
}

}  // namespace
}  // namespace common
