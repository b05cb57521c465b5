/*
 * Finds out the latest released version over HTTP, downloads that program next to the running one,
 * and swaps the two. AskLatestVersion yields the version text that DownloadUpdate needs for its
 * signature check, and a file that passes stays in the program folder under the staged name.
 * RestartUpdate picks it up there, moves the running program aside and starts the new one. It does
 * not check the signature again, so it must follow a DownloadUpdate that ended as Staged.
 * CheckProgramReplaceable belongs before the download, since the later steps create and rename
 * files in that folder.
 */
#include "editor/features/online_update.h"

#if defined(_WIN32)
#include <windows.h>

#include "common/windows_error.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "common/program_folder.h"
#include "common/regular_file.h"
#include "common/result.h"
#include "editor/features/update_signature.h"

namespace editor {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// Counts the whole reply, headers included, not just the version text.
constexpr std::size_t kVersionKept = 259;
// Room for the headers on top of the announced program size; it is also the limit for the entire
// signature reply.
constexpr std::size_t kHeaderAllowance = 64 * 1024;

// Changes ASCII letters only, independent of the locale. Server addresses and the signed text use
// this form, while the local file names keep the case they were given.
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
  // Digits and dots are taken without checking that they form one number: "1.2.3" is kept whole,
  // and text without a number gives "". Judging the value is left to TextToNumber.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
  return std::string(text.substr(start, i - start));
}

std::string Unreachable(std::string_view host) {
  return "The update server " + std::string(host) + " could not be reached.";
}

std::string Seconds(std::chrono::milliseconds time) {
  const int64_t ms = time.count();
  // Tenths are cut off, not rounded: 30000 gives "30 seconds" and 2750 gives "2.7 seconds".
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " seconds";
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " seconds";
}

// Bytes of the body a reply holds so far (0 before its header end).
uint64_t BodyBytes(const DownloadResult& download) {
  std::optional<std::string_view> body = HttpBody(download.Reply);
  return body ? body->size() : 0;
}

// The transfer ended as a plain receive loop ends (the server closed, a receive failed or
// timed out) with a body of exactly the announced size.
bool ProgramArrived(const DownloadResult& download, uint64_t expected) {
  // A server that leaves the connection open after the last byte ends as Silent although
  // everything came, so the exact body size decides. Cancelled, late and oversized transfers are
  // refused whatever they hold.
  if (download.Status != DownloadStatus::Complete && download.Status != DownloadStatus::Broken &&
      download.Status != DownloadStatus::Silent)
    return false;
  std::optional<std::string_view> body = HttpBody(download.Reply);
  return body && body->size() == expected;
}

// Why a finished download is not the announced program file.
std::string DownloadFault(const DownloadResult& download, uint64_t expected, const UpdateRequest& request,
                          std::chrono::milliseconds timeLimit) {
  const std::string announced = std::to_string(expected);
  const std::string arrived = std::to_string(BodyBytes(download)) + " of " + announced + " bytes";
  // Statuses that name their own cause return here. Complete goes on to be judged by what the
  // reply contains, from nothing at all, to no header end, to a wrong body size.
  switch (download.Status) {
    case DownloadStatus::ConnectFailed:
    case DownloadStatus::SendFailed: return Unreachable(request.UpdateHost);
    case DownloadStatus::PastDeadline:
      return "The download was too slow: it did not finish within its time limit of " + Seconds(timeLimit) + " (" +
             arrived + " had arrived).";
    case DownloadStatus::TooLarge:
      return "The download was too long: the server sent more than the announced " + announced + " bytes.";
    case DownloadStatus::Silent:
      return "The download was cut short: the server sent nothing for " +
             Seconds(std::chrono::milliseconds(request.TimeoutMs)) + " after " + arrived + ".";
    case DownloadStatus::Broken: return "The download was cut short: the connection broke off after " + arrived + ".";
    case DownloadStatus::Cancelled:
    case DownloadStatus::Complete: break;
  }
  if (download.Reply.empty()) return "The download was cut short: the server sent nothing.";
  if (!HttpBody(download.Reply)) return "The download was cut short: the server's reply ended inside its headers.";
  // The transfer limit includes the header allowance, so a slightly long body can still end as
  // Complete. With 1000 bytes announced, a body of 1200 stays under the limit of 66536 and is
  // caught here.
  if (BodyBytes(download) > expected)
    return "The download was too long: the server sent " + std::to_string(BodyBytes(download)) +
           " bytes, more than the announced " + announced + ".";
  return "The download was cut short: " + arrived + " arrived.";
}

