#include "editor/features/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "common/number_text.h"

namespace editor {
namespace {

constexpr std::string_view kAll = "All";
constexpr std::string_view kCustom = "Custom";
// The editor's own keys beyond the classic file's, in a section after the others so that the classic
// keys stay where they always were.
constexpr std::string_view kOptions = "Options";

struct NumberKey {
  std::string_view key;
  int32_t EditorSettings::*member;
};

// The numbers, switches and colours from MSize to Z0Height, in the order they are read and written.
constexpr NumberKey kNumberKeys[] = {
    {"MSize", &EditorSettings::MSize},
    {"FontSize", &EditorSettings::FontSize},
    {"FontAttr", &EditorSettings::FontAttr},
    {"BGTransparent", &EditorSettings::BGTransparent},
    {"BGColor", &EditorSettings::BGColor},
    {"FGColor", &EditorSettings::FGColor},
    {"SelectedColor", &EditorSettings::SelectedColor},
    {"AutoSave", &EditorSettings::AutoSave},
    {"AutoSelectMode", &EditorSettings::AutoSelectMode},
    {"AskConfirmation", &EditorSettings::AskConfirmation},
    {"Landscape", &EditorSettings::Landscape},
    {"PPC", &EditorSettings::PPC},
    {"FPC", &EditorSettings::FPC},
    {"SF", &EditorSettings::SF},
    {"ShowListView", &EditorSettings::ShowListView},
    {"ShowLibrary", &EditorSettings::ShowLibrary},
    {"ShowImages", &EditorSettings::ShowImages},
    {"ShowDesc", &EditorSettings::ShowDesc},
    {"ShowGrid", &EditorSettings::ShowGrid},
    {"ShowRuler", &EditorSettings::ShowRuler},
    {"MinRuler", &EditorSettings::MinRuler},
    {"GridLines", &EditorSettings::GridLines},
    {"SnapToGrid", &EditorSettings::SnapToGrid},
    {"SnapHalf", &EditorSettings::SnapHalf},
    {"DrawMode", &EditorSettings::DrawMode},
    {"GridColor", &EditorSettings::GridColor},
    {"RulerColor", &EditorSettings::RulerColor},
    {"DescColor", &EditorSettings::DescColor},
    {"Rounded", &EditorSettings::Rounded},
    {"LineWidth", &EditorSettings::LineWidth},
    {"Dirty", &EditorSettings::Dirty},
    {"LastCat", &EditorSettings::LastCat},
    {"CaptureNumber", &EditorSettings::CaptureNumber},
    {"ZHeight", &EditorSettings::ZHeight},
    {"Z0Height", &EditorSettings::Z0Height},
};

// Keys of the editor's later features, after those of the table above. Each is written only once it
// differs from its default or the file has it, so a file of an editor that never used them keeps its
// lines as they were.
constexpr NumberKey kLaterKeys[] = {
    {"Units", &EditorSettings::Units},
};

constexpr NumberKey kPlacementKeys[] = {
    {"Left", &EditorSettings::Left},
    {"Top", &EditorSettings::Top},
    {"Width", &EditorSettings::Width},
    {"Height", &EditorSettings::Height},
};

constexpr NumberKey kOptionKeys[] = {
    {"StandardUndo", &EditorSettings::StandardUndo},
    {"HistoryMemoryMB", &EditorSettings::HistoryMemoryMB},
    {"PrintScale", &EditorSettings::PrintScale},
};

std::string CustomColorKey(int index) {
  char key[16];
  std::snprintf(key, sizeof key, "CustomColor%02d", index);
  return key;
}

template <typename Profile>
int32_t ReadNumber(Profile& profile, std::string_view key, int32_t defaultValue) {
  return common::TextToInt(common::GetProfileString(profile, kAll, key, common::NumberText(defaultValue)));
}

void MakeScaleAgree(EditorSettings& settings) {
  // The ruler, the grid and the size read-outs measure a foot as PPC / FPC pixels, new items as SF
  // pixels: unless SF x FPC = PPC a room drawn by the ruler is stored at another size. The grid
  // follows the scale; a product beyond any usable grid gives the "100%" level.
  const int64_t pitch = static_cast<int64_t>(settings.SF) * settings.FPC;
  if (pitch > std::numeric_limits<int32_t>::max()) {
    const EditorSettings defaults;
    settings.SF = defaults.SF;
    settings.PPC = defaults.PPC;
    settings.FPC = defaults.FPC;
    return;
  }
  settings.PPC = static_cast<int32_t>(pitch);
}

}  // namespace

std::filesystem::path EditorSettingsPath(const std::filesystem::path& programFolder) {
  return programFolder / "roomvale.ini";
}

std::string DefaultLayoutFileName(const std::filesystem::path& programFolder) {
  return (programFolder / "layouts" / "untitled.dat").string();
}

std::string DefaultUpdateKey() { return RV_DEFAULT_UPDATE_KEY; }

int32_t GetDebugSetting(const common::IniProfile& profile) { return ReadNumber(profile, "Debug", 0); }

void LoadEditorSettings(const common::IniProfile& profile, const std::filesystem::path& programFolder,
                        EditorSettings& settings) {
  // One pass over the file for the whole table.
  common::IniProfileIndex index = common::IndexIniProfile(profile);
  const EditorSettings defaults;
  for (const NumberKey& k : kPlacementKeys) settings.*k.member = ReadNumber(index, k.key, defaults.*k.member);
  settings.FileName = common::GetProfileString(index, kAll, "FileName", DefaultLayoutFileName(programFolder));
  settings.SelectedFileName = common::GetProfileString(index, kAll, "SelectedFileName", defaults.SelectedFileName);
  settings.FontName = common::GetProfileString(index, kAll, "FontName", defaults.FontName);
  for (const NumberKey& k : kNumberKeys) settings.*k.member = ReadNumber(index, k.key, defaults.*k.member);
  for (int i = 0; i < 16; ++i)
    settings.CustomColors[i] = common::TextToInt(common::GetProfileString(index, kCustom, CustomColorKey(i), ""));
  settings.HelpHost = common::GetProfileString(index, kAll, "HelpHost", defaults.HelpHost);
  settings.UpdateHost = common::GetProfileString(index, kAll, "UpdateHost", defaults.UpdateHost);
  settings.UpdateKey = common::GetProfileString(index, kAll, "UpdateKey", DefaultUpdateKey());
  for (const NumberKey& k : kOptionKeys) {
    settings.*k.member =
        common::TextToInt(common::GetProfileString(index, kOptions, k.key, common::NumberText(defaults.*k.member)));
  }
  settings.StandardUndo = settings.StandardUndo != 0 ? 1 : 0;
  settings.HistoryMemoryMB = std::clamp(settings.HistoryMemoryMB, kMinimumHistoryMemoryMB, kMaximumHistoryMemoryMB);
  if (settings.PrintScale < 0 || settings.PrintScale > kLastPrintScale) settings.PrintScale = 0;
  for (const NumberKey& k : kLaterKeys) settings.*k.member = ReadNumber(index, k.key, defaults.*k.member);
  // Units other than the two known read as the editor's own feet and inches.
  if (settings.Units != 1) settings.Units = 0;
  // Every conversion between canvas pixels, feet and grid cells divides by these three; PPC follows
  // from the other two.
  if (settings.SF <= 0) settings.SF = defaults.SF;
  if (settings.FPC <= 0) settings.FPC = defaults.FPC;
  MakeScaleAgree(settings);
  // Handles of a hundred million pixels would cover the canvas and take every click; none would
  // leave nothing to grab.
  settings.MSize = std::clamp(settings.MSize, kMinimumHandleSize, kMaximumHandleSize);
  settings.Width = std::max(settings.Width, kMinimumWindowWidth);
  settings.Height = std::max(settings.Height, kMinimumWindowHeight);
}

void StoreEditorSettings(const EditorSettings& settings, bool writePlacement, common::IniProfile& profile) {
  if (writePlacement)
    for (const NumberKey& k : kPlacementKeys)
      common::WriteProfileString(profile, kAll, k.key, common::NumberText(settings.*k.member));
  common::WriteProfileString(profile, kAll, "FileName", settings.FileName);
  common::WriteProfileString(profile, kAll, "SelectedFileName", settings.SelectedFileName);
  common::WriteProfileString(profile, kAll, "FontName", settings.FontName);
  for (const NumberKey& k : kNumberKeys)
    common::WriteProfileString(profile, kAll, k.key, common::NumberText(settings.*k.member));
  for (int i = 0; i < 16; ++i)
    common::WriteProfileString(profile, kCustom, CustomColorKey(i), common::NumberText(settings.CustomColors[i]));
  // The later features' keys are written only once they differ from their defaults or the file has
  // them, so the file of an editor that never used them keeps the classic sections and keys alone.
  const EditorSettings defaults;
  constexpr std::string_view kAbsent = "\x01";
  auto writeLater = [&](std::string_view section, const NumberKey& k) {
    const bool kept = common::GetProfileString(profile, section, k.key, kAbsent) != kAbsent;
    if (kept || settings.*k.member != defaults.*k.member)
      common::WriteProfileString(profile, section, k.key, common::NumberText(settings.*k.member));
  };
  for (const NumberKey& k : kOptionKeys) writeLater(kOptions, k);
  for (const NumberKey& k : kLaterKeys) writeLater(kAll, k);
}

common::Status SettingsIO(std::string_view mode, const std::filesystem::path& programFolder, EditorSettings& settings,
                          bool writePlacement) {
  const std::filesystem::path path = EditorSettingsPath(programFolder);
  if (mode == "get") {
    LoadEditorSettings(common::ReadIniProfile(path), programFolder, settings);
  } else if (mode == "save") {
    common::IniProfile profile = common::ReadIniProfile(path);
    StoreEditorSettings(settings, writePlacement, profile);
    if (std::string error; !common::SaveIniProfile(profile, path, error)) return common::Fail(error);
  }
  return {};
}

}  // namespace editor
