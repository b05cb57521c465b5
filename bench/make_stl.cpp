// make_stl OUT FACETS: writes a binary STL file of the benchmarks' wavy sheet with FACETS facets, for
// the side-by-side runs against other programs (bench/peers.sh).

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/stl_files.h"

int main(int argc, char** argv) {
  int32_t facets = 0;
  const std::string count = argc == 3 ? argv[2] : "";
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), facets);
  if (argc != 3 || error != std::errc() || end != count.data() + count.size() || facets < 0 || facets > 40'000'000) {
    std::cerr << "usage: make_stl OUT FACETS (0 to 40000000)\n";
    return 2;
  }
  const std::string bytes = bench::BinaryStl(facets);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "make_stl: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