// Writes bytes as a new file readable and writable by its owner only; fails when the file exists
// already or cannot be written whole.
#if defined(_WIN32)
common::Status WriteOwnerOnlyFile(const std::filesystem::path& path, std::string_view bytes) {
  auto failed = [&](DWORD error) {
    return common::Fail("The download could not be staged as " + path.string() + ": " +
                        common::WindowsErrorText(error) + ".");
  };
  // The file takes the access list of its folder, the program folder, which only this account can
  // change (an update is refused before anything is downloaded otherwise); no other program may open
  // it while it is written. CREATE_NEW fails on anything already at path, a link included.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed(::GetLastError());
  DWORD error = 0;
  while (error == 0 && !bytes.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so at most 1 GiB is asked for at a time; a body of 2.5 GiB
    // takes at least three rounds.
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), std::size_t{1} << 30));
    // A write that succeeds with zero bytes is turned into an error, as the loop would otherwise
    // never end.
    if (!::WriteFile(file, bytes.data(), ask, &written, nullptr)) error = ::GetLastError();
    else if (written == 0) error = ERROR_WRITE_FAULT;
    else bytes.remove_prefix(written);
  }
  // Flushing before the close lets a full disk or a device error surface here rather than after
  // success was reported. The first error is the one kept.
  if (error == 0 && !::FlushFileBuffers(file)) error = ::GetLastError();
  if (!::CloseHandle(file) && error == 0) error = ::GetLastError();
  // Deleting has to wait for CloseHandle, because the handle was opened without sharing and would
  // block it.
  if (error != 0) {
    ::DeleteFileW(path.c_str());
    return failed(error);
  }
  return {};
}
#else
common::Status WriteOwnerOnlyFile(const std::filesystem::path& path, std::string_view bytes) {
  auto failed = [&](int error) {
    return common::Fail("The download could not be staged as " + path.string() + ": " + std::strerror(error) + ".");
  };
  // O_EXCL refuses anything already at the path, a link included, and the owner-only mode holds
  // from the moment of creation. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) return failed(errno);
  int error = 0;
  while (error == 0 && !bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // An interrupted write has stored nothing and is repeated; a short write only moves the view
    // forward.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    else if (n == 0) error = EIO;
    else bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // A partly written file stays behind here, and the caller removes it.
  if (error != 0) return failed(error);
  return {};
}
#endif

// Failure is ignored, a missing file included. A staged file that could not be removed makes the
// later exclusive create fail.
void RemoveFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

// All three names lie in one folder, so the swap needs only renames: "Roomvale", "Roomvale.old"
// and "Roomvale.new".
UpdateFileNames UpdateFiles(std::string_view programName) {
  std::string name(programName);
  return {name, name + ".old", name + ".new"};
}

std::string UpdateAddress(std::string_view updateHost, std::string_view programName, std::string_view suffix) {
  return "http://" + std::string(updateHost) + "/files/" + Lower(programName) + std::string(suffix);
}

std::chrono::milliseconds DownloadTimeLimit(const UpdateRequest& request, uint64_t size) {
  // A rate of zero or less counts as 1, which avoids a division by zero. Whole seconds and the
  // remainder are converted separately to keep the milliseconds: 2500 bytes at 1000 per second
  // give 2000 + 500 = 2500 ms.
  const int64_t rate = request.DownloadMinBytesPerSecond > 0 ? request.DownloadMinBytesPerSecond : 1;
  // size is at most a few GiB here, so size * 1000 stays far inside 64 bits.
  const int64_t atRateMs = static_cast<int64_t>(size / static_cast<uint64_t>(rate)) * 1000 +
                           static_cast<int64_t>(size % static_cast<uint64_t>(rate)) * 1000 / rate;
  // The limit caps the sum, grace included: 10000 ms of grace and 2500 ms at the rate give 12500
  // ms, unless DownloadLimitMs is lower.
  return std::chrono::milliseconds(std::min<int64_t>(request.DownloadGraceMs + atRateMs, request.DownloadLimitMs));
}

common::Status CheckProgramReplaceable(const UpdateRequest& request) {
  const std::filesystem::path& folder = request.ExecutableFolder;
  if (!common::FolderIsWritable(folder)) {
    return common::Fail("Roomvale is installed in " + folder.string() +
                        ", which this account cannot change, so it cannot update itself.\r\n\r\n"
                        "Please update Roomvale through your package manager.");
  }
  const std::filesystem::path running = folder / UpdateFiles(request.ProgramName).Running;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(running, ec))
    return common::Fail("The running program " + running.string() + " cannot be found, so it cannot be updated.");
  return {};
}

