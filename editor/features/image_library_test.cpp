/*
 * Checks the image library from reading the catalogue to placing a piece on the canvas. Libraries
 * come either from a short catalogue text or from entries pushed by hand; the latter have no
 * catalogue order and are listed as they were added. Tests that need files use a temporary folder
 * laid out like the program folder, and picture sizes come from small functions instead of real
 * images. Layout tests call DisplayImages first and pass its result on to LibrarySlotAt, as the
 * slots depend on the width, members and scales found there.
 */
#include "editor/features/image_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <array>
#include <climits>
#include <fstream>
#include <map>
#include "editor/document/item_fixture_test.h"
#include "editor/document/unit_text.h"

namespace editor {
namespace {

// Entry 0 is included, so each expected list starts with an empty description.
std::vector<std::string> Descs(const ImageLibrary& library) {
  std::vector<std::string> descs;
  for (const LibraryEntry& e : library.Entries) descs.push_back(e.Desc);
  return descs;
}

TEST(LibraryCatalogue, HeadingOnlyGivesAnEmptyLibrary) {
  // An empty text, a heading without a line end and a heading with one must all leave just the
  // empty entry 0.
  for (const char* text : {"", "Category,Description,W,D,H,Image", "Category,Description\r\n"}) {
    ImageLibrary library = ParseImageLibrary(text);
    EXPECT_EQ(library.Entries.size(), 1u) << text;
    EXPECT_EQ(LibraryCategories(library), std::vector<std::string>{"All"});
  }
}

TEST(LibraryCatalogue, SortsByCategoryThenDescriptionAndListsEachCategoryOnce) {
  // The lines are out of order both between and within the categories, so both sort keys are
  // needed to get the expected result.
  ImageLibrary library = ParseImageLibrary(
      "Heading\r\nChairs,Stool,18,18,30,stool.png\r\nBeds,Queen,60,80,24,queen.png\r\n"
      "Chairs,Armchair,30,32,36,arm.png\r\nBeds,King,76,80,24,king.png\r\n");
  EXPECT_EQ(LibraryCategories(library), (std::vector<std::string>{"All", "Beds", "Chairs"}));
  EXPECT_EQ(Descs(library), (std::vector<std::string>{"", "King", "Queen", "Armchair", "Stool"}));
}

TEST(LibraryCatalogue, ParsesSixFieldsKeepingBlanksAndReadingNumbersAsSettings) {
  struct Case {
    const char* line;
    // The members of LibraryEntry come in another order than the fields of a line: the picture
    // name stands third here but sixth in the catalogue.
    LibraryEntry expected;
  } cases[] = {
      {"Beds, Twin ,39,75.5,24,twin.png", {"Beds", " Twin ", "twin.png", 39, 76, 24}},
      {"Tables,Desk,  48in,x,2.5", {"Tables", "Desk", "", 48, 0, 2}},
      {"Solo", {"Solo", "", "", 0, 0, 0}},
      {"A,B,1,2,3,pic.png,extra", {"A", "B", "pic.png", 1, 2, 3}},
  };
  for (const Case& c : cases) {
    // The cases show how numbers are read: 75.5 becomes 76 and 2.5 becomes 2 (halves go to the
    // even number), "  48in" gives 48 and "x" gives 0. A seventh field is ignored.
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
  // Capital letters have lower codes than small ones, so "bunk" comes after "Bunk".
  EXPECT_EQ(CompareEntries(a, b), 1);
  EXPECT_EQ(CompareEntries(b, a), -1);
  EXPECT_EQ(CompareEntries(a, a), 0);
  // The category decides before the description: "Beds" comes before "beds", although "Bunk" would
  // come after "A".
  EXPECT_EQ(CompareEntries(b, c), -1);
}

struct LibraryFolder : ::testing::Test {
  // The process number in the name keeps test programs running at the same time out of each
  // other's folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rv_library_" + std::to_string(::getpid()));
  void SetUp() override {
    // Clears what an earlier run that did not reach TearDown may have left under the same name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "files");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Binary mode keeps the line ends as written. The stream is a temporary, so the file is closed
  // and complete when the statement ends.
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
  // The box holds All, Chairs, Tables at this point. After the reload Tables is at 3, so keeping
  // the index alone would select Chairs.
  box.Selected = 2;  // Tables
  Write("h\nBeds,Bunk,1,1,1,c\nChairs,Stool,1,1,1,a\nTables,Desk,1,1,1,b\n");
  LoadImageLibrary(folder, library, box);
  EXPECT_EQ(box.Items, (std::vector<std::string>{"All", "Beds", "Chairs", "Tables"}));
  EXPECT_EQ(box.Text(), "Tables");
  // A category that went away keeps the position when it still exists.
  Write("h\nBeds,Bunk,1,1,1,c\n");
  LoadImageLibrary(folder, library, box);
  // Tables was at position 3 and the box now has just All and Beds, so neither the name nor the
  // position can be kept.
  EXPECT_EQ(box.Selected, -1);
  box.Selected = 1;
  Write("h\nAttic,Box,1,1,1,c\nZoo,Cage,1,1,1,c\n");
  LoadImageLibrary(folder, library, box);
  // Beds at position 1 is gone, but position 1 still exists and now holds Attic.
  EXPECT_EQ(box.Text(), "Attic");
}

TEST(LibraryTexts, LabelDropsTheLastDotOnAndAnyFolderPart) {
  struct {
    const char* desc;
    const char* label;
  } cases[] = {{"Table.small", "Table"},     {"Sofa", "Sofa"}, {"a.b.c", "a.b"},
               {"C:\\pics\\bed.png", "bed"}, {"x:y", "y"},     {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(LibraryLabel(c.desc), c.label) << c.desc;
  EXPECT_EQ(LibrarySizeText(LibraryEntry{"", "", "", 36, 24, 0}), "36\" x 24\"");
  // The minus sign takes the place of the blank in front of the depth, hence no gap after the x.
  EXPECT_EQ(LibrarySizeText(LibraryEntry{"", "", "", -3, -4, 0}), "-3\" x-4\"");
}

// Entry 1 is always a bed and the requested pieces start at entry 2, so a member's slot number and
// its entry number differ. A mix-up of the two shows in the tests.
ImageLibrary Members(int count, const std::string& category = "Tables", double width = 36, double depth = 24) {
  ImageLibrary library;
  library.Entries.push_back(LibraryEntry{"Beds", "Other", "other.png", 1, 1, 1});
  for (int i = 0; i < count; ++i)
    library.Entries.push_back(LibraryEntry{category, "T" + std::to_string(i), "t.png", width, depth, 30});
  return library;
}

TEST(DisplayImages, NarrowsToEightyWhenTheMembersDoNotFitThePanel) {
  auto none = [](const std::filesystem::path&) { return std::optional<PictureSize>(); };
  // 480 pixels hold exactly four slots of 120, the last count that needs no scroll bar.
  LibraryPanelLayout four = DisplayImages(Members(4), "Tables", "", 480);
  EXPECT_EQ(four.Width, 100);
  EXPECT_EQ(four.Height, 480);
  const ImageLibrary library = Members(5);
  LibraryPanelLayout five = DisplayImages(library, "Tables", "", 480);
  EXPECT_EQ(five.Width, 80);
  EXPECT_EQ(five.Height, 600);
  ASSERT_EQ(five.Members, (std::vector<int32_t>{2, 3, 4, 5, 6}));
  const LibrarySlot slot = LibrarySlotAt(library, five, 4, "/nowhere", none);
  EXPECT_EQ(slot.Entry, 6);
  // Slot 4 starts at 4 * 120 = 480; the label is 80 below that and the size text 95 below.
  EXPECT_EQ(slot.LabelY, 560);
  EXPECT_EQ(slot.SizeY, 575);
  EXPECT_FALSE(slot.HasPicture);
  EXPECT_EQ(slot.Label, "T4");
  EXPECT_EQ(slot.SizeText, "36\" x 24\"");
  // "All" counts the bed as well, which makes six.
  EXPECT_EQ(DisplayImages(Members(5), "All", "", 480).Members.size(), 6u);
  EXPECT_TRUE(DisplayImages(Members(5), "Lamps", "", 480).Members.empty());
  // The search counts for the width too: two matches fit.
  EXPECT_EQ(DisplayImages(Members(5), "Tables", "t3", 480).Members, std::vector<int32_t>{5});
  EXPECT_EQ(DisplayImages(Members(5), "Tables", "t3", 480).Width, 100);
}

TEST_F(LibraryFolder, FitsAndCentresEachPictureOfAnEntryWithoutASize) {
  std::filesystem::create_directories(folder / "images");
  // The content does not matter: the file only has to exist, as the size comes from the function
  // below.
  std::ofstream(folder / "images/t.png") << "x";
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
    // With width and depth 0 the category gets no scale, so each picture is fitted into the whole
    // 100 x 80 box.
    const ImageLibrary library = Members(2, "Tables", 0, 0);
    const LibraryPanelLayout layout = DisplayImages(library, "Tables", "", 480);
    const LibrarySlot s = LibrarySlotAt(library, layout, 1, folder, size);
    EXPECT_TRUE(s.HasPicture);
    // Slot 1 starts at row 120. The 40 x 80 picture keeps its size and is centred at (100 - 40) /
    // 2 = 30. The 10 x 10 one is enlarged to 80 x 80. At 1000 x 1 the height of 0.1 rounds to 0,
    // and the picture still counts as present.
    EXPECT_EQ((std::array{s.X, s.Y, s.Width, s.Height}), (std::array{c.x, 120 + c.y, c.w, c.h}))
        << c.size.Width << "x" << c.size.Height;
  }
}

// The pieces of one category are drawn to one scale, the largest at which the widest and the deepest
// fit: 100 / 84 pixels per inch for this seating, in "All" as in "Seating".
TEST(DisplayImages, DrawsTheThumbnailsOfACategoryToOneScale) {
  ImageLibrary library = ParseImageLibrary(
      "h\nSeating,Sofa,84,36,34,sofa.png\nSeating,Loveseat,60,36,34,loveseat.png\n"
      "Seating,Dining Chair,18,20,36,chair.png\nBeds,Twin Bed,39,75,24,bed.png\n");
  // Each picture has the proportions of its piece, ten pixels to the inch.
  auto size = [&](const std::filesystem::path& file) -> std::optional<PictureSize> {
    // Entry 0 has no picture name and is passed over. Any other file name gives no size, which
    // would show as a slot without a picture.
    for (const LibraryEntry& e : library.Entries)
      if (!e.Image.empty() && file.filename() == e.Image)
        return PictureSize{static_cast<int32_t>(e.Width * 10), static_cast<int32_t>(e.Depth * 10)};
    return std::nullopt;
  };
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rv_library_scale_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "images");
  for (const char* name : {"sofa.png", "loveseat.png", "chair.png", "bed.png"})
    std::ofstream(folder / "images" / name) << "x";
  auto sizes = [&](std::string_view category) {
    // The panel is tall enough for ten slots, so the width is 100 for both categories asked for.
    // With a width of 80 the scales would differ and the sizes could not be compared.
    const LibraryPanelLayout layout = DisplayImages(library, category, "", 1200);
    std::map<std::string, std::array<int32_t, 2>> drawn;
    for (std::size_t k = 0; k < layout.Members.size(); ++k) {
      const LibrarySlot slot = LibrarySlotAt(library, layout, k, folder, size);
      EXPECT_TRUE(slot.HasPicture) << slot.Label;
      drawn[slot.Label] = {slot.Width, slot.Height};
    }
    return drawn;
  };
  auto seating = sizes("Seating");
  // The sofa fills the width, and its depth is 36 * 100 / 84 = 42.9, drawn as 43.
  EXPECT_EQ(seating["Sofa"], (std::array{100, 43}));
  EXPECT_EQ(seating["Loveseat"], (std::array{71, 43}));
  // At the same scale 18 x 20 inches become 21.4 x 23.8 pixels, rounded to 21 x 24.
  EXPECT_EQ(seating["Dining Chair"], (std::array{21, 24}));
  auto all = sizes("All");
  EXPECT_EQ(all["Dining Chair"], seating["Dining Chair"]);
  // Here the depth decides: 80 / 75 pixels per inch make the 39 inches 41.6 pixels wide, rounded
  // to 42.
  EXPECT_EQ(all["Twin Bed"], (std::array{42, 80}));  // the bed's category has a scale of its own
  std::filesystem::remove_all(folder);
}

TEST_F(LibraryFolder, PicturesAreFoundWithoutRegardToCase) {
  std::filesystem::create_directories(folder / "images");
  std::ofstream(folder / "images/Bed.PNG") << "x";
  ImageLibrary library;
  library.Entries.push_back(LibraryEntry{"Beds", "Bed", "bed.png", 1, 1, 1});
  std::filesystem::path seen;
  LibrarySlot slot =
      LibrarySlotAt(library, DisplayImages(library, "All", "", 480), 0, folder, [&](const std::filesystem::path& p) {
        // Records the path that is asked for and reports no size. The slot must keep that path
        // even though no picture is drawn.
        seen = p;
        return std::optional<PictureSize>();
      });
  EXPECT_EQ(seen.filename(), "Bed.PNG");
  EXPECT_EQ(slot.Picture, seen);
}

// Catalogues may come from elsewhere: only a plain name of a regular file inside the images folder is
// read; any other name shows the entry with its texts and no picture.
TEST_F(LibraryFolder, PictureNamesThatLeadOutOfTheImagesFolderAreRefused) {
  std::filesystem::create_directories(folder / "images/sub");
  std::filesystem::create_directories(folder / "outside");
  std::ofstream(folder / "outside/secret.png") << "secret";
  std::ofstream(folder / "images/sub/x.png") << "x";
  std::ofstream(folder / "images/chair.png") << "x";
#if !defined(_WIN32)  // Windows has no FIFOs: there the name leads to nothing
  // A named pipe has a plain name but is no regular file, and opening one to read could wait for a
  // writer without end.
  ASSERT_EQ(::mkfifo((folder / "images/fifo.png").c_str(), 0600), 0);
#endif
  // The full path leads to a file that really exists, so a refusal comes from the form of the name
  // and not from a failed search.
  const std::string absolute = (folder / "outside/secret.png").string();
  struct {
    std::string name;
    bool read;
  } cases[] = {
      {"../../../outside/secret.png", false},
      {"../outside/secret.png", false},
      {absolute, false},
      {"sub/x.png", false},
      {"sub\\x.png", false},
      {"C:secret.png", false},
      {"..", false},
      {"fifo.png", false},
      {"sub", false},
      {"chair.png", true},
      {"CHAIR.png", true},
  };
  for (const auto& c : cases) {
    ImageLibrary library;
    // The catalogue cuts names to 39 characters; the absolute one is given whole here.
    library.Entries.push_back(LibraryEntry{"Chairs", "Chair", c.name, 18, 20, 30});
    // Shows whether the size function was called at all: for a refused name the file must not even
    // be asked for its size.
    bool asked = false;
    const LibrarySlot slot =
        LibrarySlotAt(library, DisplayImages(library, "All", "", 480), 0, folder, [&](const std::filesystem::path&) {
          asked = true;
          return std::optional<PictureSize>(PictureSize{10, 10});
        });
    EXPECT_EQ(asked, c.read) << c.name;
    EXPECT_EQ(slot.HasPicture, c.read) << c.name;
    EXPECT_EQ(slot.Picture.empty(), !c.read) << c.name;
    // The texts come from the entry and must be there whether or not the picture name was
    // accepted.
    EXPECT_EQ(slot.Label, "Chair") << c.name;
    EXPECT_EQ(slot.SizeText, "18\" x 20\"") << c.name;
  }
}

TEST(LibraryMembers, AllFollowsTheCatalogueAndACategoryIsSorted) {
  // Sorted, the entries are Bathtub 1, Toilet 2, Crib 3, Twin 4 and Sofa 5, so the catalogue order
  // is 4, 5, 2, 3, 1.
  ImageLibrary library = ParseImageLibrary(
      "h\nBeds,Twin,39,75,24,a\nSeating,Sofa,84,36,34,b\nBath,Toilet,20,28,30,c\nBeds,Crib,28,52,36,d\n"
      "Bath,Bathtub,60,30,20,e\n");
  auto descs = [&](const std::vector<int32_t>& members) {
    std::vector<std::string> d;
    for (int32_t i : members) d.push_back(library.Entries[static_cast<std::size_t>(i)].Desc);
    return d;
  };
  EXPECT_EQ(descs(LibraryMembers(library, "All")),
            (std::vector<std::string>{"Twin", "Sofa", "Toilet", "Crib", "Bathtub"}));
  EXPECT_EQ(descs(LibraryMembers(library, "Beds")), (std::vector<std::string>{"Crib", "Twin"}));
  // A search thins out the list but leaves the order of the catalogue's lines as it is.
  EXPECT_EQ(descs(LibraryMembers(library, "All", "t")), (std::vector<std::string>{"Twin", "Toilet", "Bathtub"}));
  // The double-click finds the entry that the panel shows.
  EXPECT_EQ(library.Entries[LibraryEntryAtPointer(library, "All", "", 10, 0)].Desc, "Twin");
  // Pointer row 10 plus 120 scrolled gives row 130, which lies in slot 1.
  EXPECT_EQ(library.Entries[LibraryEntryAtPointer(library, "All", "", 10, 120)].Desc, "Sofa");
  EXPECT_EQ(library.Entries[LibraryEntryAtPointer(library, "All", "bath", 10, 0)].Desc, "Bathtub");
}

TEST(LibraryMembers, SearchMatchesEveryWordInTheDescriptionIgnoringCase) {
  struct {
    const char* desc;
    const char* search;
    bool match;
  } cases[] = {
      {"Queen Bed", "", true},          {"Queen Bed", "  ", true},
      {"Queen Bed", "bed", true},       {"Queen Bed", "BED queen", true},
      {"Queen Bed", "bed king", false}, {"Queen Bed", "ueen b", true},
      {"Queen Bed", "queens", false},   {"", "a", false},
      {"Sofa.big", ".BIG", true},
  };
  // "ueen b" counts as the two words "ueen" and "b", each found inside the description. "queens"
  // fails because the whole word has to occur.
  for (const auto& c : cases) EXPECT_EQ(MatchesLibrarySearch(c.desc, c.search), c.match) << c.desc << " / " << c.search;
}

TEST(DisplayImages, SlotsInViewAreThoseThatMeetTheRows) {
  LibraryPanelLayout layout;
  // The function uses only the number of members, so their values can stay 0.
  layout.Members.resize(10);
  struct {
    int32_t top, height;
    std::size_t first, last;
  } cases[] = {
      {0, 480, 0, 4},      {0, 481, 0, 5},    {119, 2, 0, 2},    {120, 120, 1, 2},  {1100, 500, 9, 10},
      {5000, 100, 10, 10}, {-200, 100, 0, 0}, {-200, 320, 0, 1}, {-200, 321, 0, 2}, {0, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LibrarySlotsInView(layout, c.top, c.height), std::pair(c.first, c.last)) << c.top << "+" << c.height;
}

TEST(LibraryEntryAtPointer, CountsMembersFromTheScrolledSlot) {
  ImageLibrary library = Members(3);  // entry 1 is a bed, 2..4 are tables
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "", 10, 0), 2);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "", 10, 120), 3);  // scrolled by one slot
  // Row 119 + 120 = 239 is the last one of slot 1; one pixel further, 240, is the first of slot 2.
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "", 119, 120), 3);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "", 120, 120), 4);
  // Row 360 lies just below the three slots, where the answer is 0.
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "", 0, 360), 0);
  EXPECT_EQ(LibraryEntryAtPointer(library, "All", "", 5, 0), 1);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Lamps", "", 5, 0), 0);
  // Above the surface there is no entry, although a plain division would round -5 to slot 0.
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "", -5, 0), 0);
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "T2", 5, 0), 4);
  // The search leaves a single member, so slot 1 is empty although the category has three tables.
  EXPECT_EQ(LibraryEntryAtPointer(library, "Tables", "T2", 125, 0), 0);
}

