/*
 * Runs real saves in a temporary folder and checks the content that ends up at the target, the
 * reason given for a refused save, and that no temporary file stays behind. The fixture makes that
 * folder before a test and deletes it afterwards, so a test can count directory entries to find
 * leftovers. Links, pipes and folder permissions are tried on POSIX, sharing locks and file
 * attributes on Windows. The name form of temporary files is checked on strings alone, without
 * touching the disk.
 */
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace common {
namespace {

// The folder name holds the process id, so test processes running at the same time do not share
// files. Tests within one process reuse the name, which works because TearDown empties and removes
// the folder.
class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("atomic_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // Deleting entries needs write permission on the folder, which one test takes away; restoring
    // it first lets remove_all succeed even if that test ended early.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(AtomicFile, ReplacesWholeFileAndLeavesNoTemporaryFile) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "a.dat", "old contents", error)) << error;
  // The second content is shorter (3 bytes after 12), so an overwrite in place that kept the old
  // tail would show up in the comparison.
  ASSERT_TRUE(WriteFileAtomically(dir / "a.dat", "new", error)) << error;
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").value(), "new");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++entries;
  // The iterator also lists names starting with a dot, so a leftover such as .a.dat.a1B2c3 would
  // make this 2.
  EXPECT_EQ(entries, 1);
}

TEST_F(AtomicFile, FailureNamesTheFileAndKeepsTheOldOne) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "a.dat", "old", error));
  // A save does not create folders, so it fails as soon as it tries to make its temporary file
  // beside b.dat.
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "b.dat", "x", error));
  EXPECT_NE(error.find("b.dat"), std::string::npos);
#if !defined(_WIN32)     // Windows ignores a folder's read-only attribute
  if (geteuid() != 0) {  // root ignores folder permissions
    // Without write permission the folder takes no new entry, so the temporary file cannot be
    // made, although a.dat itself is still writable.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(WriteFileAtomically(dir / "a.dat", "new", error));
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  }
#endif
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").value(), "old");
}

// A save through a link writes the file the link leads to, by the same atomic replace, and keeps the
// link; a chain of links and a dangling link (the file is made where it points) work the same way.
TEST_F(AtomicFile, SavesThroughALinkReplaceTheFileItLeadsTo) {
#if defined(_WIN32)
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  std::filesystem::create_directory(dir / "real");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "real" / "room.dat", "old", error)) << error;
  std::filesystem::create_symlink("real/room.dat", dir / "link.dat");  // relative to the link's folder
  // Resolving this one takes two hops, first to link.dat and then through its relative target to
  // real/room.dat.
  std::filesystem::create_symlink(dir / "link.dat", dir / "chain.dat");
  std::filesystem::create_symlink("real/new.dat", dir / "dangling.dat");
  const std::pair<const char*, std::filesystem::path> cases[] = {
      {"link.dat", dir / "real" / "room.dat"},
      {"chain.dat", dir / "real" / "room.dat"},
      {"dangling.dat", dir / "real" / "new.dat"},
  };
  for (const auto& [name, target] : cases) {
    // The link's name is part of the content because the first two cases write the same room.dat:
    // bytes left by the link.dat case cannot pass for those of chain.dat.
    const std::string bytes = std::string("saved through ") + name;
    ASSERT_TRUE(WriteFileAtomically(dir / name, bytes, error)) << name << ": " << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
    EXPECT_EQ(ReadWholeFile(target).value_or(""), bytes) << name;
  }
  int inRealFolder = 0;
  for (auto& e : std::filesystem::directory_iterator(dir / "real")) (void)e, ++inRealFolder;
  EXPECT_EQ(inRealFolder, 2);  // room.dat and new.dat: no temporary file left
  // The two links point at each other, so resolving stops at the hop limit and the error names the
  // path the caller gave.
  std::filesystem::create_symlink("loop-b.dat", dir / "loop-a.dat");
  std::filesystem::create_symlink("loop-a.dat", dir / "loop-b.dat");
  EXPECT_FALSE(WriteFileAtomically(dir / "loop-a.dat", "x", error));
  EXPECT_NE(error.find("loop-a.dat"), std::string::npos) << error;
#endif
}

