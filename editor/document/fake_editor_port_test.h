/*
 * Stands in for the user interface so that core code which asks questions, prints or opens files
 * runs without a window. A test sets the answer members before the call and reads the recorded
 * members after it. Message and choice answers are consumed from the front, one per call, while
 * the input, colour, file and desktop answers are single values that stay until the test changes
 * them. Printing goes to one FakePrinter held by the port, whose fixed metrics make page positions
 * predictable.
 */
#pragma once
// A fake editor port for the document tests: records what was shown and answers dialogs from queues.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/editor_port.h"

namespace editor::testing {

struct ShownMessage {
  std::string Caption;
  std::string Text;
  common::MessageButtons Buttons;
  common::MessageIcon Icon;
};

struct ShownChoice {
  std::string Caption;
  std::string Text;
  std::vector<std::string> Buttons;
};

struct PrintedLine {
  int32_t Page;
  int32_t X;
  int32_t Y;
  std::string Text;
};

// Text is the only output kept: images and frames are dropped. A page of 3000 with lines of 40 has
// room for 75 lines, which lets a test work out where a page break falls.
class FakePrinter : public common::PrinterPort {
 public:
  int32_t PageWidth() const override { return 2000; }
  int32_t PageHeight() const override { return 3000; }
  int32_t LineHeight() const override { return 40; }
  int32_t AverageCharWidth() const override { return 10; }
  // Counts bytes, not characters, at the width AverageCharWidth reports: "sofa" measures 40.
  int32_t TextWidth(const std::string& text) const override { return 10 * static_cast<int32_t>(text.size()); }
  void Text(int32_t x, int32_t y, const std::string& text) override { Lines.push_back({Page, x, y, text}); }
  void Image(int32_t, int32_t, int32_t, int32_t, const common::PixelImage&) override {}
  void Frame(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  // Nothing sets Page back or empties Lines, so a second print job on the same port goes on from
  // the page number the first one reached.
  void NewPage() override { ++Page; }

  int32_t Page = 1;
  std::vector<PrintedLine> Lines;
};

class FakeEditorPort : public EditorPort {
 public:
  void Beep() override { ++Beeps; }
  // Parts 0 and 2 have their own slots; any other part number lands in slot 1, which keeps the
  // index inside the array.
  void SetStatusText(int part, const std::string& text) override { Status[part == 0 ? 0 : part == 2 ? 2 : 1] = text; }
  common::MessageAnswer ShowMessage(const std::string& caption, const std::string& text, common::MessageButtons buttons,
                                    common::MessageIcon icon) override {
    Messages.push_back({caption, text, buttons, icon});
    // Without a queued answer the base class decides, but the message has been recorded by then.
    if (Answers.empty()) return EditorPort::ShowMessage(caption, text, buttons, icon);
    common::MessageAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  int ShowChoice(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons,
                 common::MessageIcon) override {
    Choices.push_back({caption, text, buttons});
    if (ChoiceAnswers.empty()) return -1;
    const int answer = ChoiceAnswers.front();
    ChoiceAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> InputBox(const common::InputBoxRequest& request) override {
    InputRequests.push_back(request);
    return InputAnswer;
  }
  std::optional<int32_t> ChooseColor(int32_t initial, std::array<int32_t, 16>&) override {
    ColorInitial = initial;
    return ColorAnswer;
  }
  std::optional<std::string> OpenFileDialog(const common::FileDialogRequest& request) override {
    FileRequests.push_back(request);
    return FileAnswer;
  }
  // Shares FileRequests and FileAnswer with the open dialog: requests of both stand in call order,
  // and both get the same answer.
  std::optional<std::string> SaveFileDialog(const common::FileDialogRequest& request) override {
    FileRequests.push_back(request);
    return FileAnswer;
  }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  bool OpenWithDesktop(const std::string& path) override {
    Opened.push_back(path);
    return DesktopOpens;
  }
  void ShowTextWindow(const std::string& title, const std::string& text) override {
    TextWindows.push_back({title, text});
  }
  common::PrinterPort* BeginPrint(const common::PrintRequest& request) override {
    PrintRequests.push_back(request);
    // The port keeps ownership of the printer. The request is recorded even when null is returned.
    return PrinterAvailable ? &Printer : nullptr;
  }
  void EndPrint() override { ++PrintJobsEnded; }
  std::optional<WindowFrame> MainWindowFrame() override { return Frame; }

  int Beeps = 0;
  std::string Status[3];  // pointer, messages, selection
  std::vector<ShownMessage> Messages;
  std::deque<common::MessageAnswer> Answers;
  std::vector<ShownChoice> Choices;
  std::deque<int> ChoiceAnswers;  // button indexes; -1 (closed) once they run out
  std::vector<common::InputBoxRequest> InputRequests;
  std::optional<std::string> InputAnswer;
  std::optional<int32_t> ColorAnswer;
  int32_t ColorInitial = -1;
  std::vector<common::FileDialogRequest> FileRequests;
  std::optional<std::string> FileAnswer;
  std::optional<std::string> Clipboard;
  std::vector<std::string> Opened;
  bool DesktopOpens = true;                                      // OpenWithDesktop's answer
  std::vector<std::pair<std::string, std::string>> TextWindows;  // title, text
  std::vector<common::PrintRequest> PrintRequests;
  bool PrinterAvailable = true;
  FakePrinter Printer;
  int PrintJobsEnded = 0;
  std::optional<WindowFrame> Frame;
};

}  // namespace editor::testing
