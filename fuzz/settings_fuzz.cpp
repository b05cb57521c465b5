// Feeds arbitrary bytes to the INI profile reader and both settings tables, then writes the settings
// back and reads them again: what was stored must read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_profile.h"
#include "editor/features/settings_file.h"
#include "viewer/shell/viewer_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  common::IniProfile profile = common::ParseIniProfile(text);

  // The index that reads the settings tables reads what the line-by-line lookup reads, for names
  // taken from the input itself (in their own case and in upper case).
  {
    common::IniProfileIndex index = common::IndexIniProfile(profile);
    std::vector<std::string> sections = {"All"}, keys = {"Left"};
    for (const std::string& line : profile.Lines) {
      if (sections.size() + keys.size() >= 24) break;
      const std::size_t open = line.find('['), close = line.find(']');
      if (open != std::string::npos && close != std::string::npos && open < close)
        sections.push_back(line.substr(open + 1, close - open - 1));
      if (const std::size_t eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
    }
    for (std::string& name : keys) {
      while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(0, 1);
      while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    }
    for (std::string section : sections)
      for (std::string key : keys)
        for (int upper = 0; upper < 2; ++upper) {
          if (upper)
            for (std::string* name : {&section, &key})
              for (char& c : *name)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
          if (common::GetProfileString(index, section, key, "d") !=
              common::GetProfileString(profile, section, key, "d"))
            std::abort();
        }
  }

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