common::Result<ReleaseVersion> AskLatestVersion(const UpdateRequest& request, NetworkPort& network) {
  const std::optional<HostAndPort> server = ParseHostAndPort(request.UpdateHost);
  if (!server) {
    return common::Fail("The update host \"" + request.UpdateHost +
                        "\" (UpdateHost in roomvale.ini) is not a host name with an optional port.");
  }
  // 1-3: the version file, one receive, the first 259 characters kept.
  const std::string ask = "GET  " + UpdateAddress(request.UpdateHost, request.ProgramName, ".ver") + "  HTTP/1.0" +
                          std::string(kCrLf) + std::string(kCrLf) + std::string(kCrLf);
  std::optional<std::string> answer = HttpReceiveOnce(network, *server, ask, 4096, request.TimeoutMs);
  std::string reply = answer.value_or("");
  if (reply.size() > kVersionKept) reply.resize(kVersionKept);
  ReleaseVersion version;
  if (std::optional<std::string_view> body = HttpBody(reply)) version.Text = LeadingNumberText(*body);
  version.Number = common::TextToNumber(version.Text);
  // Zero stands for a missing body, a body without a number and a literal 0 alike. The reason is
  // empty when the server did answer and names the server when it did not, so a caller can tell
  // the two apart.
  if (version.Number == 0) return common::Fail(answer ? "" : Unreachable(request.UpdateHost));
  return version;
}

