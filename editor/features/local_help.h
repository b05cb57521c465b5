#pragma once
// The built-in help text and the address of the help page.

#include <string>
#include <string_view>

#include "common/ui_port.h"

namespace editor {

// The editor's version text, shown in the caption and the help text and compared by the update check.
inline constexpr std::string_view kEditorVersion = "1.22";

// The 54 lines of the help text, each ended by CR LF; in the port's language where one is given.
std::string LocalHelpText(common::UiPort* language = nullptr);

// The help page's web address on helpHost (which may carry ":port").
std::string OnlineHelpAddress(std::string_view helpHost);

// What a text window shows where the help page cannot be opened: a line naming the page, then the
// help text; in the port's language where one is given.
std::string OfflineHelpText(std::string_view helpHost, common::UiPort* language = nullptr);

// OpenOnlineHelp (command 559, F1): asks the desktop to open the help page; where it cannot, the
// offline help text shows in a text window titled "Online Help".
void OpenOnlineHelp(common::UiPort& port, std::string_view helpHost);

}  // namespace editor
