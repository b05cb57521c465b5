/*
 * Checks the parsing of the editor's arguments and the rule that help and version count only as
 * the sole argument. Both tests walk a table in which a row pairs one command line with its
 * expected outcome.
 */
#include "editor/shell/editor_arguments.h"

#include <gtest/gtest.h>

#include "common/terminal_request.h"

namespace editor {
namespace {

TEST(EditorArguments, NothingOrOneLayoutFile) {
  const std::filesystem::path start = "/home/user/plans";
  struct {
    std::vector<std::string> arguments;
    std::string layout;
    std::string error;
  } cases[] = {
      {{}, "", ""},
      {{"den.dat"}, "/home/user/plans/den.dat", ""},
      {{"../den.dat"}, "/home/user/den.dat", ""},
      {{"/srv/a b.dat"}, "/srv/a b.dat", ""},
      {{"--", "-odd.dat"}, "/home/user/plans/-odd.dat", ""},
      {{"-"}, "/home/user/plans/-", ""},
      {{"--fullscreen"}, "", "unknown option --fullscreen"},
      {{"a.dat", "b.dat"}, "", "one layout file at most, not 2"},
  };
  for (const auto& c : cases) {
    const EditorArguments parsed = ParseEditorArguments(c.arguments, start);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
#if defined(_WIN32)
    // On Windows lexically_normal turns slashes into backslashes, so the expected path is
    // converted too. A path without a drive counts as relative there, but joining "/srv/a b.dat"
    // to the start folder drops that folder, so it comes out as expected.
    EXPECT_EQ(parsed.Layout.string(), std::filesystem::path(c.layout).make_preferred().string()) << shown;
#else
    EXPECT_EQ(parsed.Layout.string(), c.layout) << shown;
#endif
    EXPECT_EQ(parsed.Error, c.error) << shown;
  }
}

TEST(TerminalRequest, OnlyTheSoleArgumentCounts) {
  struct {
    std::vector<const char*> argv;
    common::TerminalRequest request;
  } cases[] = {
      {{"roomvale"}, common::TerminalRequest::None},
      {{"roomvale", "--help"}, common::TerminalRequest::Help},
      {{"roomvale", "--version"}, common::TerminalRequest::Version},
      {{"roomvale", "--help", "x"}, common::TerminalRequest::None},
      {{"cubestead", "-h"}, common::TerminalRequest::None},
      {{"cubestead", "--helpful.3db"}, common::TerminalRequest::None},
  };
  // The vectors hold no closing null pointer, so the count is the only end mark.
  for (const auto& c : cases)
    EXPECT_EQ(common::TerminalRequestOf(static_cast<int>(c.argv.size()), c.argv.data()), c.request) << c.argv.back();
}

}  // namespace
}  // namespace editor
