// make_stl OUT FACETS [sheet|torus]: writes a binary STL file of FACETS facets, for the side-by-side
// runs against other programs (bench/peers.sh): the benchmarks' wavy sheet, or a closed torus of
// about FACETS facets (exactly for 1 M and 4 M) whose corners meet their neighbours' as a part's do.

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/stl_files.h"

int main(int argc, char** argv) {
  int32_t facets = 0;
  const std::string count = argc >= 3 ? argv[2] : "";
  const std::string shape = argc == 4 ? argv[3] : "sheet";
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), facets);
  if (argc < 3 || argc > 4 || error != std::errc() || end != count.data() + count.size() || facets < 0 ||
      facets > 40'000'000 || (shape != "sheet" && shape != "torus")) {
    std::cerr << "usage: make_stl OUT FACETS [sheet|torus] (FACETS 0 to 40000000)\n";
    return 2;
  }
  const std::string bytes = shape == "torus" ? bench::BinaryTorus(facets) : bench::BinaryStl(facets);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "make_stl: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