UpdateDownload DownloadUpdate(const UpdateRequest& request, std::string_view versionText, NetworkPort& network,
                              UpdateProgressPort& progress) {
  auto failed = [](std::string why) { return UpdateDownload{DownloadEnd::Failed, std::move(why)}; };
  const std::optional<HostAndPort> server = ParseHostAndPort(request.UpdateHost);
  if (!server) {
    return failed("The update host \"" + request.UpdateHost +
                  "\" (UpdateHost in roomvale.ini) is not a host name with an optional port.");
  }
  const std::string lname = Lower(request.ProgramName);

  // Without the release key nothing downloaded could be trusted, so nothing is downloaded.
  const std::optional<UpdatePublicKey> key = ParseUpdatePublicKey(request.UpdateKey);
  if (!key) {
    return failed("No valid update signing key is set (UpdateKey in roomvale.ini), so a download cannot be verified.");
  }

  // 7: an earlier download is dropped.
  const UpdateFileNames files = UpdateFiles(request.ProgramName);
  // Removed before the first request, so that a download that fails early does not leave an older
  // file to be taken for the new one.
  const std::filesystem::path staged = request.ExecutableFolder / files.Staged;
  RemoveFile(staged);

  // 8-9: the announced size.
  const std::string programAddress = UpdateAddress(request.UpdateHost, request.ProgramName, ".new");
  const std::string head =
      "HEAD  " + programAddress + "  HTTP/1.0" + std::string(kCrLf) + std::string(kCrLf) + std::string(kCrLf);
  std::optional<std::string> headReply = HttpReceiveOnce(network, *server, head, 4096, request.TimeoutMs);
  const int64_t size = HttpContentLength(headReply.value_or(""));
  // An empty reason means the server answered without a usable size; otherwise it was not reached.
  // From here on the size is positive, which the percentage below relies on.
  if (size <= 0) return {DownloadEnd::NotFound, headReply ? "" : Unreachable(request.UpdateHost)};
  const uint64_t expected = static_cast<uint64_t>(size);
  if (expected > kMaxUpdateSize) {
    return failed("The server announces " + std::to_string(expected) + " bytes, more than the " +
                  std::to_string(kMaxUpdateSize) + " an update may have.");
  }

  // 10-11: the download, with the progress window, on a thread of its own so the window stays alive
  // and Cancel works; the release signature follows within the same window.
  progress.Show();
  const std::string get = "GET " + programAddress + " HTTP/1.0" + std::string(kCrLf) + std::string(kCrLf);
  const std::string sigAsk = "GET " + UpdateAddress(request.UpdateHost, request.ProgramName, ".sig") + " HTTP/1.0" +
                             std::string(kCrLf) + std::string(kCrLf);
  const std::chrono::milliseconds programTime = DownloadTimeLimit(request, expected);
  // The results live outside the block because the task's thread fills them in by reference. They
  // may be read only after task.Wait().
  DownloadResult download;
  DownloadResult sigReply;
  std::string taskError;
  {
    BackgroundTask task([&](BackgroundTask& self) {
      TransferLimits limits;
      limits.ConnectTimeoutMs = request.TimeoutMs;
      limits.SilenceMs = request.TimeoutMs;
      limits.Cancel = &self.CancelFlag();
      // The clock starts on the task's own thread, just before the transfer.
      limits.Deadline = TransferLimits::Clock::now() + programTime;
      download = HttpDownload(
          network, *server, get, static_cast<std::size_t>(expected) + kHeaderAllowance, limits,
          [&](std::size_t length) {
            // Halves go to the even number: 25 of 200 bytes is 12.5 percent and shows as 12.
            self.SetPercent(common::RoundHalfEven(static_cast<double>(length) * 100.0 / static_cast<double>(expected)));
          });
      // Without a whole program the signature is not asked for, and sigReply keeps its initial
      // state.
      if (!ProgramArrived(download, expected)) return;
      // The signature gets a time limit of its own, not what the program left over. At 1024 bytes
      // per second, 65536 bytes allow 64 seconds plus the grace, up to the overall limit.
      limits.Deadline = TransferLimits::Clock::now() + DownloadTimeLimit(request, kHeaderAllowance);
      sigReply = HttpDownload(network, *server, sigAsk, kHeaderAllowance, limits, nullptr);
    });
    progress.WaitFor(task);
    // Makes sure the thread has ended whatever made WaitFor return, before the error and the
    // results are read.
    task.Wait();
    taskError = task.Error();
  }
  progress.Close();
  // The order sets the priority: a failed connection is reported as Refused, then a cancel during
  // either transfer wins over a task error, and only after that are faults described.
  if (taskError.empty() && download.Status == DownloadStatus::ConnectFailed) return {DownloadEnd::Refused, ""};
  if (download.Status == DownloadStatus::Cancelled || sigReply.Status == DownloadStatus::Cancelled)
    return {DownloadEnd::Cancelled, ""};
  if (!taskError.empty()) return failed("The download stopped: " + taskError + ".");

  // 12-13: only a complete body of the announced size, signed by the release key, is kept.
  if (!ProgramArrived(download, expected)) return failed(DownloadFault(download, expected, request, programTime));
  // Dereferencing is allowed because ProgramArrived has just confirmed a body. This view and the
  // signature point into the two replies, which must stay unchanged until the check is done.
  const std::string_view body = *HttpBody(download.Reply);
  std::optional<std::string_view> signature = HttpBody(sigReply.Reply);
  if (sigReply.Status == DownloadStatus::ConnectFailed || sigReply.Status == DownloadStatus::SendFailed)
    return failed(Unreachable(request.UpdateHost) + " It holds the release signature " + lname + ".sig.");
  // The exact length is required before the bytes reach VerifyUpdateSignature. A broken or silent
  // ending is accepted if the length is right, as with the program.
  if (!signature || signature->size() != kUpdateSignatureSize || sigReply.Status == DownloadStatus::PastDeadline ||
      sigReply.Status == DownloadStatus::TooLarge)
    return failed("The server sent no valid release signature (" + lname + ".sig).");
  if (common::Status written = WriteOwnerOnlyFile(staged, body); !written) {
    RemoveFile(staged);
    return failed(written.Reason());
  }
  // The check reads back what is on disk, so the file that gets installed is the file verified.
  common::Result<std::string> onDisk = common::ReadRegularFile(staged, kMaxUpdateSize);
  if (!onDisk || onDisk->size() != static_cast<std::size_t>(expected)) {
    RemoveFile(staged);
    return failed("The download could not be staged: " +
                  (onDisk ? "the file " + staged.string() + " did not keep what was written." : onDisk.Reason()));
  }
  // The signed text is built from the lower-case name, the version text and the hash of the file,
  // so versionText has to be passed on exactly as AskLatestVersion returned it, not formatted anew
  // from the number.
  if (!VerifyUpdateSignature(*key, *signature, UpdateSignedText(lname, versionText, Sha256Hex(*onDisk)))) {
    RemoveFile(staged);
    const std::string release = request.ProgramName + " " + std::string(versionText);
    return failed(
        "Its signature does not match the release signing key (UpdateKey in roomvale.ini), so it is not "
        "the genuine " +
        release + " and was deleted.");
  }
  return {DownloadEnd::Staged, ""};
}

