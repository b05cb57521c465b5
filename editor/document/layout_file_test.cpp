#include "editor/document/layout_file.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/text_field.h"

namespace editor {
namespace {

LayoutDocument FiveBoxesThreeLive() {
  LayoutDocument doc;
  EditorSettings settings;
  for (int i = 1; i <= 5; ++i) AddDrawnItem(doc, settings, kShapeBox, {i * 10, i * 10, i * 10 + 5, i * 10 + 5});
  doc.ItemCount = 3;  // items 4 and 5 sit on the undo stack
  doc.Dirty = 1;
  return doc;
}

TEST(LayoutFile, RecordsAndHeaderWordsAreByteExact) {
  LayoutDocument doc = FiveBoxesThreeLive();
  doc.Items[0].Reserved200[3] = 0x5A;  // the rest of the header slot is written as it stands
  doc.Items[2].Reserved104 = {1, 2, 3, 4, 5, 6, 7, 8};
  doc.Items[5].Reserved304[15] = 0xEE;
  const std::string bytes = EncodeLayoutFile(doc.Items, doc.ItemCount, doc.Dirty);
  ASSERT_EQ(bytes.size(), 1920u);
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(common::GetI32(b + 0), 3);
  EXPECT_EQ(common::GetI32(b + 24), 1);
  EXPECT_EQ(b[203], 0x5A);
  EXPECT_EQ(common::GetI32(b + 320 * 4 + 4), 40);  // X1 of slot 4

  const common::Result<LayoutFileContents> decoded = DecodeLayoutFile(bytes);
  ASSERT_TRUE(decoded.Ok()) << decoded.Reason();
  const LayoutFileContents& contents = *decoded;
  EXPECT_EQ(contents.ItemCount, 3);
  EXPECT_EQ(contents.Dirty, 1);
  ASSERT_EQ(contents.Items.size(), 6u);
  for (std::size_t slot = 1; slot < 6; ++slot) EXPECT_EQ(contents.Items[slot], doc.Items[slot]) << slot;
  EXPECT_EQ(EncodeLayoutFile(contents.Items, contents.ItemCount, contents.Dirty), bytes);
}

TEST(LayoutFile, DamagedFilesAreRefusedWithTheReason) {
  const std::string good = EncodeLayoutFile(FiveBoxesThreeLive().Items, 3, 0);
  auto withWord = [&](std::size_t at, int32_t value) {
    std::string bytes = good;
    common::PutI32(reinterpret_cast<uint8_t*>(bytes.data()) + at, value);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"partial record", good.substr(0, 1919), "not a whole number"},
      {"one byte over", good + '\0', "not a whole number"},
      {"negative count", withWord(0, -1), "outside 0..5"},
      {"count above the slots", withWord(0, 6), "outside 0..5"},
      {"zero scale", withWord(320 * 2 + 24, 0), "item 2 has a scale factor of 0"},
      {"negative scale of the last live item", withWord(320 * 3 + 24, -20), "item 3"},
  };
  for (const Case& c : cases) {
    const common::Result<LayoutFileContents> decoded = DecodeLayoutFile(c.bytes);
    EXPECT_FALSE(decoded.Ok()) << c.name;
    EXPECT_NE(decoded.Reason().find(c.reason), std::string::npos) << c.name << ": " << decoded.Reason();
  }
  // A header slot alone (no items) is a valid empty layout, whatever its own scale word holds.
  const common::Result<LayoutFileContents> empty = DecodeLayoutFile(std::string(320, '\0'));
  ASSERT_TRUE(empty.Ok());
  EXPECT_EQ(empty->Items.size(), 1u);
}

// A damaged record on the undo stack costs only itself: the live items are all there, the stack closes
// up, and the count of what was left out is told.
TEST(LayoutFile, DamagedUndoStackRecordsAreDroppedAndCounted) {
  const LayoutDocument five = FiveBoxesThreeLive();
  std::string bytes = EncodeLayoutFile(five.Items, 3, 1);
  common::PutI32(reinterpret_cast<uint8_t*>(bytes.data()) + 320 * 4 + 24, 0);
  common::Result<LayoutFileContents> contents = DecodeLayoutFile(bytes);
  ASSERT_TRUE(contents.Ok()) << contents.Reason();
  EXPECT_EQ(contents->DroppedUndoItems, 1);
  EXPECT_EQ(contents->ItemCount, 3);
  EXPECT_EQ(contents->Dirty, 1);
  ASSERT_EQ(contents->Items.size(), 5u);
  for (std::size_t slot = 1; slot <= 3; ++slot) EXPECT_EQ(contents->Items[slot], five.Items[slot]) << slot;
  EXPECT_EQ(contents->Items[4], five.Items[5]);  // the record above the dropped one moves down
  common::PutI32(reinterpret_cast<uint8_t*>(bytes.data()) + 320 * 5 + 24, -1);
  contents = DecodeLayoutFile(bytes);
  ASSERT_TRUE(contents.Ok()) << contents.Reason();
  EXPECT_EQ(contents->DroppedUndoItems, 2);
  EXPECT_EQ(contents->Items.size(), 4u);
}

}  // namespace
}  // namespace editor
