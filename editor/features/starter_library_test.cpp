/*
 * Tests the installing of a starter library on a scratch folder, then checks the library that
 * ships with the editor. The fixture supplies a small hand-made library and an empty place to put
 * it, so those tests depend on no shipped data. The last test goes the other way: it reads the
 * real folder, parses its catalogue and matches each entry after the first against the pictures
 * loaded.
 */
#include "editor/features/starter_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "common/atomic_file.h"
#include "common/program_folder.h"
#include "editor/features/image_library.h"

namespace editor {
namespace {

struct StarterFolder : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rv_starter_" + std::to_string(::getpid()));
  StarterLibrary starter{"heading\nBeds,Twin,39,75,24,twin.png\n", {{"twin.png", "PNG1"}, {"sofa.png", "PNG2"}}};
  // Only removes, so each test starts with no program folder at all and the install has to create
  // it.
  void SetUp() override { std::filesystem::remove_all(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(StarterFolder, AFolderWithoutCatalogueReceivesTheStarterLibrary) {
  const common::Status installed = InstallStarterLibrary(folder, starter);
  ASSERT_TRUE(installed) << installed.Reason();
  EXPECT_EQ(common::ReadWholeFile(folder / "files/library.txt"), starter.Catalogue);
  EXPECT_EQ(common::ReadWholeFile(folder / "images/twin.png"), "PNG1");
  EXPECT_EQ(common::ReadWholeFile(folder / "images/sofa.png"), "PNG2");
}

TEST_F(StarterFolder, AnExistingCatalogueAndTheUsersOwnPicturesAreNeverOverwritten) {
  std::filesystem::create_directories(folder / "files");
  std::filesystem::create_directories(folder / "images");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // install looks at it.
  std::ofstream(folder / "images/Twin.PNG") << "mine";
  ASSERT_TRUE(InstallStarterLibrary(folder, starter));
  EXPECT_EQ(common::ReadWholeFile(folder / "images/Twin.PNG"), "mine");
#if defined(_WIN32)
  // The file system ignores case: twin.png is the user's Twin.PNG, kept under its own name.
  EXPECT_EQ(common::ListFilesSorted(folder / "images"), (std::vector<std::string>{"Twin.PNG", "sofa.png"}));
#else
  EXPECT_FALSE(std::filesystem::exists(folder / "images/twin.png"));
#endif

  // The first install wrote a catalogue, which is replaced here by the user's text. With sofa.png
  // removed as well, a second install that went past its catalogue check would show by bringing
  // the picture back.
  std::ofstream(folder / "files/library.txt") << "my own catalogue";
  std::filesystem::remove(folder / "images/sofa.png");
  ASSERT_TRUE(InstallStarterLibrary(folder, starter));
  EXPECT_EQ(common::ReadWholeFile(folder / "files/library.txt"), "my own catalogue");
  EXPECT_FALSE(std::filesystem::exists(folder / "images/sofa.png"));
}

// The library that ships with the editor: enough to furnish a room, every picture present.
TEST(ShippedStarterLibrary, HasTwentyFourEntriesInSixCategoriesEachWithItsPicture) {
  std::optional<StarterLibrary> shipped = ReadStarterLibrary(RV_STARTER_LIBRARY_DIR);
  ASSERT_TRUE(shipped);
  ImageLibrary library = ParseImageLibrary(shipped->Catalogue);
  // Lower bounds, so the library can grow without a change here. The 25 includes entry 0, which
  // the loop below passes over, leaving at least 24 to check.
  EXPECT_GE(library.Entries.size(), 25u);
  EXPECT_GE(LibraryCategories(library).size(), 7u);
  std::set<std::string> pictures;
  for (const auto& [name, bytes] : shipped->Pictures) {
    // The eight bytes every PNG file begins with; a shorter file gives a shorter substr and fails
    // too.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
    pictures.insert(name);
  }
  for (std::size_t i = 1; i < library.Entries.size(); ++i) {
    const LibraryEntry& e = library.Entries[i];
    // The lookup is exact, so the catalogue must spell a file name with the same case as the file.
    EXPECT_TRUE(pictures.count(e.Image)) << e.Desc << ": " << e.Image;
    EXPECT_GT(e.Width, 0) << e.Desc;
    EXPECT_GT(e.Depth, 0) << e.Desc;
    EXPECT_GT(e.Height, 0) << e.Desc;
  }
}

}  // namespace
}  // namespace editor
