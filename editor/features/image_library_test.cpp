#include "editor/features/image_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace editor {
namespace {

std::vector<std::string> Descs(const ImageLibrary& library) {
  std::vector<std::string> descs;
  for (const LibraryEntry& e : library.Entries) descs.push_back(e.Desc);
  return descs;
}

TEST(LibraryCatalogue, HeadingOnlyGivesAnEmptyLibrary) {
  for (const char* text : {"", "Category,Description,W,D,H,Image", "Category,Description\r\n"}) {
    ImageLibrary library = ParseImageLibrary(text);
    EXPECT_EQ(library.Entries.size(), 1u) << text;
    EXPECT_EQ(LibraryCategories(library), std::vector<std::string>{"All"});
  }
}

TEST(LibraryCatalogue, SortsByCategoryThenDescriptionAndListsEachCategoryOnce) {
  ImageLibrary library = ParseImageLibrary(
      "Heading\r\nChairs,Stool,18,18,30,stool.png\r\nBeds,Queen,60,80,24,queen.png\r\n"
      "Chairs,Armchair,30,32,36,arm.png\r\nBeds,King,76,80,24,king.png\r\n");
  EXPECT_EQ(LibraryCategories(library), (std::vector<std::string>{"All", "Beds", "Chairs"}));
  EXPECT_EQ(Descs(library), (std::vector<std::string>{"", "King", "Queen", "Armchair", "Stool"}));
}

TEST(LibraryCatalogue, ParsesSixFieldsKeepingBlanksAndReadingNumbersAsSettings) {
  struct Case {
    const char* line;
    LibraryEntry expected;
  } cases[] = {
      {"Beds, Twin ,39,75.5,24,twin.png", {"Beds", " Twin ", "twin.png", 39, 76, 24}},
      {"Tables,Desk,  48in,x,2.5", {"Tables", "Desk", "", 48, 0, 2}},
      {"Solo", {"Solo", "", "", 0, 0, 0}},
      {"A,B,1,2,3,pic.png,extra", {"A", "B", "pic.png", 1, 2, 3}},
  };
  for (const Case& c : cases) {
    LibraryEntry e = ParseLibraryLine(c.line);
    EXPECT_EQ(e.Category, c.expected.Category) << c.line;
    EXPECT_EQ(e.Desc, c.expected.Desc) << c.line;
    EXPECT_EQ(e.Image, c.expected.Image) << c.line;
    EXPECT_EQ(e.Width, c.expected.Width) << c.line;
    EXPECT_EQ(e.Depth, c.expected.Depth) << c.line;
    EXPECT_EQ(e.Height, c.expected.Height) << c.line;
  }
  EXPECT_EQ(ParseLibraryLine(std::string(50, 'c')).Category, std::string(39, 'c'));
}

TEST(LibraryCatalogue, CompareEntriesIsByCharacterCode) {
  LibraryEntry a{"Beds", "bunk", "", 0, 0, 0}, b{"Beds", "Bunk", "", 0, 0, 0}, c{"beds", "A", "", 0, 0, 0};
  EXPECT_EQ(CompareEntries(a, b), 1);
  EXPECT_EQ(CompareEntries(b, a), -1);
  EXPECT_EQ(CompareEntries(a, a), 0);
  EXPECT_EQ(CompareEntries(b, c), -1);
}

struct LibraryFolder : ::testing::Test {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rv_library_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "files");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& text) { std::ofstream(folder / "files/library.txt", std::ios::binary) << text; }
};

TEST_F(LibraryFolder, MissingCatalogueLeavesOnlyAll) {
  ImageLibrary library;
  CategoryBox box;
  LoadImageLibrary(folder, library, box);
  EXPECT_EQ(box.Items, std::vector<std::string>{"All"});
  EXPECT_EQ(library.Entries.size(), 1u);
}

TEST_F(LibraryFolder, ReloadEmptiesTheBoxAndSelectsTheSameCategoryByName) {
  Write("h\nChairs,Stool,1,1,1,a\nTables,Desk,1,1,1,b\n");
  ImageLibrary library;
  CategoryBox box;
  LoadImageLibrary(folder, library, box);
  box.Selected = 2;  // Tables
  Write("h\nBeds,Bunk,1,1,1,c\nChairs,Stool,1,1,1,a\nTables,Desk,1,1,1,b\n");
  LoadImageLibrary(folder, library, box);
  EXPECT_EQ(box.Items, (std::vector<std::string>{"All", "Beds", "Chairs", "Tables"}));
  EXPECT_EQ(box.Text(), "Tables");
  // A category that went away keeps the position when it still exists.
  Write("h\nBeds,Bunk,1,1,1,c\n");
  LoadImageLibrary(folder, library, box);
  EXPECT_EQ(box.Selected, -1);
  box.Selected = 1;
  Write("h\nAttic,Box,1,1,1,c\nZoo,Cage,1,1,1,c\n");
  LoadImageLibrary(folder, library, box);
  EXPECT_EQ(box.Text(), "Attic");
}

