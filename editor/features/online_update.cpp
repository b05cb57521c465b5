#include "editor/features/online_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "editor/features/update_signature.h"

namespace editor {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kVersionKept = 259;
constexpr std::size_t kHeaderAllowance = 64 * 1024;
constexpr std::string_view kDownloadFailed = "Download of updated version failed!";

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The characters of the number at the start of text as TextToNumber reads it ("1.23" of " 1.23\r\n").
std::string LeadingNumberText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
  return std::string(text.substr(start, i - start));
}

void Warn(common::UiPort& port, std::string_view text) {
  port.ShowMessage(std::string(kUpdateTitle), std::string(text), common::MessageButtons::Ok,
                   common::MessageIcon::Warning);
}

// Writes bytes as a new file readable and writable by its owner only; false when the file exists
// already or cannot be written whole.
bool WriteOwnerOnlyFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

void RemoveFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// False, with the message shown, when the running program cannot be replaced where it lies: its folder
// is not writable (installed for the whole system, so the package manager owns it) or the program
// file is not there. Checked before anything is asked of the server, so nothing is downloaded in vain.
bool ProgramCanBeReplaced(const UpdateRequest& request, common::UiPort& port) {
  const std::filesystem::path& folder = request.ExecutableFolder;
  if (!common::FolderIsWritable(folder)) {
    Warn(port, "Roomvale is installed in " + folder.string() +
                   ", which this account cannot change, so it cannot update itself.\r\n\r\n"
                   "Please update Roomvale through your package manager.");
    return false;
  }
  const std::filesystem::path running = folder / UpdateFiles(request.ProgramName).Running;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(running, ec)) {
    Warn(port, "The running program " + running.string() + " cannot be found, so it cannot be updated.");
    return false;
  }
  return true;
}

}  // namespace

UpdateFileNames UpdateFiles(std::string_view programName) {
  std::string name(programName);
  return {name, name + ".old", name + ".new"};
}

std::string UpdateAddress(std::string_view updateHost, std::string_view programName, std::string_view suffix) {
  return "http://" + std::string(updateHost) + "/files/" + Lower(programName) + std::string(suffix);
}

