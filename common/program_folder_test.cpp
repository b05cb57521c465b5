/*
 * Checks the choice of the program folder and the name lookup against real folders and environment
 * variables. The scratch folders carry the process id, so test programs running at the same time
 * do not share them, and each is removed at the end of its test.
 */
#include "common/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace common {
namespace {

TEST(ProgramFolder, WritableExecutableFolderIsUsed) {
  auto dir = std::filesystem::temp_directory_path() / ("pf_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_EQ(ChooseProgramFolder(dir, "roomvale"), dir);
  std::filesystem::remove_all(dir);
}

// A folder that does not exist stands in for an unwritable one: the directory check fails before a
// probe file is tried.
TEST(ProgramFolder, UnwritableFolderFallsBackToTheUserDataFolder) {
#if defined(_WIN32)
  // The local application data folder, or the profile's AppData\Local when it is not set.
  const std::wstring previous = ::_wgetenv(L"LOCALAPPDATA") ? ::_wgetenv(L"LOCALAPPDATA") : L"";
  ::_wputenv_s(L"LOCALAPPDATA", L"C:\\Data\\Local");
  EXPECT_EQ(ChooseProgramFolder("C:/nonexistent/folder", "roomvale"),
            std::filesystem::path(L"C:\\Data\\Local\\roomvale"));
  ::_wputenv_s(L"LOCALAPPDATA", L"relative");
  const std::wstring profile = ::_wgetenv(L"USERPROFILE") ? ::_wgetenv(L"USERPROFILE") : L"";
  ::_wputenv_s(L"USERPROFILE", L"C:\\Users\\someone");
  EXPECT_EQ(ChooseProgramFolder("C:/nonexistent/folder", "cubestead"),
            std::filesystem::path(L"C:\\Users\\someone") / "AppData" / "Local" / "cubestead");
  ::_wputenv_s(L"LOCALAPPDATA", previous.c_str());
  ::_wputenv_s(L"USERPROFILE", profile.c_str());
#else
  setenv("XDG_DATA_HOME", "/tmp/xdg-data-test", 1);
  EXPECT_EQ(ChooseProgramFolder("/nonexistent/folder", "roomvale"),
            std::filesystem::path("/tmp/xdg-data-test/roomvale"));
  // A relative value must be passed over, not joined to the current folder, so the result now
  // comes from HOME.
  setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(ChooseProgramFolder("/nonexistent/folder", "cubestead"),
            std::filesystem::path("/home/someone/.local/share/cubestead"));
  unsetenv("XDG_DATA_HOME");
#endif
}

TEST(ProgramFolder, FindsNamesWithoutRegardToCaseAndListsSorted) {
  auto dir = std::filesystem::temp_directory_path() / ("case_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"Chair.PNG", "bed.png", "Zebra.dat"}) std::ofstream(dir / name) << "x";
  // The result carries the name as stored on disk, not as it was asked for.
  EXPECT_EQ(FindIgnoringCase(dir, "chair.png"), dir / "Chair.PNG");
  EXPECT_EQ(FindIgnoringCase(dir, "bed.png"), dir / "bed.png");
  EXPECT_TRUE(FindIgnoringCase(dir, "sofa.png").empty());
  // Sorting is by byte value, so capitals come first: "Zebra.dat" stands before "bed.png".
  EXPECT_EQ(ListFilesSorted(dir), (std::vector<std::string>{"Chair.PNG", "Zebra.dat", "bed.png"}));
  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(ListFilesSorted(dir / "none").empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace common
