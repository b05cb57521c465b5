#pragma once
// layout2scene: a layout file written as the scene file the editor's 3D command writes for it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct Layout2SceneOptions {
  std::filesystem::path Layout;
  std::filesystem::path Scene;
  int32_t Background = 16777215;        // the canvas background colour; the editor's default
  std::filesystem::path ProgramFolder;  // written before every picture name
  bool Help = false;
  bool Version = false;
};

inline constexpr const char* kLayout2SceneUsage =
    "Usage: layout2scene LAYOUT.dat SCENE.3db [--background COLOR] [--program-folder DIR]\n"
    "Writes the layout as the scene file Roomvale's 3D command writes for it.\n"
    "  --background COLOR   the canvas background colour: a number as in roomvale.ini\n"
    "                       (16777215 is white, the default) or #RRGGBB\n"
    "  --program-folder DIR the folder written before each picture name (default: the\n"
    "                       program folder the editor installed beside this tool uses)\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n";

// Parses the arguments after the program name. The program folder is left empty when not given (the
// caller knows the editor's). False with a message on a missing or unknown argument or a bad value.
bool ParseLayout2SceneArguments(const std::vector<std::string>& arguments, Layout2SceneOptions& options,
                                std::string& error);

// Reads the layout, writes the scene by atomic replace. False with a message naming the file and the
// reason; nothing is written then. A scene path that names the layout file itself is refused.
bool ConvertLayoutToScene(const Layout2SceneOptions& options, std::string& error);

}  // namespace tools
