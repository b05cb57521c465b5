#pragma once
// STL files of a million facets for the benchmarks, written once per program into the temporary
// folder and removed when it ends: a binary one and an ASCII one of the same wavy sheet.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

#include "common/bytes.h"

namespace bench {

inline constexpr int32_t kFacets = 1'000'000;

// A temporary file removed when the benchmark program ends.
struct TempFile {
  std::filesystem::path Path;
  explicit TempFile(const std::string& name)
      : Path(std::filesystem::temp_directory_path() / (std::to_string(std::random_device{}()) + "." + name)) {}
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(Path, ignored);
  }
};

// Corners of a wavy sheet of triangles, so the depths vary as a real part's do.
inline float Coordinate(int32_t facet, int corner, int axis) {
  int32_t cell = facet / 2;
  float u = static_cast<float>(cell % 1000 + (corner == 1 ? 1 : 0)) * 0.731f;
  float v = static_cast<float>(cell / 1000 + (corner == 2 ? 1 : 0)) * 0.517f;
  return axis == 0 ? u : axis == 1 ? v : 3.0f * static_cast<float>((static_cast<int32_t>(u * 7 + v * 13) % 97)) / 97.0f;
}

// The bytes of a binary STL file of the wavy sheet with the given number of facets.
inline std::string BinaryStl(int32_t facets) {
  std::string bytes(84 + 50 * static_cast<size_t>(facets), '\0');
  auto* data = reinterpret_cast<uint8_t*>(bytes.data());
  common::PutI32(data + 80, facets);
  for (int32_t f = 0; f < facets; ++f) {
    uint8_t* at = data + 84 + 50 * static_cast<size_t>(f);
    for (int corner = 0; corner < 3; ++corner) {
      for (int axis = 0; axis < 3; ++axis)
        common::PutF32(at + 12 + 12 * corner + 4 * axis, Coordinate(f, corner, axis));
    }
  }
  return bytes;
}

// The bytes of a binary STL file of a closed torus of about facets facets (2 x 2n x n for the
// largest such n, at least 1; 1,000,000 and 4,000,000 exactly), wound outward, its corners shared
// by their neighbours as a part's are.
inline std::string BinaryTorus(int32_t facets) {
  int32_t n = 1;
  while (4 * static_cast<int64_t>(n + 1) * (n + 1) <= facets) ++n;
  const int32_t around = 2 * n, across = n;
  std::string bytes(84 + 50 * static_cast<size_t>(4 * n * n), '\0');
  auto* data = reinterpret_cast<uint8_t*>(bytes.data());
  common::PutI32(data + 80, 4 * n * n);
  const double pi = 3.14159265358979323846;
  auto corner = [&](int32_t i, int32_t j, int axis) {
    const double u = 2 * pi * (i % around) / around, v = 2 * pi * (j % across) / across;
    const double ring = 100 + 30 * std::cos(v);
    return static_cast<float>(axis == 0 ? ring * std::cos(u) : axis == 1 ? ring * std::sin(u) : 30 * std::sin(v));
  };
  int32_t facet = 0;
  auto put = [&](std::initializer_list<std::pair<int32_t, int32_t>> corners) {
    uint8_t* at = data + 84 + 50 * static_cast<size_t>(facet++);
    int k = 0;
    for (const auto& [i, j] : corners) {
      for (int axis = 0; axis < 3; ++axis) common::PutF32(at + 12 + 12 * k + 4 * axis, corner(i, j, axis));
      ++k;
    }
  };
  for (int32_t i = 0; i < around; ++i) {
    for (int32_t j = 0; j < across; ++j) {
      put({{i, j}, {i + 1, j}, {i + 1, j + 1}});
      put({{i, j}, {i + 1, j + 1}, {i, j + 1}});
    }
  }
  return bytes;
}

inline const std::filesystem::path& BinaryFile() {
  static TempFile file("scene_bench_binary.stlb");
  static bool made = [] {
    const std::string bytes = BinaryStl(kFacets);
    std::ofstream(file.Path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  }();
  (void)made;
  return file.Path;
}

// The ASCII form as exporters write it: six significant digits in exponent notation, indented lines.
inline const std::filesystem::path& AsciiFile() {
  static TempFile file("scene_bench_ascii.stla");
  static bool made = [] {
    std::string text = "solid benchmark\n";
    text.reserve(static_cast<size_t>(kFacets) * 260);
    char number[32];
    auto put = [&](float v) {
      int length = std::snprintf(number, sizeof number, " %e", static_cast<double>(v));
      text.append(number, static_cast<size_t>(length));
    };
    for (int32_t f = 0; f < kFacets; ++f) {
      text += "  facet normal";
      put(0), put(0), put(1);
      text += "\n    outer loop\n";
      for (int corner = 0; corner < 3; ++corner) {
        text += "      vertex";
        for (int axis = 0; axis < 3; ++axis) put(Coordinate(f, corner, axis));
        text += '\n';
      }
      text += "    endloop\n  endfacet\n";
    }
    text += "endsolid benchmark\n";
    std::ofstream(file.Path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return true;
  }();
  (void)made;
  return file.Path;
}

}  // namespace bench
