/*
 * Parses the converter's arguments, then turns the named layout into scene text through the
 * editor's own exporter. Both steps report failure as false with a message in error and print
 * nothing. Between them the caller must act on Help and Version, which can leave the paths unset,
 * and fill in an empty ProgramFolder.
 */
#include "tools/layout2scene/layout2scene.h"

#include "common/atomic_file.h"
#include "editor/document/layout_document.h"
#include "editor/document/layout_file.h"
#include "editor/export/scene_export.h"
#include "tools/cli_support/cli_support.h"

namespace tools {

bool ParseLayout2SceneArguments(const std::vector<std::string>& arguments, Layout2SceneOptions& options,
                                std::string& error) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Returns at once, so later words go unchecked: "--help --bogus" succeeds, while "--bogus
    // --help" fails at its first word.
    if (a == "--help" || a == "-h") {
      options.Help = true;
      return true;
    }
    if (a == "--version") {
      options.Version = true;
      return true;
    }
    if (a == "--background" || a == "--program-folder") {
      if (i + 1 >= arguments.size()) {
        error = a + " needs a value";
        return false;
      }
      // The next word is taken whatever it looks like: "--background --help" tries "--help" as a
      // colour and fails.
      const std::string& value = arguments[++i];
      if (a == "--background") {
        const std::optional<int32_t> color = cli::ParseColor(value);
        if (!color) {
          error = "--background: \"" + value + "\" is not a colour (a number from 0 to 16777215 or #RRGGBB)";
          return false;
        }
        options.Background = *color;
      } else {
        // An empty folder would look to the caller like an option that was not given.
        if (value.empty()) {
          error = "--program-folder: the folder name is empty";
          return false;
        }
        options.ProgramFolder = std::filesystem::absolute(value);
      }
    } else if (a.size() > 1 && a.front() == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      // A lone "-" also lands here as a plain file name.
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    error = files.size() < 2 ? "a layout file and a scene file are needed" : "too many file names";
    return false;
  }
  options.Layout = files[0];
  options.Scene = files[1];
  return true;
}

bool ConvertLayoutToScene(const Layout2SceneOptions& options, std::string& error) {
  if (!std::filesystem::exists(options.Layout)) {
    error = options.Layout.string() + ": no such file";
    return false;
  }
  if (cli::SameFile(options.Layout, options.Scene)) {
    error = options.Scene.string() + ": is the layout file itself; choose another name for the scene";
    return false;
  }
  common::Result<editor::LayoutFileContents> contents = editor::ReadLayoutFile(options.Layout);
  if (!contents) {
    error = contents.Reason();
    return false;
  }
  // The document as the editor holds it after opening the file: the stored slots and count.
  editor::LayoutDocument doc;
  doc.Items = std::move(contents->Items);
  // Copied separately because Items can hold removed items above the count, kept for undo; its
  // size would include them.
  doc.ItemCount = contents->ItemCount;
  doc.Dirty = contents->Dirty;
  // The whole text is built before the scene path is written, so a failed read leaves an existing
  // scene as it was.
  const std::string text = editor::SceneFileText(doc, options.Background, options.ProgramFolder);
  return common::WriteFileAtomically(options.Scene, text, error);
}

}  // namespace tools
