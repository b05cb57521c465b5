// layout2scene LAYOUT.dat SCENE.3db [--background COLOR] [--program-folder DIR]

#include <iostream>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "tools/cli_support/cli_support.h"
#include "tools/layout2scene/layout2scene.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  tools::Layout2SceneOptions options;
  std::string error;
  if (!tools::ParseLayout2SceneArguments(arguments, options, error)) {
    std::cerr << "layout2scene: " << error << "\n" << tools::kLayout2SceneUsage;
    return 2;
  }
  if (options.Help) {
    std::cout << tools::kLayout2SceneUsage;
    return 0;
  }
  if (options.Version) {
    std::cout << "layout2scene " RV_VERSION "\n";
    return 0;
  }
  // The editor sits beside this tool (both in the build's bin/ or the installed lib/roomvale/) and
  // writes its own program folder before each picture name.
  if (options.ProgramFolder.empty())
    options.ProgramFolder = common::ChooseProgramFolder(cli::ExecutableFolder(argv[0]), "roomvale");
  if (!tools::ConvertLayoutToScene(options, error)) {
    std::cerr << "layout2scene: " << error << "\n";
    return 1;
  }
  return 0;
}
