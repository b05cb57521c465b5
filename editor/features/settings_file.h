#pragma once
// roomvale.ini: the editor's settings file, sections "All" and "Custom".

#include <filesystem>
#include <string>
#include <string_view>

#include "common/ini_profile.h"
#include "common/result.h"
#include "editor/document/editor_settings.h"

namespace editor {

// The smallest outer size of the main window a settings file can give: room for both toolbar rows
// (their extension buttons hold what does not fit), the status bar and some canvas.
inline constexpr int32_t kMinimumWindowWidth = 640;
inline constexpr int32_t kMinimumWindowHeight = 480;
// The range of the selection handles' size, MSize.
inline constexpr int32_t kMinimumHandleSize = 1;
inline constexpr int32_t kMaximumHandleSize = 100;
// The range of the edit history's memory, HistoryMemoryMB.
inline constexpr int32_t kMinimumHistoryMemoryMB = 1;
inline constexpr int32_t kMaximumHistoryMemoryMB = 4096;

// programFolder / "roomvale.ini".
std::filesystem::path EditorSettingsPath(const std::filesystem::path& programFolder);

// The default of FileName: programFolder + "layouts/untitled.dat".
std::string DefaultLayoutFileName(const std::filesystem::path& programFolder);

// The build's default of UpdateKey (the CMake option RV_UPDATE_PUBLIC_KEY; empty unless set).
std::string DefaultUpdateKey();

// GetDebugSetting: the routine trace switch "Debug" of section "All" (default 0).
int32_t GetDebugSetting(const common::IniProfile& profile);

// Reads every key but Debug (HelpHost, UpdateHost and UpdateKey included), in the file's order, into
// settings; missing keys take their defaults, text that is not a number reads 0. PPC, SF or FPC of 0
// or below fall back to their defaults, as every canvas conversion divides by them; then the scale is
// made to agree with itself: a file whose SF x FPC differs from PPC gets PPC = SF x FPC (a product
// beyond the 32-bit range gives the "100%" level, SF 20, PPC 20, FPC 1). MSize is kept between 1 and 100
// and a Width or Height below the smallest window grows to it. The keys of section "Options"
// (StandardUndo, HistoryMemoryMB) come last: StandardUndo reads as 0 or 1, HistoryMemoryMB is kept
// between 1 and 4096. Other values are kept as read.
void LoadEditorSettings(const common::IniProfile& profile, const std::filesystem::path& programFolder,
                        EditorSettings& settings);

// Writes every key but Debug, HelpHost, UpdateHost and UpdateKey in the file's order into profile,
// section "Options" after "Custom", keeping unrelated lines. The window placement is written only when writePlacement
// is set (the window is neither minimised nor maximised).
void StoreEditorSettings(const EditorSettings& settings, bool writePlacement, common::IniProfile& profile);

// SettingsIO: "get" reads the file into settings (placement included; the caller applies it to the
// window), "save" writes settings to the file by atomic replace; any other mode does nothing.
// Fails with a reason naming the file only when a save fails; settings are then not on disk.
common::Status SettingsIO(std::string_view mode, const std::filesystem::path& programFolder, EditorSettings& settings,
                          bool writePlacement);

}  // namespace editor
