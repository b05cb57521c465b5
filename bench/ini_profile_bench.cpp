// Reading the editor's whole settings table from roomvale.ini: one indexed pass against one scan of
// the file a key (what every lookup cost before the index). The file holds the table and `extra`
// unrelated lines in a section of their own before it, as a shared or hand-edited file may.
#include <benchmark/benchmark.h>

#include <string>

#include "common/ini_profile.h"
#include "editor/features/settings_file.h"

namespace {

common::IniProfile SettingsFile(int extra) {
  common::IniProfile profile;
  if (extra > 0) profile.Lines.push_back("[Notes]");
  for (int i = 0; i < extra; ++i) profile.Lines.push_back("Note" + std::to_string(i) + "=text");
  editor::StoreEditorSettings(editor::EditorSettings{}, true, profile);
  return profile;
}

void BM_LoadEditorSettings(benchmark::State& state) {
  const common::IniProfile profile = SettingsFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    editor::EditorSettings settings;
    editor::LoadEditorSettings(profile, "/p", settings);
    benchmark::DoNotOptimize(settings);
  }
}
BENCHMARK(BM_LoadEditorSettings)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The table's 59 values read one by one: each by its own scan of the lines, or from one index.
template <bool indexed>
void BM_ReadTable(benchmark::State& state) {
  const common::IniProfile profile = SettingsFile(static_cast<int>(state.range(0)));
  common::IniProfile keys;
  editor::StoreEditorSettings(editor::EditorSettings{}, true, keys);
  for (auto _ : state) {
    common::IniProfileIndex index;
    if constexpr (indexed) index = common::IndexIniProfile(profile);
    std::string section;
    for (const std::string& line : keys.Lines) {
      if (line.front() == '[') {
        section = line.substr(1, line.size() - 2);
        continue;
      }
      const std::string key = line.substr(0, line.find('='));
      if constexpr (indexed) benchmark::DoNotOptimize(common::GetProfileString(index, section, key, ""));
      else benchmark::DoNotOptimize(common::GetProfileString(profile, section, key, ""));
    }
  }
}
BENCHMARK(BM_ReadTable<false>)
    ->Name("BM_ReadTableKeyByKey")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTable<true>)
    ->Name("BM_ReadTableIndexed")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
