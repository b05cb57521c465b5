#pragma once
// STL files of a million facets for the benchmarks, written once per program into the temporary
// folder and removed when it ends: a binary one and an ASCII one of the same wavy sheet.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/bytes.h"

namespace bench {

inline constexpr int32_t Facets = 1'000'000;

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
      for (int axis = 0; axis < 3; ++axis) common::PutF32(at + 12 + 12 * corner + 4 * axis, Coordinate(f, corner, axis));
    }
  }
  return bytes;
}

inline const std::filesystem::path& BinaryFile() {
  static TempFile file("scene_bench_binary.stlb");
  static bool made = [] {
    const std::string bytes = BinaryStl(Facets);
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
    text.reserve(static_cast<size_t>(Facets) * 260);
    char number[32];
    auto put = [&](float v) {
      int length = std::snprintf(number, sizeof number, " %e", static_cast<double>(v));
      text.append(number, static_cast<size_t>(length));
    };
    for (int32_t f = 0; f < Facets; ++f) {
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
