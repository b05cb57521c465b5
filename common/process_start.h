#pragma once
// Starting another program that lives on by itself: the 3D viewer, the updated editor. The caller
// neither waits for it nor hears from it again, so it must never become a child this process has to
// reap: one left unreaped stays in the process table as a defunct entry until the editor exits.

#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"

namespace common {

// Starts program with arguments (no shell, no search path) as a process of its own session. On POSIX
// systems a short-lived intermediate process starts it and is reaped before this returns, so the
// program's parent is the system's reaper from its first moment, whenever and however it ends.
// Fails with a reason naming the program when it cannot be started (missing, not executable).
Status StartDetachedProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// A Windows command line that the C runtime of the started program splits into words again: each
// word quoted when it is empty or holds a blank, a tab or a quote, with the backslashes before a
// quote (and before the closing quote) doubled; words separated by one blank.
std::string WindowsCommandLine(const std::vector<std::string>& words);

}  // namespace common
