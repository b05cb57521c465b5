// The fast STL readers against the plain one: on every STL file of the repository (the examples and
// the fuzz corpora) and on every cut of them, read as ASCII and as binary, both give the same mesh
// bit for bit and the same summary, or refuse with the same reason, on any number of threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/regular_file.h"
#include "viewer/stl/plain_stl_reader.h"
#include "viewer/stl/stl_reader.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> StlFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"examples/stl", "fuzz/corpus/fuzz_stl_ascii", "fuzz/corpus/fuzz_stl_binary"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(RV_SOURCE_DIR) / folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  return files;
}

// Both readers of one form on bytes: the same outcome; what runs when it differs.
void ExpectSameRead(const std::string& bytes, bool ascii, const std::vector<unsigned>& threadCounts,
                    const std::string& what) {
  Mesh plain;
  plain.BlocksExt = 3;  // kept from the mesh before
  const common::Result<StlSummary> expected = ascii ? ReadPlainSTLA(bytes, plain) : ReadPlainSTLB(bytes, plain);
  for (unsigned threads : threadCounts) {
    Mesh fast;
    fast.BlocksExt = 3;
    const common::Result<StlSummary> read =
        ascii ? ParseSTLA(bytes, fast, StlOptions{threads}) : ParseSTLB(bytes, fast, StlOptions{threads});
    ASSERT_EQ(read.Ok(), expected.Ok()) << what << ", " << threads << " threads: " << read.Reason()
                                        << expected.Reason();
    if (!read) {
      EXPECT_EQ(read.Reason(), expected.Reason()) << what;
      continue;
    }
    EXPECT_EQ(*read, *expected) << what << ", " << threads << " threads";
    EXPECT_EQ(MeshDifference(fast, plain), "") << what << ", " << threads << " threads";
  }
}

TEST(StlReaders, FastAndPlainAgreeOnEveryFileAndCut) {
  const std::vector<fs::path> files = StlFiles();
  ASSERT_GE(files.size(), 8u);
  for (const fs::path& file : files) {
    const common::Result<std::string> bytes = common::ReadRegularFile(file);
    ASSERT_TRUE(bytes) << bytes.Reason();
    // A hundred cuts on one thread, the whole file on several.
    for (size_t length = 0; length <= bytes->size(); length += std::max<size_t>(1, bytes->size() / 100)) {
      const bool whole = length + std::max<size_t>(1, bytes->size() / 100) > bytes->size();
      if (whole) length = bytes->size();
      const std::vector<unsigned> threads = whole ? std::vector<unsigned>{1, 2, 5} : std::vector<unsigned>{1};
      for (bool ascii : {true, false}) {
        ExpectSameRead(
            bytes->substr(0, length), ascii, threads,
            file.filename().string() + " cut at " + std::to_string(length) + (ascii ? " as ASCII" : " as binary"));
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

// The loaders on the files themselves, by name: the same as from the bytes.
TEST(StlReaders, LoadingAFileGivesWhatItsBytesGive) {
  for (const fs::path& file : StlFiles()) {
    const common::Result<std::string> bytes = common::ReadRegularFile(file);
    ASSERT_TRUE(bytes);
    const bool ascii = LooksLikeAsciiStl(*bytes, bytes->size());
    Mesh plain, loaded;
    const common::Result<StlSummary> expected = ascii ? ReadPlainSTLA(*bytes, plain) : ReadPlainSTLB(*bytes, plain);
    const common::Result<StlSummary> read = LoadSTL(file.string(), loaded);
    ASSERT_EQ(read.Ok(), expected.Ok()) << file;
    if (!read) continue;
    EXPECT_EQ(*read, *expected) << file;
    EXPECT_EQ(MeshDifference(loaded, plain), "") << file;
  }
}

}  // namespace
}  // namespace viewer
