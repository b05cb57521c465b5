#pragma once
// The editor's "Online Update": asks the server for the latest version, asks the user, downloads and
// verifies the new program (editor/features/online_update) and asks whether to install it now. Every
// message is titled "Online Update"; a failed download says "Download of updated version failed!"
// followed, after a blank line, by the step that failed. A server that refuses the download's
// connection only beeps; a cancelled download says nothing.

#include <filesystem>
#include <string_view>

#include "common/result.h"
#include "common/ui_port.h"
#include "common/ui_text.h"
#include "editor/features/http_client.h"
#include "editor/features/online_update.h"

namespace editor {

inline constexpr std::string_view kUpdateTitle = common::UiText::tr("Online Update");
inline constexpr std::string_view kDownloadFailed = common::UiText::tr("Download of updated version failed!");

enum class UpdateOutcome {
  Stopped,         // nothing to install: up to date, refused, failed or cancelled
  Downloaded,      // a verified program file waits in the folder; the user chose not to install now
  InstallPending,  // UpdatePending: end the main window at once, then RestartUpdate
};

// CheckForUpdate: runs the version check against runningVersion and, on the user's consent, the
// download. When the executable's folder cannot be changed (a system install) or holds no running
// program, it refuses with a message before any network request.
UpdateOutcome CheckForUpdate(std::string_view runningVersion, const UpdateRequest& request, NetworkPort& network,
                             common::UiPort& port, UpdateProgressPort& progress);

// Installs a pending update after the main window has closed (RestartUpdate); a failure is shown under
// "Online Update" and returned.
common::Status InstallUpdate(const std::filesystem::path& executableFolder, std::string_view programName,
                             common::UiPort& port);

}  // namespace editor