LayoutItem ItemAt(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return testing::MakeItem(kShapeBox, {x1, y1, x2, y2}, "");
}

// A piece goes two cells from the snapped view corner; each further piece that would land on one put
// there before goes one cell further right and down.
TEST(LibraryInsertCorner, StepsPastThePiecesPutThereBefore) {
  EditorSettings settings;
  // One cell is 20 pixels and stands for one foot, which makes the expected item sizes easy to
  // work out.
  settings.PPC = 20;
  settings.FPC = 1;
  LayoutDocument doc;
  const LibraryEntry chair{"Seating", "Chair", "chair.png", 18, 20, 36};
  std::vector<CanvasPoint> corners;
  for (int i = 0; i < 4; ++i) {
    const CanvasPoint corner = LibraryInsertCorner(doc, settings, {0, 0});
    corners.push_back(corner);
    AddLibraryItemAt(doc, settings, chair, corner, 0);
  }
  EXPECT_EQ(corners, (std::vector<CanvasPoint>{{40, 40}, {60, 60}, {80, 80}, {100, 100}}));
  // The second chair starts at 60, 60. Its 18 inches are 1.5 cells or 30 pixels, and its 20 inches
  // are 33.3 pixels, rounded to 33.
  EXPECT_EQ((std::array{doc.Items[2].X1, doc.Items[2].Y1, doc.Items[2].X2, doc.Items[2].Y2}),
            (std::array{60, 60, 90, 93}));
  // The first piece moved away: its place is free again, the next fills it.
  doc.Items[1].X1 += 400;
  // Both x values move together, so the item keeps its size and its corner goes from 40 to 440.
  doc.Items[1].X2 += 400;
  EXPECT_EQ(LibraryInsertCorner(doc, settings, {0, 0}), (CanvasPoint{40, 40}));
  // Another view corner starts from its own place; items elsewhere do not count.
  EXPECT_EQ(LibraryInsertCorner(doc, settings, {131, 49}), (CanvasPoint{180, 80}));
  // Removed items (the undo stack above ItemCount) do not count either.
  doc.ItemCount = 1;
  EXPECT_EQ(LibraryInsertCorner(doc, settings, {0, 0}), (CanvasPoint{40, 40}));
  // A box drawn with its corner there (in either point order) is stepped past too.
  LayoutDocument drawn;
  // The points are given from bottom right to top left; the corner that counts is still 40, 40.
  drawn.Items.push_back(ItemAt(90, 70, 40, 40));
  drawn.ItemCount = 1;
  EXPECT_EQ(LibraryInsertCorner(drawn, settings, {0, 0}), (CanvasPoint{60, 60}));
  // The step is the grid cell, 25 pixels here.
  settings.PPC = 25;
  // With cells of 25 the search starts at 50, 50. The box at 40, 40 is not in the way, this one
  // is, so the piece goes to 75, 75.
  drawn.Items.push_back(ItemAt(50, 50, 90, 90));
  drawn.ItemCount = 2;
  EXPECT_EQ(LibraryInsertCorner(drawn, settings, {0, 0}), (CanvasPoint{75, 75}));
}

