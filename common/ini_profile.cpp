#include "common/ini_profile.h"

#include <optional>

#include "common/atomic_file.h"
#include "common/text_field.h"

namespace common {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The index key of a name: SameName holds for two names exactly when their keys are equal.
std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = LowerAscii(c);
  return key;
}

// The value of a key=value line: after the first '=', trimmed and cut as a reader sees it.
std::string LineValue(std::string_view line) {
  return CutToCharacters(Trim(line.substr(line.find('=') + 1)), kProfileValueMax);
}

// The section name when line is a section line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// The key name when line is a key=value line.
std::optional<std::string_view> KeyName(std::string_view line) {
  if (IsComment(line) || SectionName(line)) return std::nullopt;
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

struct Location {
  std::optional<std::size_t> sectionLine;  // the section's header line
  std::size_t sectionEnd = 0;              // one past its last non-blank line
  std::optional<std::size_t> keyLine;
};

Location Find(const IniProfile& profile, std::string_view section, std::string_view key) {
  Location where;
  bool inSection = false;
  for (std::size_t i = 0; i < profile.Lines.size(); ++i) {
    const std::string& line = profile.Lines[i];
    if (auto name = SectionName(line)) {
      if (where.sectionLine && inSection) inSection = false;
      if (!where.sectionLine && SameName(*name, section)) {
        where.sectionLine = i;
        where.sectionEnd = i + 1;
        inSection = true;
      }
      continue;
    }
    if (!inSection) continue;
    if (!Trim(line).empty()) where.sectionEnd = i + 1;
    if (!where.keyLine) {
      auto name = KeyName(line);
      if (name && SameName(*name, key)) where.keyLine = i;
    }
  }
  return where;
}

}  // namespace

IniProfile ParseIniProfile(std::string_view text) {
  IniProfile profile;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    profile.Lines.emplace_back(line);
    start = end + 1;
  }
  return profile;
}

IniProfile ReadIniProfile(const std::filesystem::path& path) {
  // A settings file is a few kilobytes; anything that is not a regular file of sensible size (a FIFO
  // would block the start) reads as a missing file.
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return {};
  return ParseIniProfile(*text);
}

std::string IniProfileText(const IniProfile& profile) {
  std::string text;
  for (const std::string& line : profile.Lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string GetProfileString(const IniProfile& profile, std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
  Location where = Find(profile, section, key);
  if (!where.keyLine) return CutToCharacters(defaultValue, kProfileValueMax);
  return LineValue(profile.Lines[*where.keyLine]);
}

IniProfileIndex IndexIniProfile(const IniProfile& profile) {
  IniProfileIndex index;
  index.Profile = &profile;
  // The section being read; none before the first section line and in a later section of a name seen
  // before, which readers never look at (Find stops at the first of a name).
  IniProfileIndex::Section* current = nullptr;
  for (std::size_t i = 0; i < profile.Lines.size(); ++i) {
    std::optional<std::string_view> name = SectionName(profile.Lines[i]);
    if (!name) continue;
    if (current != nullptr) current->End = i;
    auto [it, added] = index.Sections.try_emplace(NameKey(*name));
    current = added ? &it->second : nullptr;
    if (current != nullptr) current->Begin = i + 1;
  }
  if (current != nullptr) current->End = profile.Lines.size();
  return index;
}

std::string GetProfileString(IniProfileIndex& index, std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
  auto s = index.Sections.find(NameKey(section));
  if (s == index.Sections.end()) return CutToCharacters(defaultValue, kProfileValueMax);
  IniProfileIndex::Section& found = s->second;
  const std::vector<std::string>& lines = index.Profile->Lines;
  if (!found.KeysIndexed) {
    found.KeysIndexed = true;
    for (std::size_t i = found.Begin; i < found.End; ++i)
      if (std::optional<std::string_view> name = KeyName(lines[i])) found.Keys.try_emplace(NameKey(*name), i);
  }
  auto k = found.Keys.find(NameKey(key));
  if (k == found.Keys.end()) return CutToCharacters(defaultValue, kProfileValueMax);
  return LineValue(lines[k->second]);
}

void WriteProfileString(IniProfile& profile, std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  Location where = Find(profile, section, key);
  if (where.keyLine) {
    profile.Lines[*where.keyLine] = line;
  } else if (where.sectionLine) {
    profile.Lines.insert(profile.Lines.begin() + static_cast<std::ptrdiff_t>(where.sectionEnd), line);
  } else {
    profile.Lines.push_back("[" + std::string(section) + "]");
    profile.Lines.push_back(line);
  }
}

bool SaveIniProfile(const IniProfile& profile, const std::filesystem::path& path, std::string& error) {
  return WriteFileAtomically(path, IniProfileText(profile), error);
}

}  // namespace common
