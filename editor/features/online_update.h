#pragma once
// "Online Update": asks the update server for the latest version, downloads a newer program file,
// verifies it and, after the main window has closed, installs it in place of the running program.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/ui_text.h"
#include "common/ui_port.h"
#include "editor/features/background_task.h"
#include "editor/features/http_client.h"

namespace editor {

// The progress window shown while the program file downloads. The download runs as a BackgroundTask;
// WaitFor keeps the interface alive until it has finished, shows task.Percent() on the bar and calls
// task.Cancel() when the user cancels. The default blocks the calling thread until the task is done.
class UpdateProgressPort {
 public:
  virtual ~UpdateProgressPort() = default;
  virtual void Show() {}
  virtual void WaitFor(BackgroundTask& task) { task.Wait(); }
  virtual void Close() {}
};

inline constexpr std::string_view kUpdateTitle = common::UiText::tr("Online Update");
inline constexpr std::string_view kDownloadFailed = common::UiText::tr("Download of updated version failed!");
inline constexpr std::size_t kMaxUpdateSize = 256u * 1024u * 1024u;
inline constexpr int kUpdateTimeoutMs = 60000;

struct UpdateRequest {
  // The folder the running program file lies in (not the user-data folder an installed copy keeps its
  // files in): the download is staged there and replaces the program there.
  std::filesystem::path ExecutableFolder;
  std::string ProgramName = "roomvale"; // the running program's file name without folder
  std::string UpdateHost;               // host, or host:port
  std::string UpdateKey;                // hex Ed25519 public key the release must be signed with
  int TimeoutMs = kUpdateTimeoutMs;     // per connection step, and the longest silence in a download
  // The whole download of the program file must keep up 256 KiB/s on average after its first 10
  // seconds, and never takes more than 10 minutes (see DownloadTimeLimit).
  int DownloadGraceMs = 10 * 1000;
  int64_t DownloadMinBytesPerSecond = 256 * 1024;
  int DownloadLimitMs = 10 * 60 * 1000;
};

// The time a download of size bytes may take in all: the grace time plus the size at the least
// rate, at most the limit.
std::chrono::milliseconds DownloadTimeLimit(const UpdateRequest& request, uint64_t size);

// The running, replaced and downloaded program files in the executable's folder.
struct UpdateFileNames {
  std::string Running;   // "roomvale"
  std::string Replaced;  // "roomvale.old"
  std::string Staged;    // "roomvale.new"
};
UpdateFileNames UpdateFiles(std::string_view programName);

// base + lname + suffix: "http://" + host + "/files/" + lower-case name + suffix.
std::string UpdateAddress(std::string_view updateHost, std::string_view programName, std::string_view suffix);

enum class UpdateOutcome {
  Stopped,         // nothing to install: up to date, refused, failed or cancelled
  Downloaded,      // a verified program file waits in the folder; the user chose not to install now
  InstallPending,  // UpdatePending: end the main window at once, then RestartUpdate
};

// CheckForUpdate: runs the version check against runningVersion and, on the user's consent, the
// download. When the executable's folder cannot be changed (a system install) or holds no running
// program, it refuses with a message before any network request. The program file and its signature
// download on a BackgroundTask while progress waits for it, bounded by DownloadTimeLimit; Cancel
// stops it with nothing kept and nothing said. A download is kept only when its body is exactly the
// announced size (at most 256 MiB) and carries a valid signature from UpdateKey; anything else
// deletes the staged file and reports "Download of updated version failed!" followed, after a blank
// line, by the step that failed. Every message is titled "Online Update".
UpdateOutcome CheckForUpdate(std::string_view runningVersion, const UpdateRequest& request, NetworkPort& network,
                             common::UiPort& port, UpdateProgressPort& progress);

// RestartUpdate: in executableFolder, deletes the ".old" program, renames the running program to it and
// the ".new" one to the running name, makes it executable and starts it through the port. Returns
// false with a reason for the user when a step fails; a failed rename puts the running program back
// where it was.
bool RestartUpdate(const std::filesystem::path& executableFolder, std::string_view programName, common::UiPort& port,
                   std::string& error);

}  // namespace editor