common::Status RestartUpdate(const std::filesystem::path& executableFolder, std::string_view programName,
                             common::UiPort& port) {
  namespace fs = std::filesystem;
  const UpdateFileNames files = UpdateFiles(programName);
  const fs::path running = executableFolder / files.Running;
  const fs::path replaced = executableFolder / files.Replaced;
  const fs::path staged = executableFolder / files.Staged;
  const std::string notInstalled = "The update could not be installed: ";
  const std::string kept = " The running program is kept.";
  std::error_code ec;
  // symlink_status does not follow links, so a link under the staged name counts as missing.
  if (!fs::is_regular_file(fs::symlink_status(staged, ec))) {
    return common::Fail(notInstalled + "the downloaded program " + staged.string() + " is missing." + kept);
  }
  // Read while the program still has its usual name; nothing has been changed yet if this fails.
  const fs::perms perms = fs::status(running, ec).permissions();
  if (ec) {
    return common::Fail(notInstalled + "the running program " + running.string() + " cannot be found.");
  }
  // The result is not looked at, because the rename below overwrites ec and reports if the old
  // name is still blocked.
  fs::remove(replaced, ec);
  // The program is moved aside, not overwritten, since Windows refuses to overwrite a running
  // executable but lets it be renamed. Until the next rename succeeds, no program exists under the
  // usual name.
  fs::rename(running, replaced, ec);
  if (ec) {
    return common::Fail(notInstalled + "cannot rename " + running.string() + " to " + replaced.filename().string() +
                        ": " + ec.message() + "." + kept);
  }
  fs::rename(staged, running, ec);
  if (ec) {
    const std::string why = notInstalled + "cannot rename " + staged.string() + " to " + running.filename().string() +
                            ": " + ec.message() + ".";
    std::error_code undo;
    // Puts the previous program back. If that fails as well, the message says under which name it
    // was left.
    fs::rename(replaced, running, undo);
    return common::Fail(why + (undo ? " The previous program is left as " + replaced.string() + "." : kept));
  }
  // The staged file is owner-only; the new program gets the old one's mode and is executable.
  fs::permissions(running, (perms & fs::perms::mask) | fs::perms::owner_all, fs::perm_options::replace, ec);
  // The absolute path keeps the start independent of the working directory. If it fails, the new
  // program stays installed, and the replaced one remains beside it until the next update removes
  // it.
  if (!port.StartProcess(fs::absolute(running, ec).string(), {})) {
    return common::Fail("The update was installed, but the new program " + running.string() +
                        " could not be started. Start it again yourself.");
  }
  return {};
}

}  // namespace editor