TEST(LibraryTexts, LabelDropsTheLastDotOnAndAnyFolderPart) {
  struct {
    const char* desc;
    const char* label;
  } cases[] = {{"Table.small", "Table"}, {"Sofa", "Sofa"}, {"a.b.c", "a.b"},
               {"C:\\pics\\bed.png", "bed"}, {"x:y", "y"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(LibraryLabel(c.desc), c.label) << c.desc;
  EXPECT_EQ(LibrarySizeText(LibraryEntry{"", "", "", 36, 24, 0}), "36\" x 24\"");
  EXPECT_EQ(LibrarySizeText(LibraryEntry{"", "", "", -3, -4, 0}), "-3\" x-4\"");
}

ImageLibrary Members(int count, const std::string& category = "Tables") {
  ImageLibrary library;
  library.Entries.push_back(LibraryEntry{"Beds", "Other", "other.png", 1, 1, 1});
  for (int i = 0; i < count; ++i)
    library.Entries.push_back(LibraryEntry{category, "T" + std::to_string(i), "t.png", 36, 24, 30});
  return library;
}

TEST(DisplayImages, NarrowsToEightyWhenTheMembersDoNotFitThePanel) {
  auto none = [](const std::filesystem::path&) { return std::optional<PictureSize>(); };
  LibraryPanelLayout four = DisplayImages(Members(4), "Tables", 480, "/nowhere", none);
  EXPECT_EQ(four.Width, 100);
  EXPECT_EQ(four.Height, 480);
  LibraryPanelLayout five = DisplayImages(Members(5), "Tables", 480, "/nowhere", none);
  EXPECT_EQ(five.Width, 80);
  EXPECT_EQ(five.Height, 600);
  ASSERT_EQ(five.Slots.size(), 5u);
  EXPECT_EQ(five.Slots[4].Entry, 6);
  EXPECT_EQ(five.Slots[4].LabelY, 560);
  EXPECT_EQ(five.Slots[4].SizeY, 575);
  EXPECT_FALSE(five.Slots[4].HasPicture);
  EXPECT_EQ(five.Slots[4].SizeText, "36\" x 24\"");
  EXPECT_EQ(DisplayImages(Members(5), "All", 480, "/nowhere", none).Slots.size(), 6u);
  EXPECT_TRUE(DisplayImages(Members(5), "Lamps", 480, "/nowhere", none).Slots.empty());
}

TEST(DisplayImages, FitsAndCentresEachPicture) {
  struct {
    PictureSize size;
    int32_t x, y, w, h;
  } cases[] = {
      {{300, 150}, 0, 15, 100, 50},
      {{40, 80}, 30, 0, 40, 80},
      {{10, 10}, 10, 0, 80, 80},
      {{1000, 1}, 0, 40, 100, 0},
  };
  for (const auto& c : cases) {
    auto size = [&](const std::filesystem::path&) { return std::optional<PictureSize>(c.size); };
    LibraryPanelLayout layout = DisplayImages(Members(2), "Tables", 480, "/p", size);
    ASSERT_EQ(layout.Slots.size(), 2u);
    const LibrarySlot& s = layout.Slots[1];
    EXPECT_TRUE(s.HasPicture);
    EXPECT_EQ((std::array{s.X, s.Y, s.Width, s.Height}), (std::array{c.x, 120 + c.y, c.w, c.h}))
        << c.size.Width << "x" << c.size.Height;
    EXPECT_EQ(s.Picture, std::filesystem::path("/p/images/t.png"));
  }
}

TEST_F(LibraryFolder, PicturesAreFoundWithoutRegardToCase) {
  std::filesystem::create_directories(folder / "images");
  std::ofstream(folder / "images/Bed.PNG") << "x";
  ImageLibrary library;
  library.Entries.push_back(LibraryEntry{"Beds", "Bed", "bed.png", 1, 1, 1});
  std::filesystem::path seen;
  DisplayImages(library, "All", 480, folder, [&](const std::filesystem::path& p) {
    seen = p;
    return std::optional<PictureSize>();
  });
  EXPECT_EQ(seen.filename(), "Bed.PNG");
}

TEST(LibraryEntryAtPointer, CountsMembersFromTheScrolledSlot) {
  ImageLibrary library = Members(3);  // entry 1 is a bed, 2..4 are tables
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", 10, 0), 2);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", 10, 120), 3);  // scrolled by one slot
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", 119, 120), 3);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", 120, 120), 4);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", 0, 360), 0);
  EXPECT_EQ(LibraryEntryAtPointer(library, "All", 5, 0), 1);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Lamps", 5, 0), 0);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", -5, 0), 0);
}

}  // namespace
}  // namespace editor
