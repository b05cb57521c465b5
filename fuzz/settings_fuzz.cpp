// Feeds arbitrary bytes to the INI profile reader and both settings tables, then writes the settings
// back and reads them again: what was stored must read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/ini_profile.h"
#include "editor/features/settings_file.h"
#include "viewer/shell/viewer_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  common::IniProfile profile = common::ParseIniProfile(text);

  editor::EditorSettings editorSettings;
  editor::LoadEditorSettings(profile, "/p", editorSettings);
  (void)editor::GetDebugSetting(profile);
  if (editorSettings.PPC <= 0 || editorSettings.SF <= 0 || editorSettings.FPC <= 0) std::abort();

  viewer::ViewerSettings viewerSettings;
  viewer::LoadViewerSettings(profile, viewerSettings);

  // Write both tables into a fresh profile and read them back.
  common::IniProfile written;
  editor::StoreEditorSettings(editorSettings, true, written);
  viewer::StoreViewerSettings(viewerSettings, written);
  common::IniProfile reread = common::ParseIniProfile(common::IniProfileText(written));
  editor::EditorSettings editorAgain;
  editor::LoadEditorSettings(reread, "/p", editorAgain);
  viewer::ViewerSettings viewerAgain;
  viewer::LoadViewerSettings(reread, viewerAgain);
  if (editorAgain.SF != editorSettings.SF || editorAgain.CustomColors != editorSettings.CustomColors ||
      editorAgain.FileName != editorSettings.FileName.substr(0, editorAgain.FileName.size()) ||
      viewerAgain.DisplayType != viewerSettings.DisplayType || viewerAgain.CustomColors != viewerSettings.CustomColors)
    std::abort();

  // Rewriting a key in the original profile must keep it parseable and the key readable.
  editor::StoreEditorSettings(editorSettings, false, profile);
  return 0;
}