TEST(LibraryInsertCorner, StopsAtTheEndOfTheCoordinateRange) {
  EditorSettings settings;
  settings.PPC = 20;
  LayoutDocument doc;
  const int32_t last = 2147483640;  // the last multiple of 20 below INT32_MAX
  // Three items stand on the last three grid corners, so each step meets a taken place.
  for (int32_t corner : {last - 40, last - 20, last}) doc.Items.push_back(ItemAt(corner, corner, INT32_MAX, INT32_MAX));
  doc.ItemCount = 3;
  // The search starts at last - 40 and goes on to last. One more step would be 2147483660, above
  // INT32_MAX, so it stays on a corner that is taken.
  EXPECT_EQ(LibraryInsertCorner(doc, settings, {last - 80, last - 80}), (CanvasPoint{last, last}));
}

TEST(LibraryDropCorner, SnapsAsADrawnItemsCornerIs) {
  struct {
    int32_t snap, half;
    bool ctrl;
    CanvasPoint drop, corner;
  } cases[] = {
      {1, 0, false, {27, 33}, {20, 40}}, {1, 1, false, {27, 33}, {30, 30}}, {1, 0, true, {27, 33}, {27, 33}},
      {0, 0, false, {27, 33}, {27, 33}}, {1, 0, false, {9, 10}, {0, 20}},
  };
  for (const auto& c : cases) {
    EditorSettings settings;
    settings.PPC = 20;
    settings.SnapToGrid = c.snap;
    settings.SnapHalf = c.half;
    // With whole cells 27 goes to 20 and 33 to 40; with half cells of 10 both go to 30. A value
    // exactly halfway, 10, goes up to 20. With Ctrl held or snapping off the point stays as
    // dropped.
    EXPECT_EQ(LibraryDropCorner(settings, c.drop, c.ctrl), c.corner) << c.snap << c.half << c.ctrl;
  }
}

TEST(LibraryTexts, MetricSizeText) {
  EXPECT_EQ(LibrarySizeText(LibraryEntry{"", "", "", 36, 24, 0}, kUnitsMetric), "91 x 61 cm");
  EXPECT_EQ(LibrarySizeText(LibraryEntry{"", "", "", 36, 24, 0}, kUnitsFeetInches), "36\" x 24\"");
  ImageLibrary library = Members(1);
  LibraryPanelLayout layout = DisplayImages(library, "Tables", "", 480);
  // Units is set by hand after the layout is made, since DisplayImages leaves it at its default.
  layout.Units = kUnitsMetric;
  // Passes no size function at all: the slot then has no picture but still gets its size text.
  EXPECT_EQ(LibrarySlotAt(library, layout, 0, "/nowhere", nullptr).SizeText, "91 x 61 cm");
}

}  // namespace
}  // namespace editor
