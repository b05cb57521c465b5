// Feeds arbitrary server replies to the online update: the version reply, the HEAD reply, the
// download and the signature come from the input (split at NUL bytes), the user says yes to every
// question. Whatever the server says, the update must never install a program that was not verified.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/features/http_client.h"
#include "editor/shell/update_commands.h"

namespace {

class ScriptedConnection : public editor::TcpConnection {
 public:
  explicit ScriptedConnection(std::string reply) : reply_(std::move(reply)) {}
  bool Send(std::string_view) override { return true; }
  std::optional<std::string> Receive(std::size_t maxBytes) override {
    std::string piece = reply_.substr(std::min(offset_, reply_.size()), maxBytes);
    offset_ += piece.size();
    return piece;
  }

 private:
  std::string reply_;
  std::size_t offset_ = 0;
};

class ScriptedNetwork : public editor::NetworkPort {
 public:
  explicit ScriptedNetwork(std::vector<std::string> replies) : replies_(std::move(replies)) {}
  std::unique_ptr<editor::TcpConnection> Connect(const std::string&, uint16_t, int) override {
    if (next_ >= replies_.size()) return nullptr;
    return std::make_unique<ScriptedConnection>(replies_[next_++]);
  }

 private:
  std::vector<std::string> replies_;
  std::size_t next_ = 0;
};

class YesPort : public common::UiPort {
 public:
  common::MessageAnswer ShowMessage(const std::string&, const std::string&, common::MessageButtons buttons,
                                    common::MessageIcon) override {
    return buttons == common::MessageButtons::YesNo || buttons == common::MessageButtons::YesNoCancel
               ? common::MessageAnswer::Yes
               : common::MessageAnswer::Ok;
  }
};

// The folder of the running program the update would replace (without it the check refuses before
// any reply), made once for the run and removed when the fuzzer exits.
class ProgramFolder {
 public:
  ProgramFolder() : path_(std::filesystem::temp_directory_path() / ("rv_update_fuzz_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
    std::ofstream(path_ / "roomvale") << "program";
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
  static const ProgramFolder folder;
  return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> replies;
  for (std::size_t start = 0; replies.size() < 6;) {
    std::size_t end = input.find('\0', start);
    replies.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  (void)editor::HttpBody(input);
  (void)editor::HttpContentLength(input);

  ScriptedNetwork network(replies);
  YesPort port;
  editor::UpdateProgressPort progress;
  editor::UpdateRequest request;
  request.ExecutableFolder = Folder();
  request.UpdateHost = "127.0.0.1:9";
  // A fixed public key: no reply the fuzzer makes can carry a valid signature for it.
  request.UpdateKey = "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";
  request.TimeoutMs = 10;
  editor::UpdateOutcome outcome = editor::CheckForUpdate("1.22", request, network, port, progress);
  if (outcome != editor::UpdateOutcome::Stopped) std::abort();  // nothing unverified is ever kept
  if (std::filesystem::exists(Folder() / "roomvale.new")) std::abort();
  return 0;
}
