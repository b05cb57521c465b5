#pragma once
// What the command-line tools share: where the running program lives, whether two names are one file,
// and the parsing of option values. Input files are read by the readers of their formats, which
// take regular files only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The folder of the running executable, symbolic links resolved (an installed tool is started through
// a link in PREFIX/bin); argv0's folder when the system cannot tell.
std::filesystem::path ExecutableFolder(const char* argv0);

// A colour as roomvale.ini holds it (a whole number 0x00BBGGRR, e.g. 16777215 for white) or as
// "#RRGGBB"; nothing for any other text or a number outside 0..16777215.
std::optional<int32_t> ParseColor(std::string_view text);

// A finite decimal number ("12", "-7.5", "1e2"); nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text);

// "WxH" with whole numbers from 1 to maxSide each.
bool ParseSize(std::string_view text, int32_t maxSide, int32_t& width, int32_t& height);

// True when both names lead to the same existing file (writing the output would destroy the input).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace cli
