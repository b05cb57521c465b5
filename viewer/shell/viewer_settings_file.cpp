#include "viewer/shell/viewer_settings_file.h"

#include <string_view>

#include "common/number_text.h"

namespace viewer {
namespace {

constexpr std::string_view kAll = "All";
constexpr std::string_view kColors = "Colors";

// One entry per key of "All", in the order of reading and writing.
struct Key {
  std::string_view name;
  int32_t ViewerSettings::*number = nullptr;
  float ViewerSettings::*decimal = nullptr;
  std::string ViewerSettings::*text = nullptr;
};

const Key kKeys[] = {
    {"Left", &ViewerSettings::Left},
    {"Top", &ViewerSettings::Top},
    {"Width", &ViewerSettings::Width},
    {"Height", &ViewerSettings::Height},
    {"CurrentFileName", nullptr, nullptr, &ViewerSettings::CurrentFileName},
    {"RotateX", &ViewerSettings::RotateX},
    {"RotateY", &ViewerSettings::RotateY},
    {"Angle", nullptr, &ViewerSettings::Angle},
    {"DisplayType", &ViewerSettings::DisplayType},
    {"DepthSort", &ViewerSettings::DepthSort},
    {"BackFace", &ViewerSettings::BackFace},
    {"Gradient", &ViewerSettings::Gradient},
    {"BColor", &ViewerSettings::BColor},
    {"BackColor", &ViewerSettings::BackColor},
    {"LineColor", &ViewerSettings::LineColor},
    {"PointColor", &ViewerSettings::PointColor},
    {"TriangleColor", &ViewerSettings::TriangleColor},
    {"ShowLines", &ViewerSettings::ShowLines},
    {"AutoScale", &ViewerSettings::AutoScale},
    {"PointSize", &ViewerSettings::PointSize},
    {"POV", nullptr, &ViewerSettings::POV},
    {"ShowData", &ViewerSettings::ShowData},
    {"TColorScheme", &ViewerSettings::TColorScheme},
};

// Keys of the viewer's later features, after those of the table above. Each is written only once it
// differs from its default or the file has it, so a file of a viewer that never used them keeps its
// lines as they were.
const Key kLaterKeys[] = {
    {"Shading", &ViewerSettings::Shading},
    {"DepthBuffer", &ViewerSettings::DepthBuffer},
    {"Perspective", &ViewerSettings::Perspective},
    {"Units", &ViewerSettings::Units},
};

std::string ColorKey(int i) { return "CustomColor" + std::to_string(i); }

// File > Open Recent's files, in a section of their own after the others: File1 the latest.
constexpr std::string_view kRecent = "Recent Files";
std::string RecentKey(int i) { return "File" + std::to_string(i + 1); }

}  // namespace

std::filesystem::path ViewerSettingsPath(const std::filesystem::path& programFolder) {
  return programFolder / "cubestead.ini";
}

void LoadViewerSettings(const common::IniProfile& profile, ViewerSettings& settings) {
  // One pass over the file for the whole table.
  common::IniProfileIndex index = common::IndexIniProfile(profile);
  const ViewerSettings defaults;
  for (const Key& k : kKeys) {
    if (k.number) {
      settings.*k.number =
          common::TextToInt(common::GetProfileString(index, kAll, k.name, common::NumberText(defaults.*k.number)));
    } else if (k.decimal) {
      settings.*k.decimal = static_cast<float>(
          common::TextToNumber(common::GetProfileString(index, kAll, k.name, common::FloatText(defaults.*k.decimal))));
    } else {
      settings.*k.text = common::GetProfileString(index, kAll, k.name, defaults.*k.text);
    }
  }
  for (int i = 0; i < 16; ++i)
    settings.CustomColors[i] = common::TextToInt(common::GetProfileString(index, kColors, ColorKey(i), " 0"));
  for (const Key& k : kLaterKeys)
    settings.*k.number =
        common::TextToInt(common::GetProfileString(index, kAll, k.name, common::NumberText(defaults.*k.number)));
  settings.RecentFiles.clear();
  for (int i = 0; i < kMaxRecentFiles; ++i) {
    std::string name = common::GetProfileString(index, kRecent, RecentKey(i), "");
    if (!name.empty()) settings.RecentFiles.push_back(std::move(name));
  }
}

void StoreViewerSettings(const ViewerSettings& settings, common::IniProfile& profile) {
  for (const Key& k : kKeys) {
    std::string value = k.number    ? common::NumberText(settings.*k.number)
                        : k.decimal ? common::FloatText(settings.*k.decimal)
                                    : settings.*k.text;
    common::WriteProfileString(profile, kAll, k.name, value);
  }
  for (int i = 0; i < 16; ++i)
    common::WriteProfileString(profile, kColors, ColorKey(i), common::NumberText(settings.CustomColors[i]));
  const ViewerSettings defaults;
  constexpr std::string_view kAbsent = "\x01";
  for (const Key& k : kLaterKeys) {
    const bool kept = common::GetProfileString(profile, kAll, k.name, kAbsent) != kAbsent;
    if (kept || settings.*k.number != defaults.*k.number)
      common::WriteProfileString(profile, kAll, k.name, common::NumberText(settings.*k.number));
  }
  // Written once there is a recent file, every key so that a shorter list leaves no old name behind.
  const bool keptRecent = common::GetProfileString(profile, kRecent, RecentKey(0), kAbsent) != kAbsent;
  if (keptRecent || !settings.RecentFiles.empty())
    for (int i = 0; i < kMaxRecentFiles; ++i)
      common::WriteProfileString(profile, kRecent, RecentKey(i),
                                 i < static_cast<int>(settings.RecentFiles.size()) ? settings.RecentFiles[i] : "");
}

void LoadViewerSettingsFile(const std::filesystem::path& programFolder, ViewerSettings& settings) {
  LoadViewerSettings(common::ReadIniProfile(ViewerSettingsPath(programFolder)), settings);
}

bool SaveViewerSettingsFile(const std::filesystem::path& programFolder, const ViewerSettings& settings,
                            std::string& error) {
  const std::filesystem::path path = ViewerSettingsPath(programFolder);
  common::IniProfile profile = common::ReadIniProfile(path);
  StoreViewerSettings(settings, profile);
  return common::SaveIniProfile(profile, path, error);
}

}  // namespace viewer
