// The memory a million-facet binary STL file takes to load: the peak of a child process's resident
// memory while the viewer's loader reads it, above what the child held before. A real model has
// about half a point a facet once its corners are joined, so its 32-byte triangles and 40-byte
// points come to 52 bytes a facet, and the reader's scratch must stay below 20 more.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/bytes.h"
#include "common/process_memory.h"
#include "common/temp_folder_test.h"
#include "viewer/stl/stl_reader.h"

#if defined(__linux__)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace viewer {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#if defined(__linux__)

// A wavy sheet of 1000 x 500 cells, two facets each, written cell by cell as exporters write a
// part: 1,000,000 facets and 501,501 distinct corners.
void WriteSheet(const std::filesystem::path& path) {
  constexpr int32_t across = 1000, up = 500;
  std::string bytes(84 + 50 * size_t{2 * across * up}, '\0');
  auto* data = reinterpret_cast<uint8_t*>(bytes.data());
  common::PutI32(data + 80, 2 * across * up);
  auto corner = [](int32_t i, int32_t j, int axis) {
    return axis == 0   ? static_cast<float>(i) * 0.5f
           : axis == 1 ? static_cast<float>(j) * 0.25f
                       : static_cast<float>((i * 7 + j * 13) % 97) / 32.0f;
  };
  size_t facet = 0;
  for (int32_t j = 0; j < up; ++j) {
    for (int32_t i = 0; i < across; ++i) {
      const int32_t corners[2][3][2] = {{{i, j}, {i + 1, j}, {i + 1, j + 1}}, {{i, j}, {i + 1, j + 1}, {i, j + 1}}};
      for (const auto& f : corners) {
        uint8_t* at = data + 84 + 50 * facet++ + 12;
        for (int k = 0; k < 3; ++k) {
          for (int axis = 0; axis < 3; ++axis) common::PutF32(at + 12 * k + 4 * axis, corner(f[k][0], f[k][1], axis));
        }
      }
    }
  }
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
#endif

TEST(StlMemory, AMillionFacetBinaryFileLoadsInAtMost72BytesAFacet) {
#if !defined(__linux__)
  GTEST_SKIP() << "measured through /proc and fork";
#else
  if (kSanitized) GTEST_SKIP() << "the sanitizers' own memory would be measured";
  const std::filesystem::path folder = common::testing::MakeTempFolder("stl_memory_test_");
  ASSERT_FALSE(folder.empty());
  const std::filesystem::path file = folder / "sheet.stlb";
  WriteSheet(file);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is resident now
    const int64_t before = common::ProcessMemoryBytes("VmRSS:");
    Mesh mesh;
    const bool read = LoadSTLB(file.string(), mesh).Ok() && TriangleCount(mesh) == 1'000'000;
    const int64_t measured[2] = {read ? common::ProcessMemoryBytes("VmHWM:") - before : -1, PointCount(mesh)};
    _exit(write(ends[1], measured, sizeof measured) == sizeof measured ? 0 : 1);
  }
  close(ends[1]);
  int64_t measured[2] = {-1, 0};
  const bool got = read(ends[0], measured, sizeof measured) == sizeof measured;
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0 && measured[0] >= 0);
  EXPECT_EQ(measured[1], 501'501);
  EXPECT_LE(static_cast<double>(measured[0]) / 1e6, 72.0) << "bytes a facet at the peak of the load";
#endif
}

}  // namespace
}  // namespace viewer
