/*
 * Runs one online update as a straight line of steps, each of which can end it: the folder check,
 * the version request, the consent question, the download and the install question. CheckForUpdate
 * turns the result of each step into a message, a beep or silence and hands back an UpdateOutcome.
 * It does not install anything itself: after InstallPending the caller closes the main window and
 * then calls InstallUpdate.
 */
#include "editor/shell/update_commands.h"

#include <string>

#include "common/number_text.h"

namespace editor {
namespace {

void Warn(common::UiPort& port, std::string_view text) {
  port.ShowMessage(std::string(kUpdateTitle), std::string(text), common::MessageButtons::Ok,
                   common::MessageIcon::Warning);
}

// A message of the update in the user's language followed, after a blank line, by why it came
// (nothing when why is empty).
std::string WithReason(common::UiPort& port, std::string_view message, std::string_view why) {
  // Only the fixed message is looked up for translation. The reason is joined on afterwards, since
  // it varies and would keep the lookup from matching.
  std::string text = port.Translated(std::string(message));
  if (!why.empty()) text += "\r\n\r\n" + std::string(why);
  return text;
}

}  // namespace

UpdateOutcome CheckForUpdate(std::string_view runningVersion, const UpdateRequest& request, NetworkPort& network,
                             common::UiPort& port, UpdateProgressPort& progress) {
  const std::string title(kUpdateTitle);
  // Comes first, so that a folder that cannot be updated costs the user no question and the server
  // no request.
  if (common::Status replaceable = CheckProgramReplaceable(request); !replaceable) {
    Warn(port, replaceable.Reason());
    return UpdateOutcome::Stopped;
  }
  const common::Result<ReleaseVersion> latest = AskLatestVersion(request, network);
  if (!latest) {
    Warn(port, WithReason(port, common::UiText::tr("Update information not available!"), latest.Reason()));
    return UpdateOutcome::Stopped;
  }
  // Versions compare as decimal numbers, not part by part: 1.3 is newer than 1.22, while 1.1 is
  // older. An equal number counts as up to date.
  if (latest->Number <= common::TextToNumber(runningVersion)) {
    port.ShowMessage(title, common::UiText::tr("You have the latest update!"), common::MessageButtons::Ok,
                     common::MessageIcon::Information);
    return UpdateOutcome::Stopped;
  }
  if (port.ShowMessage(title, common::UiText::tr("Update available. Download and install?"),
                       common::MessageButtons::OkCancel, common::MessageIcon::Question) != common::MessageAnswer::Ok)
    return UpdateOutcome::Stopped;

  const UpdateDownload download = DownloadUpdate(request, latest->Text, network, progress);
  switch (download.End) {
    // Staged is the one end that goes on to the install question; the other ends return from
    // inside the switch.
    case DownloadEnd::Staged: break;
    case DownloadEnd::Cancelled: return UpdateOutcome::Stopped;
    case DownloadEnd::Refused: port.Beep(); return UpdateOutcome::Stopped;
    case DownloadEnd::NotFound:
      Warn(port, WithReason(port, common::UiText::tr("Download file Not found!"), download.Reason));
      return UpdateOutcome::Stopped;
    case DownloadEnd::Failed:
      Warn(port, WithReason(port, kDownloadFailed, download.Reason));
      return UpdateOutcome::Stopped;
  }

  // Cancel here does not undo the download: the staged file stays in the folder, hence Downloaded
  // and not Stopped.
  if (port.ShowMessage(title, common::UiText::tr("Download complete. Install and restart?"),
                       common::MessageButtons::OkCancel, common::MessageIcon::Warning) != common::MessageAnswer::Ok)
    return UpdateOutcome::Downloaded;
  return UpdateOutcome::InstallPending;
}

common::Status InstallUpdate(const std::filesystem::path& executableFolder, std::string_view programName,
                             common::UiPort& port) {
  common::Status installed = RestartUpdate(executableFolder, programName, port);
  if (!installed) Warn(port, installed.Reason());
  return installed;
}

}  // namespace editor
