#pragma once
// The two requests every program answers on the terminal and then ends: "--help" and "--version" as
// the only argument. The windowed programs look for them before their toolkit starts, so the answer
// needs no display and opens no window; any other command line starts them as usual.

#include <string_view>

namespace common {

enum class TerminalRequest { None, Help, Version };

inline TerminalRequest TerminalRequestOf(int argc, const char* const* argv) {
  if (argc != 2 || argv[1] == nullptr) return TerminalRequest::None;
  const std::string_view argument = argv[1];
  if (argument == "--help") return TerminalRequest::Help;
  if (argument == "--version") return TerminalRequest::Version;
  return TerminalRequest::None;
}

}  // namespace common
