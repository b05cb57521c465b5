#pragma once
// The INI profile text format: [Section] lines and key=value lines. Section and key names are found
// without regard to case; writing a value changes only its own line (or adds it), so unrelated keys,
// sections and comments stay where they are.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A profile indexed for reading a whole settings table. IndexIniProfile makes one pass that notes
// where each section's lines are; the first lookup in a section indexes that section's keys, so
// every line is looked at once and each further lookup is a hash look-up, not a scan of the file.
// Lookups read exactly what GetProfileString reads: names without regard to ASCII case, the first
// section of a name and the first key of a name in it, values trimmed and cut to kProfileValueMax
// characters. The index points into the profile, which must stay unchanged while it is used.
struct IniProfileIndex {
  struct Section {
    std::size_t Begin = 0, End = 0;  // its lines after the header, up to the next section line
    bool KeysIndexed = false;
    std::unordered_map<std::string, std::size_t> Keys;  // ASCII-lower-case key name -> its first line
  };
  const IniProfile* Profile = nullptr;
  std::unordered_map<std::string, Section> Sections;  // ASCII-lower-case name -> its first section
};

IniProfileIndex IndexIniProfile(const IniProfile& profile);

// As GetProfileString above, from the index (which it completes for section on first use).
std::string GetProfileString(IniProfileIndex& index, std::string_view section, std::string_view key,
                             std::string_view defaultValue);

// Sets key=value in section, adding the section at the end and the key at the end of its section
// when they are missing.
void WriteProfileString(IniProfile& profile, std::string_view section, std::string_view key, std::string_view value);

// Writes the whole profile by atomic replace. Returns false with a reason when it cannot; the old
// file is then left as it was.
bool SaveIniProfile(const IniProfile& profile, const std::filesystem::path& path, std::string& error);

}  // namespace common
