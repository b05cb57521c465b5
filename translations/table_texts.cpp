// Writes the texts of the command tables (toolbar captions and tooltips, menu titles and entries) as
// a C++ file of QT_TRANSLATE_NOOP marks, for lupdate to take into the catalogues beside the texts it
// finds in the sources: the tables hold plain English strings, which lupdate cannot tell from any
// other string, and a table gains rows often. Usage: table_texts editor|viewer OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/edit_history.h"
#include "editor/features/item_properties.h"
#include "editor/shell/command_tables.h"
#include "editor/shell/history_commands.h"
#include "viewer/shell/viewer_commands.h"

namespace {

// The texts in table order, each once; separators ("-") and empty texts left out.
class TextList {
 public:
  void Add(std::string_view text) {
    if (text.empty() || text == "-") return;
    if (seen_.insert(std::string(text)).second) texts_.emplace_back(text);
  }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> texts_;
};

void AddEditorTables(TextList& list) {
  for (auto row : {editor::FirstToolbarRow(), editor::SecondToolbarRow()})
    for (const editor::ToolbarButton& b : row) {
      list.Add(b.Caption);
      list.Add(b.ToolTip);
    }
  for (auto menu : {editor::SettingsMenu(), editor::ZoomMenu(), editor::PrintScaleMenu(), editor::HelpMenu(),
                    editor::CanvasMenu(), editor::ContentListMenu()})
    for (const editor::MenuEntry& e : menu) list.Add(e.Text);
  for (const editor::MenuBarMenu& m : editor::MenuBar()) {
    list.Add(m.Title);
    for (const editor::MenuBarEntry& e : m.Entries) {
      list.Add(e.Text);
      for (const editor::MenuEntry& s : e.Submenu) list.Add(s.Text);
    }
  }
}

// The properties dialog's fill patterns and the steps of the edit history as Undo, Redo and the
// History menu name them.
void AddEditorLists(TextList& list) {
  for (std::string_view name : editor::kFillStyleNames) list.Add(name);
  list.Add(editor::kHistoryStartText);
  for (int kind = 0; kind < editor::kStepKinds; ++kind) list.Add(editor::StepName(static_cast<editor::StepKind>(kind)));
}

void AddViewerTables(TextList& list) {
  for (const viewer::ToolbarButton& b : viewer::ToolbarButtons()) {
    list.Add(b.Caption);
    list.Add(viewer::ToolTipText(b.Command));
  }
  for (auto menu : {viewer::SettingsMenu(), viewer::ColorsMenu(), viewer::SceneTextMenu()})
    for (const viewer::MenuEntry& e : menu) list.Add(e.Text);
  for (const char* name : viewer::MenuBarMenus()) list.Add(name);
  for (const viewer::MenuBarEntry& e : viewer::MenuBarEntries()) {
    const std::string_view menu = e.Menu;
    if (const std::size_t cut = menu.rfind('>'); cut != std::string_view::npos) list.Add(menu.substr(cut + 1));
    list.Add(e.Text);
  }
}

// A C string literal of the text: quotes, backslashes and bytes outside printable ASCII escaped
// (octal, so no following character can join the escape).
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc == 3 ? argv[1] : "";
  if (program != "editor" && program != "viewer") {
    std::cerr << "Usage: table_texts editor|viewer OUTPUT\n";
    return 2;
  }
  TextList list;
  if (program == "editor") {
    AddEditorTables(list);
    AddEditorLists(list);
  } else AddViewerTables(list);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << "// Made by table_texts from the " << program << "'s command tables, for lupdate only.\n"
      << "static const char* const kTableTexts[] = {\n";
  for (const std::string& text : list.Texts())
    out << "    QT_TRANSLATE_NOOP(\"common::UiText\", " << Literal(text) << "),\n";
  out << "};\n";
  out.close();
  if (!out) {
    std::cerr << "table_texts: " << argv[2] << " could not be written\n";
    return 1;
  }
  return 0;
}
