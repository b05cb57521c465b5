#pragma once
// The INI profile text format: [Section] lines and key=value lines. Section and key names are found
// without regard to case; writing a value changes only its own line (or adds it), so unrelated keys,
// sections and comments stay where they are.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct IniProfile {
  std::vector<std::string> Lines;  // the file's lines without their line ends
};

// Longest value a reader sees: a 260-character buffer holds 259 characters and the terminator.
inline constexpr std::size_t kProfileValueMax = 259;

IniProfile ParseIniProfile(std::string_view text);
// Reads the file; a missing or unreadable file gives an empty profile.
IniProfile ReadIniProfile(const std::filesystem::path& path);
std::string IniProfileText(const IniProfile& profile);

// The value of key in section with surrounding blanks removed and cut to kProfileValueMax
// characters; defaultValue (cut the same way) when the section or key is missing.
std::string GetProfileString(const IniProfile& profile, std::string_view section, std::string_view key,
                             std::string_view defaultValue);

// Sets key=value in section, adding the section at the end and the key at the end of its section
// when they are missing.
void WriteProfileString(IniProfile& profile, std::string_view section, std::string_view key,
                        std::string_view value);

// Writes the whole profile by atomic replace. Returns false with a reason when it cannot; the old
// file is then left as it was.
bool SaveIniProfile(const IniProfile& profile, const std::filesystem::path& path, std::string& error);

}  // namespace common
