// render-scene FILE OUT.png [--size WxH] [--display points|lines|surfaces] [--scheme 0|1|2]
//              [--rotate-x DEG] [--rotate-y DEG]
//        render-scene FILE [OUT.png] --info [--units feet|metres|mm]

#include <iostream>
#include <string>
#include <vector>

#include "tools/render-scene/render_scene.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  tools::RenderOptions options;
  std::string error;
  if (!tools::ParseRenderArguments(arguments, options, error)) {
    std::cerr << "render-scene: " << error << "\n" << tools::kRenderSceneUsage;
    return 2;
  }
  // ParseRenderArguments returns success as soon as it meets --help or --version, with Input and
  // Output still empty, so both flags must be dealt with before anything uses the file names.
  if (options.Help) {
    std::cout << tools::kRenderSceneUsage;
    return 0;
  }
  if (options.Version) {
    std::cout << "render-scene " RV_VERSION "\n";
    return 0;
  }
  if (options.Info) {
    std::string text;
    if (!tools::ModelInfoReport(options, text, error)) {
      std::cerr << "render-scene: " << error << "\n";
      return 1;
    }
    std::cout << text;
    // Without a picture name the report is the whole job. With one, RenderToPng loads the model
    // again into a mesh of its own.
    if (options.Output.empty()) return 0;
  }
  std::string note;
  if (!tools::RenderToPng(options, error, &note)) {
    std::cerr << "render-scene: " << error << "\n";
    return 1;
  }
  if (!note.empty()) std::cerr << "render-scene: " << note << "\n";
  return 0;
}
