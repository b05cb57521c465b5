#include "common/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/atomic_file.h"
#include "common/ini_profile.h"
#include "common/temp_folder_test.h"

#if defined(_WIN32)
#include <windows.h>

#include <thread>
#endif

namespace common {
namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempFolder("regular_file_test_"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::filesystem::path dir;
};

TEST_F(RegularFileTest, ReadsARegularFileAndOneReachedThroughALink) {
  Write(dir / "a.txt", std::string("one\0two", 7));
#if defined(_WIN32)
  // Symbolic links need a privilege on Windows; the file is read directly.
  std::filesystem::copy_file(dir / "a.txt", dir / "link.txt");
#else
  std::filesystem::create_symlink(dir / "a.txt", dir / "link.txt");
#endif
  for (const char* name : {"a.txt", "link.txt"}) {
    Result<std::string> bytes = ReadRegularFile(dir / name);
    ASSERT_TRUE(bytes) << bytes.Reason();
    EXPECT_EQ(*bytes, std::string("one\0two", 7)) << name;
  }
  Write(dir / "empty", "");
  EXPECT_EQ(ReadRegularFile(dir / "empty").Value(), "");
}

// Every kind of path that is no regular file is refused at once with a reason naming it: a FIFO
// would block open() and read() forever, a device may never end.
TEST_F(RegularFileTest, RefusesWhatIsNoRegularFileWithoutBlocking) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; see OnWindowsRefusesPipesDevicesAndFolders";
#else
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "fifo", dir / "fifo-link");
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "missing.txt", "no such file"},    {dir / "missing" / "a.txt", "no such file"},
      {dir / "fifo", "a pipe, not a file"},     {dir / "fifo-link", "a pipe, not a file"},
      {dir / "folder", "a folder, not a file"}, {"/dev/zero", "a device, not a file"},
      {"/dev/null", "a device, not a file"},
  };
  for (const Case& c : cases) {
    Result<std::string> bytes = ReadRegularFile(c.path);
    ASSERT_FALSE(bytes) << c.path;
    EXPECT_NE(bytes.Reason().find(c.path.string()), std::string::npos) << bytes.Reason();
    EXPECT_NE(bytes.Reason().find(c.reason), std::string::npos) << bytes.Reason();
    EXPECT_FALSE(ReadWholeFile(c.path)) << c.path;
  }
  // A settings file that is a FIFO reads as a missing one.
  EXPECT_TRUE(ReadIniProfile(dir / "fifo").Lines.empty());
#endif
}

#if defined(_WIN32)
// The kind comes from the opened handle (GetFileType): a named pipe, the NUL device and a folder are
// refused at once with a reason naming them, and opening the pipe does not wait for its server.
TEST_F(RegularFileTest, OnWindowsRefusesPipesDevicesAndFolders) {
  const std::wstring pipeName = L"\\\\.\\pipe\\rv-regular-file-test-" + std::to_wstring(::GetCurrentProcessId());
  HANDLE pipe =
      ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "missing.txt", "no such file"},    {dir / "missing" / "a.txt", "no such file"},
      {dir / "folder", "a folder, not a file"}, {std::filesystem::path(pipeName), "a pipe, not a file"},
      {"NUL", "a device, not a file"},
  };
  for (const Case& c : cases) {
    Result<std::string> bytes = ReadRegularFile(c.path);
    ASSERT_FALSE(bytes) << c.path;
    EXPECT_NE(bytes.Reason().find(c.path.string()), std::string::npos) << bytes.Reason();
    EXPECT_NE(bytes.Reason().find(c.reason), std::string::npos) << bytes.Reason();
  }
  ::CloseHandle(pipe);
}

// A file open for reading may still be written, replaced or deleted by others, and several threads
// read their parts of it at once.
TEST_F(RegularFileTest, OnWindowsAnOpenFileIsSharedAndReadByPositionFromThreads) {
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
  Write(dir / "shared.bin", bytes);
  Result<RegularFile> file = RegularFile::Open(dir / "shared.bin");
  ASSERT_TRUE(file) << file.Reason();
  std::vector<std::string> parts(4, std::string(bytes.size() / 4, '\0'));
  std::vector<std::thread> readers;
  for (std::size_t t = 0; t < parts.size(); ++t)
    readers.emplace_back([&, t] { file->ReadAt(t * parts[t].size(), parts[t].data(), parts[t].size()); });
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(parts[0] + parts[1] + parts[2] + parts[3], bytes);
  {
    std::ofstream writer(dir / "shared.bin", std::ios::binary | std::ios::in | std::ios::out);
    EXPECT_TRUE(writer.good()) << "another writer may open it";
  }
  std::error_code ec;
  std::filesystem::remove(dir / "shared.bin", ec);
  EXPECT_FALSE(ec) << ec.message();
}
#endif

TEST_F(RegularFileTest, RefusesAFileLargerThanTheLimitNamingItsSize) {
  Write(dir / "big.bin", std::string(3000, 'x'));
  Result<std::string> bytes = ReadRegularFile(dir / "big.bin", 2048);
  ASSERT_FALSE(bytes);
  EXPECT_NE(bytes.Reason().find("2.9 KB"), std::string::npos) << bytes.Reason();
  EXPECT_NE(bytes.Reason().find("2.0 KB"), std::string::npos) << bytes.Reason();
  EXPECT_TRUE(ReadRegularFile(dir / "big.bin", 3000));
  // A sparse file claims its size without holding it: refused before anything is allocated.
  { std::ofstream sparse(dir / "sparse.bin", std::ios::binary); }
  std::filesystem::resize_file(dir / "sparse.bin", uint64_t{10} << 30);
  Result<std::string> huge = ReadRegularFile(dir / "sparse.bin");
  ASSERT_FALSE(huge);
  EXPECT_NE(huge.Reason().find("10.0 GB"), std::string::npos) << huge.Reason();
}

TEST_F(RegularFileTest, ReadsByPosition) {
  Write(dir / "a.bin", "0123456789");
  Result<RegularFile> file = RegularFile::Open(dir / "a.bin");
  ASSERT_TRUE(file) << file.Reason();
  EXPECT_EQ(file->Size(), 10u);
  char part[8] = {};
  bool failed = false;
  EXPECT_EQ(file->ReadAt(6, part, sizeof part, &failed), 4u);
  EXPECT_EQ(std::string(part, 4), "6789");
  EXPECT_FALSE(failed);
  RegularFile moved = std::move(*file);
  EXPECT_EQ(moved.ReadAt(0, part, 3), 3u);
  EXPECT_EQ(std::string(part, 3), "012");
}

TEST(ByteCountText, ReadsAsAPersonWould) {
  EXPECT_EQ(ByteCountText(84), "84 bytes");
  EXPECT_EQ(ByteCountText(1), "1 byte");
  EXPECT_EQ(ByteCountText(1536), "1.5 KB");
  EXPECT_EQ(ByteCountText(uint64_t{50} << 20), "50.0 MB");
  EXPECT_EQ(ByteCountText(uint64_t{10} << 30), "10.0 GB");
}

}  // namespace
}  // namespace common
