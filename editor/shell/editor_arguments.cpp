/*
 * Turns the arguments into either one normalised layout path or a refusal text, never both,
 * without looking at the disk.
 */
#include "editor/shell/editor_arguments.h"

namespace editor {

EditorArguments ParseEditorArguments(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& startFolder) {
  EditorArguments result;
  std::vector<std::string> files;
  bool options = true;
  for (const std::string& a : arguments) {
    // Only the first "--" is swallowed; a second one is taken as a file name. A lone "-" is too
    // short to be an option.
    if (options && a == "--") {
      options = false;
    } else if (options && a.size() > 1 && a.front() == '-') {
      result.Error = "unknown option " + a;
      return result;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() > 1) {
    result.Error = "one layout file at most, not " + std::to_string(files.size());
    return result;
  }
  if (files.size() == 1) {
    result.Layout = files[0];
    if (result.Layout.is_relative()) result.Layout = startFolder / result.Layout;
    result.Layout = result.Layout.lexically_normal();
  }
  return result;
}

}  // namespace editor
