#pragma once
// cubestead.ini: the viewer's settings file, sections "All" and "Colors".

#include <filesystem>
#include <string>

#include "common/ini_profile.h"
#include "viewer/render/viewer_settings.h"

namespace viewer {

// programFolder / "cubestead.ini".
std::filesystem::path ViewerSettingsPath(const std::filesystem::path& programFolder);

// Reads every key in order; missing keys take their defaults, text that is not a number reads 0.
// "Angle" and "POV" are read as 32-bit floats, the rest rounded half to even to integers.
void LoadViewerSettings(const common::IniProfile& profile, ViewerSettings& settings);

// Writes every key of "All" in order, then the sixteen custom colours of "Colors".
void StoreViewerSettings(const ViewerSettings& settings, common::IniProfile& profile);

// Reads the file (a missing file gives the defaults).
void LoadViewerSettingsFile(const std::filesystem::path& programFolder, ViewerSettings& settings);
// Writes the file by atomic replace, keeping unrelated lines; false with a reason when it cannot.
bool SaveViewerSettingsFile(const std::filesystem::path& programFolder, const ViewerSettings& settings,
                            std::string& error);

}  // namespace viewer
