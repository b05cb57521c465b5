#include "common/file_stamp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "common/temp_folder_test.h"

namespace common {
namespace {

class FileStampTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempFolder("file_stamp_test_"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& bytes) { std::ofstream(dir / "a.dat", std::ios::binary) << bytes; }
  std::filesystem::path dir;
};

// What counts as a change since the stamp: other bytes (also of the same size and time, as a quick
// second save on a file system with coarse times gives), a file that appeared or went; a file
// touched without change does not count.
TEST_F(FileStampTest, TellsAChangedFileFromAnUnchangedOne) {
  const std::filesystem::path file = dir / "a.dat";
  const FileStamp absent = CurrentStamp(file);
  EXPECT_FALSE(absent.Exists);
  EXPECT_TRUE(StillAsStamped(file, absent));
  Write("first version");
  EXPECT_FALSE(StillAsStamped(file, absent));
  const FileStamp first = CurrentStamp(file);
  EXPECT_TRUE(StillAsStamped(file, first));
  EXPECT_EQ(first, StampOfBytes("first version", first.ModifiedNs));

  const auto time = std::filesystem::last_write_time(file);
  Write("other version");  // the same size
  std::filesystem::last_write_time(file, time);
  EXPECT_FALSE(StillAsStamped(file, first));
  Write("first version");
  std::filesystem::last_write_time(file, time + std::chrono::seconds(5));
  EXPECT_TRUE(StillAsStamped(file, first));
  std::filesystem::remove(file);
  EXPECT_FALSE(StillAsStamped(file, first));
  EXPECT_NE(ContentHash("first version"), ContentHash("other version"));
}

// A file that cannot be read is judged by its size and time; one that is no file at all (a FIFO)
// never matches a stamp of a file or of nothing.
TEST_F(FileStampTest, UnreadableFilesAreJudgedBySizeAndTime) {
#if defined(_WIN32)
  GTEST_SKIP() << "permissions that keep the owner out and FIFOs are POSIX";
#else
  const std::filesystem::path file = dir / "a.dat";
  Write("locked away");
  const FileStamp stamp = CurrentStamp(file);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  if (geteuid() != 0) {  // root reads it anyway
    EXPECT_TRUE(StillAsStamped(file, stamp));
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_FALSE(StillAsStamped(file, stamp));
  }
  ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
  EXPECT_FALSE(StillAsStamped(dir / "pipe.dat", FileStamp{}));
  EXPECT_FALSE(StillAsStamped(dir / "pipe.dat", stamp));
#endif
}

}  // namespace
}  // namespace common