UpdateOutcome CheckForUpdate(std::string_view runningVersion, const UpdateRequest& request, NetworkPort& network,
                             common::UiPort& port, UpdateProgressPort& progress) {
  const std::string title(kUpdateTitle);
  if (!ProgramCanBeReplaced(request, port)) return UpdateOutcome::Stopped;
  const std::optional<HostAndPort> server = ParseHostAndPort(request.UpdateHost);

  // 1-3: the version file, one receive, the first 259 characters kept.
  std::string versionText;
  if (server) {
    const std::string ask = "GET  " + UpdateAddress(request.UpdateHost, request.ProgramName, ".ver") +
                            "  HTTP/1.0" + std::string(kCrLf) + std::string(kCrLf) + std::string(kCrLf);
    std::string reply = HttpReceiveOnce(network, *server, ask, 4096, request.TimeoutMs).value_or("");
    if (reply.size() > kVersionKept) reply.resize(kVersionKept);
    if (std::optional<std::string_view> body = HttpBody(reply)) versionText = LeadingNumberText(*body);
  }
  const double latest = common::TextToNumber(versionText);
  if (latest == 0) {
    Warn(port, "Update information not available!");
    return UpdateOutcome::Stopped;
  }
  if (latest <= common::TextToNumber(runningVersion)) {
    port.ShowMessage(title, "You have the latest update!", common::MessageButtons::Ok,
                     common::MessageIcon::Information);
    return UpdateOutcome::Stopped;
  }
  if (port.ShowMessage(title, "Update available. Download and install?", common::MessageButtons::OkCancel,
                       common::MessageIcon::Question) != common::MessageAnswer::Ok)
    return UpdateOutcome::Stopped;

  // Without the release key nothing downloaded could be trusted, so nothing is downloaded.
  const std::optional<UpdatePublicKey> key = ParseUpdatePublicKey(request.UpdateKey);
  if (!key) {
    Warn(port, std::string(kDownloadFailed) +
                   "\r\n\r\nNo valid update signing key is set (UpdateKey in roomvale.ini), so a download "
                   "cannot be verified.");
    return UpdateOutcome::Stopped;
  }

  // 7: an earlier download is dropped.
  const UpdateFileNames files = UpdateFiles(request.ProgramName);
  const std::filesystem::path staged = request.ExecutableFolder / files.Staged;
  RemoveFile(staged);

  // 8-9: the announced size.
  const std::string programAddress = UpdateAddress(request.UpdateHost, request.ProgramName, ".new");
  const std::string head = "HEAD  " + programAddress + "  HTTP/1.0" + std::string(kCrLf) + std::string(kCrLf) +
                           std::string(kCrLf);
  const int64_t size = HttpContentLength(HttpReceiveOnce(network, *server, head, 4096, request.TimeoutMs).value_or(""));
  if (size <= 0) {
    Warn(port, "Download file Not found!");
    return UpdateOutcome::Stopped;
  }
  if (static_cast<uint64_t>(size) > kMaxUpdateSize) {
    Warn(port, kDownloadFailed);
    return UpdateOutcome::Stopped;
  }

  // 10-11: the download, with the progress window.
  progress.Show();
  const std::string get = "GET " + programAddress + " HTTP/1.0" + std::string(kCrLf) + std::string(kCrLf);
  const std::size_t maxReply = static_cast<std::size_t>(size) + kHeaderAllowance;
  DownloadResult download = HttpDownload(network, *server, get, maxReply, request.TimeoutMs, [&](std::size_t length) {
    const int percent = common::RoundHalfEven(static_cast<double>(length) * 100.0 / static_cast<double>(size));
    progress.SetPercent(percent > 100 ? 100 : percent);
  });
  if (download.Status == DownloadStatus::ConnectFailed) {
    port.Beep();
    progress.Close();
    return UpdateOutcome::Stopped;
  }
  progress.Close();

  // 12-13: only a complete body of the announced size, signed by the release key, is kept.
  std::optional<std::string_view> body = HttpBody(download.Reply);
  if (download.Status != DownloadStatus::Complete || !body || body->size() != static_cast<std::size_t>(size)) {
    Warn(port, kDownloadFailed);
    return UpdateOutcome::Stopped;
  }
  const std::string sigAsk = "GET " + UpdateAddress(request.UpdateHost, request.ProgramName, ".sig") +
                             " HTTP/1.0" + std::string(kCrLf) + std::string(kCrLf);
  DownloadResult sigReply = HttpDownload(network, *server, sigAsk, kHeaderAllowance, request.TimeoutMs, nullptr);
  std::optional<std::string_view> signature = HttpBody(sigReply.Reply);
  if (sigReply.Status != DownloadStatus::Complete || !signature || signature->size() != kUpdateSignatureSize ||
      !WriteOwnerOnlyFile(staged, *body)) {
    RemoveFile(staged);
    Warn(port, kDownloadFailed);
    return UpdateOutcome::Stopped;
  }
  // The check reads back what is on disk, so the file that gets installed is the file verified.
  std::optional<std::string> written = common::ReadWholeFile(staged);
  if (!written || written->size() != static_cast<std::size_t>(size) ||
      !VerifyUpdateSignature(*key, *signature,
                             UpdateSignedText(Lower(request.ProgramName), versionText, Sha256Hex(*written)))) {
    RemoveFile(staged);
    Warn(port, kDownloadFailed);
    return UpdateOutcome::Stopped;
  }

  // 14.
  if (port.ShowMessage(title, "Download complete. Install and restart?", common::MessageButtons::OkCancel,
                       common::MessageIcon::Warning) != common::MessageAnswer::Ok)
    return UpdateOutcome::Downloaded;
  return UpdateOutcome::InstallPending;
}

bool RestartUpdate(const std::filesystem::path& executableFolder, std::string_view programName, common::UiPort& port,
                   std::string& error) {
  namespace fs = std::filesystem;
  const UpdateFileNames files = UpdateFiles(programName);
  const fs::path running = executableFolder / files.Running;
  const fs::path replaced = executableFolder / files.Replaced;
  const fs::path staged = executableFolder / files.Staged;
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(staged, ec))) {
    error = "Online Update: the downloaded program " + staged.string() + " is missing.";
    return false;
  }
  const fs::perms perms = fs::status(running, ec).permissions();
  if (ec) {
    error = "Online Update: the running program " + running.string() + " cannot be found.";
    return false;
  }
  fs::remove(replaced, ec);
  fs::rename(running, replaced, ec);
  if (ec) {
    error = "Online Update: cannot rename " + running.string() + ": " + ec.message();
    return false;
  }
  fs::rename(staged, running, ec);
  if (ec) {
    error = "Online Update: cannot rename " + staged.string() + ": " + ec.message();
    std::error_code undo;
    fs::rename(replaced, running, undo);
    return false;
  }
  // The staged file is owner-only; the new program gets the old one's mode and is executable.
  fs::permissions(running, (perms & fs::perms::mask) | fs::perms::owner_all, fs::perm_options::replace, ec);
  if (!port.StartProcess(fs::absolute(running, ec).string(), {})) {
    error = "Online Update: cannot start " + running.string() + ".";
    return false;
  }
  return true;
}

}  // namespace editor
