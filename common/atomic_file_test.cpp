#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace common {
namespace {

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("atomic_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(AtomicFile, ReplacesWholeFileAndLeavesNoTemporaryFile) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "a.dat", "old contents", error)) << error;
  ASSERT_TRUE(WriteFileAtomically(dir / "a.dat", "new", error)) << error;
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").value(), "new");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(AtomicFile, FailureNamesTheFileAndKeepsTheOldOne) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "a.dat", "old", error));
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "b.dat", "x", error));
  EXPECT_NE(error.find("b.dat"), std::string::npos);
  if (geteuid() != 0) {  // root ignores folder permissions
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(WriteFileAtomically(dir / "a.dat", "new", error));
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  }
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").value(), "old");
}

TEST_F(AtomicFile, ReadingAMissingFileGivesNothing) {
  EXPECT_FALSE(ReadWholeFile(dir / "none").has_value());
}

}  // namespace
}  // namespace common
