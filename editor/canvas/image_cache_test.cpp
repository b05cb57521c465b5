/*
 * Tests the picture cache against real files in a temporary folder and a loader that records the
 * paths it is asked to open. The fixture places one picture inside the images folder and one
 * beside it, then gives the cache that folder and the loader. The tests check slot numbers and
 * pictures, and use the recorded paths to tell a load that failed from one that was not attempted.
 */
#include "editor/canvas/image_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace editor {
namespace {

struct SizedPicture : Picture {
  int32_t Width() const override { return 7; }
  int32_t Height() const override { return 5; }
};

// Loads every existing file as a 7 x 5 picture and records what it was asked to open.
struct RecordingLoader : PictureLoader {
  std::vector<std::filesystem::path> Opened;
  std::unique_ptr<Picture> Load(const std::filesystem::path& path) override {
    // Recorded before the existence check, so an empty Opened means that the loader was not called
    // at all, not merely that the file was missing.
    Opened.push_back(path);
    if (!std::filesystem::exists(path)) return nullptr;
    return std::make_unique<SizedPicture>();
  }
};

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::path(::testing::TempDir()) /
           ("image_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "images");
    Touch(root / "images" / "Sofa.png");
    // A real file one level above the images folder: if "../secret.png" were followed, the load
    // would succeed and the test would see a picture.
    Touch(root / "secret.png");
    cache.Folder = root / "images";
    cache.Loader = &loader;
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  static void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

  std::filesystem::path root;
  RecordingLoader loader;
  ImageCache cache;
};

TEST_F(ImageCacheTest, SameNameSharesOneSlotAndIsDecodedOnce) {
  EXPECT_EQ(AddImage(cache, "Sofa.png"), 1);
  EXPECT_EQ(AddImage(cache, "Sofa.png"), 1);
  EXPECT_EQ(loader.Opened.size(), 1u);
  ASSERT_NE(SlotPicture(cache, 1), nullptr);
  EXPECT_EQ(SlotPicture(cache, 1)->Width(), 7);
  EXPECT_EQ(SlotPicture(cache, 0), nullptr);
  EXPECT_EQ(SlotPicture(cache, 2), nullptr);
  EXPECT_EQ(SlotPicture(cache, -1), nullptr);
}

TEST_F(ImageCacheTest, MissingNameIsFoundAgainWithoutRegardToCase) {
  const int32_t pos = AddImage(cache, "sofa.PNG");
  ASSERT_NE(SlotPicture(cache, pos), nullptr);
  // The comparison between slot names stays exact: another spelling is another slot.
  EXPECT_NE(AddImage(cache, "Sofa.png"), pos);
}

TEST_F(ImageCacheTest, NamesThatLeaveTheFolderLoadNothing) {
  for (const char* name : {"../secret.png", "..", "sub/Sofa.png", "..\\secret.png", "/etc/passwd", ""}) {
    SCOPED_TRACE(name);
    const int32_t pos = AddImage(cache, name);
    EXPECT_GE(pos, 1);
    EXPECT_EQ(SlotPicture(cache, pos), nullptr);
  }
  EXPECT_TRUE(loader.Opened.empty());
}

TEST_F(ImageCacheTest, EmptySlotsAndMissingFilesStillGetASlot) {
  EXPECT_EQ(AddImage(cache, ""), 1);
  // A slot without a picture is still found by its name, so the second empty name returns slot 1
  // again and Missing.png takes slot 2.
  EXPECT_EQ(AddImage(cache, ""), 1);
  EXPECT_EQ(AddImage(cache, "Missing.png"), 2);
  EXPECT_EQ(SlotPicture(cache, 2), nullptr);
  EmptyImageCache(cache);
  EXPECT_EQ(cache.Slots.size(), 1u);
  EXPECT_EQ(AddImage(cache, "Sofa.png"), 1);
}

TEST_F(ImageCacheTest, WithoutLoaderNothingIsRead) {
  cache.Loader = nullptr;
  EXPECT_EQ(AddImage(cache, "Sofa.png"), 1);
  EXPECT_EQ(SlotPicture(cache, 1), nullptr);
}

}  // namespace
}  // namespace editor
