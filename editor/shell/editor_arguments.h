#pragma once
// The editor's command line: nothing (the last session comes back), or one layout file to open once
// the editor has started, as a file manager passes it. "--" ends the options, so a file whose name
// starts with "-" can be named after it.

#include <filesystem>
#include <string>
#include <vector>

namespace editor {

inline constexpr const char* kEditorUsage =
    "Usage: roomvale [LAYOUT.dat]\n"
    "       roomvale --help | --version\n"
    "Roomvale, the room-layout editor. Starts where the last session left off; with a layout file,\n"
    "opens that file as Open does (asking first about unsaved changes of the last session).\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n";

struct EditorArguments {
  std::filesystem::path Layout;  // the layout file to open, or empty
  std::string Error;             // not empty: the command line is refused for this reason
};

// The arguments after the program name (the toolkit's own options already taken out); a relative
// layout path is made absolute against startFolder, the folder the editor was started from.
EditorArguments ParseEditorArguments(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& startFolder);

}  // namespace editor