// A FIFO, a device or a folder where the file should be is left as it is, with a reason naming it.
TEST_F(AtomicFile, RefusesToReplaceWhatIsNoFile) {
#if defined(_WIN32)
  GTEST_SKIP() << "FIFOs and /dev are POSIX; see OnWindowsTheReplaceRefusesWhatItMustNotOverwrite";
#else
  ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.dat");
  // The link is followed before the kind is checked, so the save is refused for the device behind
  // it; what must survive in the folder is the link, hence is_symlink in its case.
  std::filesystem::create_symlink("/dev/null", dir / "null.dat");
  struct Case {
    const char* name;
    const char* reason;
    bool (*stillThere)(const std::filesystem::path&);
  };
  const Case cases[] = {
      {"pipe.dat", "a pipe, not a file", [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
      {"folder.dat", "a folder, not a file",
       [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }},
      {"null.dat", "a device, not a file",
       [](const std::filesystem::path& p) { return std::filesystem::is_symlink(p); }},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / c.name, "bytes", error)) << c.name;
    EXPECT_NE(error.find((dir / c.name).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(c.stillThere(dir / c.name)) << c.name;
  }
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++entries;
  EXPECT_EQ(entries, 3);  // nothing else was made
#endif
}

#if defined(_WIN32)
// The Windows replace (MoveFileExW) keeps the old file whole when it cannot go: a read-only file, a
// file another program holds open without letting it be deleted, a folder or a device at the name.
TEST_F(AtomicFile, OnWindowsTheReplaceRefusesWhatItMustNotOverwrite) {
  std::string error;
  auto entries = [&] {
    int count = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++count;
    return count;
  };
  ASSERT_TRUE(WriteFileAtomically(dir / "locked.dat", "old", error)) << error;
  // Sharing for reading only blocks the final move over the file, so this save fails after its
  // temporary file was fully written.
  HANDLE holder = ::CreateFileW((dir / "locked.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFileAtomically(dir / "locked.dat", "new", error));
  EXPECT_NE(error.find("locked.dat"), std::string::npos) << error;
  ::CloseHandle(holder);
  EXPECT_EQ(ReadWholeFile(dir / "locked.dat").value(), "old");
  EXPECT_EQ(entries(), 1) << "the temporary file is removed";

  ASSERT_TRUE(WriteFileAtomically(dir / "readonly.dat", "old", error)) << error;
  // The save checks this attribute itself before the move, as not every system would refuse to
  // replace the file.
  ASSERT_TRUE(::SetFileAttributesW((dir / "readonly.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WriteFileAtomically(dir / "readonly.dat", "new", error));
  EXPECT_NE(error.find("readonly.dat"), std::string::npos) << error;
  ::SetFileAttributesW((dir / "readonly.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadWholeFile(dir / "readonly.dat").value(), "old");
  EXPECT_EQ(entries(), 2);

  // The attributes are copied to the temporary file before the move, so the new file is already
  // hidden when it appears under the name.
  ASSERT_TRUE(::SetFileAttributesW((dir / "locked.dat").c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(WriteFileAtomically(dir / "locked.dat", "hidden", error)) << error;
  EXPECT_NE(::GetFileAttributesW((dir / "locked.dat").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u)
      << "the replaced file's attributes carry over";

  std::filesystem::create_directory(dir / "folder.dat");
  EXPECT_FALSE(WriteFileAtomically(dir / "folder.dat", "bytes", error));
  EXPECT_NE(error.find("a folder, not a file"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.dat"));
  EXPECT_EQ(entries(), 3);
}
#endif

TEST(AtomicSaveTemporary, IsRecognisedByItsNameForm) {
  std::string saved;
  // In these 16 characters the dot before the suffix is at index 9 (16 - 7), and the 8 characters
  // between the two dots are the saved name.
  EXPECT_TRUE(IsAtomicSaveTemporary(".room.dat.a1B2c3", &saved));
  EXPECT_EQ(saved, "room.dat");
  EXPECT_TRUE(IsAtomicSaveTemporary(".roomvale.ini.XXXXXX"));
  // In order: no leading dot, no suffix, five and seven suffix characters, an empty saved name, a
  // character that is no letter or digit, a suffix of seven again, and an empty string.
  for (const char* other : {"room.dat.a1B2c3", ".room.dat", ".room.dat.a1B2c", ".room.dat.a1B2c3d", "..a1B2c3",
                            ".room.dat.a1-2c3", "..dat.a1B2c3x", ""})
    EXPECT_FALSE(IsAtomicSaveTemporary(other)) << other;
}

// The result is an empty optional, not an empty string, so a caller can tell an absent file from
// one without content.
TEST_F(AtomicFile, ReadingAMissingFileGivesNothing) { EXPECT_FALSE(ReadWholeFile(dir / "none").has_value()); }

}  // namespace
}  // namespace common
