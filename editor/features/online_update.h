#pragma once
// The steps of "Online Update": ask the update server for the latest version, download a newer
// program file and verify it, and, after the main window has closed, install it in place of the
// running program. Each step returns what came of it; editor/shell/update_commands asks the user and
// shows the messages.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"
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

inline constexpr std::size_t kMaxUpdateSize = 256u * 1024u * 1024u;
inline constexpr int kUpdateTimeoutMs = 60000;

struct UpdateRequest {
  // The folder the running program file lies in (not the user-data folder an installed copy keeps its
  // files in): the download is staged there and replaces the program there.
  std::filesystem::path ExecutableFolder;
  std::string ProgramName = "roomvale";  // the running program's file name without folder
  std::string UpdateHost;                // host, or host:port
  std::string UpdateKey;                 // hex Ed25519 public key the release must be signed with
  int TimeoutMs = kUpdateTimeoutMs;      // per connection step, and the longest silence in a download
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

// Whether the running program can be replaced where it lies; the reason for the user when its folder
// cannot be changed by this account (installed for the whole system, so the package manager owns it)
// or the program file is not there. Checked before anything is asked of the server, so nothing is
// downloaded in vain.
common::Status CheckProgramReplaceable(const UpdateRequest& request);

// The latest version, as the server's version file announces it.
struct ReleaseVersion {
  std::string Text;   // the number as the server wrote it ("1.3")
  double Number = 0;  // its value, never 0
};

// Asks for the version file (one receive, the first 259 characters kept) and reads the number at the
// start of its body. Fails when that is no number but 0; the reason says why when it is known (the
// server could not be reached, UpdateHost is not a host name) and is empty otherwise.
common::Result<ReleaseVersion> AskLatestVersion(const UpdateRequest& request, NetworkPort& network);

enum class DownloadEnd {
  Staged,     // the verified program file waits as the ".new" file
  Cancelled,  // the user cancelled the download: nothing kept, nothing to say
  Refused,    // the server refused the connection of the download itself
  NotFound,   // the server announces no program file
  Failed,     // any other step failed
};

struct UpdateDownload {
  DownloadEnd End = DownloadEnd::Failed;
  std::string Reason;  // NotFound and Failed: the step that failed (may be empty for NotFound)
};

// Downloads the program file of the release versionText. Without a valid UpdateKey nothing is asked
// of the server. An earlier download is deleted first; the server's announced size must be at most
// 256 MiB. The program file and its signature download on a BackgroundTask while progress (shown from
// the start of the download until it ends) waits for it, bounded by DownloadTimeLimit. The file is
// kept only when its body is exactly the announced size and carries a valid signature from UpdateKey;
// on any other end the staged file is deleted.
UpdateDownload DownloadUpdate(const UpdateRequest& request, std::string_view versionText, NetworkPort& network,
                              UpdateProgressPort& progress);

// RestartUpdate: in executableFolder, deletes the ".old" program, renames the running program to it and
// the ".new" one to the running name, makes it executable and starts it through the port. Fails with
// a reason for the user when a step fails; a failed rename puts the running program back where it was.
common::Status RestartUpdate(const std::filesystem::path& executableFolder, std::string_view programName,
                             common::UiPort& port);

}  // namespace editor
