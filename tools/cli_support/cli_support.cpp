/*
 * Turns option text into checked values and resolves paths. Colours and sizes share one
 * whole-number parser, and each caller then applies its own range. Bad text comes back as an empty
 * optional or false, and file-system failures are taken as error codes.
 */
#include "tools/cli_support/cli_support.h"

#include <charconv>
#include <cmath>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>

#include <vector>
#endif

namespace cli {
namespace {

// A partial match is refused: for "12px" the parse stops at 'p', before end. Blanks and a leading
// '+' fail too, but a minus sign passes, so callers must check the range.
std::optional<int64_t> ParseWhole(std::string_view text, int base) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
#if defined(_WIN32)
  // The module's full name; the buffer grows while the name does not fit (long paths).
  for (DWORD size = MAX_PATH; size <= 32768 * 2; size *= 2) {
    std::vector<wchar_t> name(size);
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), size);
    if (length == 0) break;
    // A name that was cut off returns size itself, so only a smaller length proves it whole.
    if (length < size) return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
  }
#else
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.parent_path();
#endif
  std::filesystem::path fallback = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", ec);
  return std::filesystem::weakly_canonical(fallback, ec).parent_path();
}

std::optional<int32_t> ParseColor(std::string_view text) {
  std::optional<int64_t> value;
  if (!text.empty() && text.front() == '#') {
    if (text.size() != 7) return std::nullopt;
    // "#336699" is read as 0x336699; swapping red and blue makes it 0x996633, or 10053171.
    const std::optional<int64_t> rgb = ParseWhole(text.substr(1), 16);
    if (!rgb) return std::nullopt;
    // #RRGGBB -> 0x00BBGGRR
    value = ((*rgb & 0xFF) << 16) | (*rgb & 0xFF00) | ((*rgb >> 16) & 0xFF);
  } else {
    value = ParseWhole(text, 10);
  }
  if (!value || *value < 0 || *value > 0xFFFFFF) return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan", hence the isfinite test.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool ParseSize(std::string_view text, int32_t maxSide, int32_t& width, int32_t& height) {
  // Only the first x splits, so "10x20x30" leaves "20x30" as the height and fails.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const std::optional<int64_t> w = ParseWhole(text.substr(0, x), 10);
  const std::optional<int64_t> h = ParseWhole(text.substr(x + 1), 10);
  if (!w || !h || *w < 1 || *h < 1 || *w > maxSide || *h > maxSide) return false;
  width = static_cast<int32_t>(*w);
  height = static_cast<int32_t>(*h);
  return true;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // Compares the files rather than the spelling, so links match; an output that does not exist yet
  // gives false.
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace cli
