#pragma once
// A scratch program folder for tests: a fresh temporary folder with "tempfiles" and "layouts", made the
// current directory for the test's lifetime, as the program folder is while the editor runs.

#include <gtest/gtest.h>

#include "common/temp_folder_test.h"

#include <filesystem>
#include <string>

namespace editor::testing {

class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = common::testing::MakeTempFolder("roomvale-doc-");
    ASSERT_FALSE(folder_.empty());
    std::filesystem::create_directories(folder_ / "tempfiles");
    std::filesystem::create_directories(folder_ / "layouts");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(folder_ / "layouts", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

}  // namespace editor::testing
