/*
 * Checks the layout of the help text line by line and both outcomes of opening the help page.
 * RecordingPort stands in for the desktop: it notes what it is asked to open or show, and
 * desktopOpens decides which outcome the code under test meets.
 */
#include "editor/features/local_help.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor {
namespace {

struct RecordingPort : common::UiPort {
  std::string opened, windowTitle, windowText;
  // False by default, so a plain RecordingPort exercises the fallback window.
  bool desktopOpens = false;
  bool OpenWithDesktop(const std::string& address) override {
    opened = address;
    return desktopOpens;
  }
  void ShowTextWindow(const std::string& title, const std::string& shown) override {
    windowTitle = title;
    windowText = shown;
  }
};

TEST(LocalHelp, FiftyFourLinesEachEndedByCrLf) {
  const std::string text = LocalHelpText();
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Only text closed by CR LF is collected. An unfinished last line would be left out of lines and
  // leave start short of the end, which the next check catches.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text ends with CR LF";
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[0], "Roomvale  v1.22");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[4], " - import exiting layout (use toolbar Import button)");
  EXPECT_EQ(lines[24], " - Duplicate/Resize/SendtoFron/SendToBack");
  EXPECT_EQ(lines[33], "Accelerator Key Combinations:");
  EXPECT_EQ(lines[53], " - Del    - Delete selected items");
  // The first line has 15 characters, so CR is at 15 and LF must be at 16; a bare LF earlier would
  // fail.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST(LocalHelp, TheHelpPageOpensOnTheHelpHost) {
  RecordingPort port;
  OpenOnlineHelp(port, "help.example:8080");
  EXPECT_EQ(port.opened, "http://help.example:8080/sw/roomvale.htm");
  // No browser: the help text in a window of the editor, under a line that names the page.
  EXPECT_EQ(port.windowTitle, "Online Help");
  EXPECT_EQ(port.windowText.find("The help page http://help.example:8080/sw/roomvale.htm could not be opened"), 0u);
  // Comparing the tail with the untranslated text works because this port leaves the lines
  // unchanged.
  EXPECT_EQ(port.windowText.substr(port.windowText.size() - LocalHelpText().size()), LocalHelpText());

  RecordingPort browser;
  browser.desktopOpens = true;
  OpenOnlineHelp(browser, "help.example");
  EXPECT_EQ(browser.opened, "http://help.example/sw/roomvale.htm");
  EXPECT_EQ(browser.windowTitle, "") << "a page the browser opened shows no window";
}

}  // namespace
}  // namespace editor
