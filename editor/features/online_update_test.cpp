#include "editor/features/online_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <fstream>

#include "common/atomic_file.h"
#include "editor/features/loopback_http_server.h"
#include "editor/features/update_signature.h"

namespace editor {
namespace {

using testing::LoopbackHttpServer;

struct Message {
  std::string Caption, Text;
  common::MessageIcon Icon;
};

// Records messages and answers the OK/Cancel questions from a script (OK when the script is empty).
struct FakePort : common::UiPort {
  std::vector<Message> messages;
  std::deque<common::MessageAnswer> answers;
  int beeps = 0;
  std::vector<std::string> started;
  std::vector<std::filesystem::perms> startedPerms;

  common::MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                                    common::MessageButtons buttons, common::MessageIcon icon) override {
    messages.push_back({caption, text, icon});
    if (buttons == common::MessageButtons::Ok) return common::MessageAnswer::Ok;
    if (answers.empty()) return common::MessageAnswer::Ok;
    common::MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void Beep() override { ++beeps; }
  bool StartProcess(const std::string& program, const std::vector<std::string>&) override {
    started.push_back(program);
    startedPerms.push_back(std::filesystem::status(program).permissions());
    return true;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Message& m : messages) texts.push_back(m.Text.substr(0, m.Text.find('\r')));
    return texts;
  }
};

struct FakeProgress : UpdateProgressPort {
  bool shown = false, closed = false;
  std::vector<int> percents;
  void Show() override { shown = true; }
  void SetPercent(int p) override { percents.push_back(p); }
  void Close() override { closed = true; }
};

struct UpdateFixture : ::testing::Test {
  LoopbackHttpServer server;
  std::unique_ptr<NetworkPort> network = MakeSocketNetwork();
  FakePort port;
  FakeProgress progress;
  UpdatePublicKey publicKey{};
  std::array<uint8_t, kUpdateSecretKeySize> secretKey{};
  UpdateRequest request;
  const std::string newProgram = "#!/bin/sh\necho new roomvale\n" + std::string(20000, '#');

  void SetUp() override {
    ASSERT_TRUE(CreateUpdateKeyPair(publicKey, secretKey));
    request.ExecutableFolder = std::filesystem::temp_directory_path() / ("rv_update_" + std::to_string(::getpid()));
    std::filesystem::remove_all(request.ExecutableFolder);
    std::filesystem::create_directories(request.ExecutableFolder);
    std::ofstream(request.ExecutableFolder / "roomvale") << "old program";
    std::filesystem::permissions(request.ExecutableFolder / "roomvale", std::filesystem::perms(0755));
    request.UpdateHost = server.HostAndPort();
    request.UpdateKey = HexText(publicKey.data(), publicKey.size());
    request.TimeoutMs = 2000;
  }
  void TearDown() override { std::filesystem::remove_all(request.ExecutableFolder); }

  void OfferVersion(const std::string& body) {
    server.SetReply("GET /files/roomvale.ver", LoopbackHttpServer::Ok(body));
  }
  // A release of newProgram as version "1.3", signed over signedVersion and signedBytes.
  void OfferRelease(const std::string& signedVersion = "1.3", const std::string* signedBytes = nullptr) {
    OfferVersion("1.3\r\n");
    server.SetReply("HEAD /files/roomvale.new",
                    "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(newProgram.size()) + "\r\n\r\n");
    server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram));
    std::string signature = *SignUpdate(
        secretKey, UpdateSignedText("roomvale", signedVersion, Sha256Hex(signedBytes ? *signedBytes : newProgram)));
    server.SetReply("GET /files/roomvale.sig", LoopbackHttpServer::Ok(signature));
  }
  UpdateOutcome Check() { return CheckForUpdate("1.22", request, *network, port, progress); }
  std::filesystem::path File(const char* name) const { return request.ExecutableFolder / name; }
  void ExpectRefusedAndUntouched() {
    EXPECT_EQ(port.Texts().back(), "Download of updated version failed!");
    EXPECT_EQ(port.messages.back().Icon, common::MessageIcon::Warning);
    EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
    EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
  }
};

TEST_F(UpdateFixture, VersionAnswersGiveTheirMessages) {
  struct {
    std::string body;
    std::string text;
    common::MessageIcon icon;
  } cases[] = {
      {"1.22", "You have the latest update!", common::MessageIcon::Information},
      {" 1.1\r\n", "You have the latest update!", common::MessageIcon::Information},
      {"v1.3", "Update information not available!", common::MessageIcon::Warning},
      {"", "Update information not available!", common::MessageIcon::Warning},
      // Headers and body beyond 259 characters lose the body.
      {std::string(300, ' ') + "9.9", "Update information not available!", common::MessageIcon::Warning},
      {"1.3", "Update available. Download and install?", common::MessageIcon::Question},
  };
  port.answers = {common::MessageAnswer::Cancel};
  for (const auto& c : cases) {
    OfferVersion(c.body);
    port.messages.clear();
    EXPECT_EQ(Check(), UpdateOutcome::Stopped) << c.body;
    ASSERT_EQ(port.messages.size(), 1u) << c.body;
    EXPECT_EQ(port.messages[0].Caption, "Online Update");
    EXPECT_EQ(port.messages[0].Text, c.text) << c.body;
    EXPECT_EQ(port.messages[0].Icon, c.icon) << c.body;
  }
  EXPECT_EQ(server.Requests().front(),
            "GET  http://" + server.HostAndPort() + "/files/roomvale.ver  HTTP/1.0\r\n\r\n\r\n");
}

TEST_F(UpdateFixture, NoServerReadsAsNoInformation) {
  request.UpdateHost = "127.0.0.1:1";
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  EXPECT_EQ(port.Texts(), std::vector<std::string>{"Update information not available!"});
  request.UpdateHost = "bad host:port";
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
}

TEST_F(UpdateFixture, ContentLengthInOtherCapitalsIsNotFound) {
  OfferRelease();
  server.SetReply("HEAD /files/roomvale.new", "HTTP/1.0 200 OK\r\ncontent-length: 100\r\n\r\n");
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  EXPECT_EQ(port.Texts().back(), "Download file Not found!");
  EXPECT_FALSE(progress.shown);
}

TEST_F(UpdateFixture, SignedDownloadInstallsAndRestarts) {
  OfferRelease();
  std::ofstream(File("roomvale.new")) << "stale download";
  ASSERT_EQ(Check(), UpdateOutcome::InstallPending);
  EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Update available. Download and install?",
                                                     "Download complete. Install and restart?"}));
  EXPECT_EQ(common::ReadWholeFile(File("roomvale.new")), newProgram);
  EXPECT_EQ(std::filesystem::status(File("roomvale.new")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(progress.shown && progress.closed);
  ASSERT_FALSE(progress.percents.empty());
  EXPECT_EQ(progress.percents.back(), 100);

  const std::vector<std::string> requests = server.Requests();
  const std::string base = "http://" + server.HostAndPort() + "/files/roomvale";
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1], "HEAD  " + base + ".new  HTTP/1.0\r\n\r\n\r\n");
  EXPECT_EQ(requests[2], "GET " + base + ".new HTTP/1.0\r\n\r\n");
  EXPECT_EQ(requests[3], "GET " + base + ".sig HTTP/1.0\r\n\r\n");

  std::string error;
  ASSERT_TRUE(RestartUpdate(request.ExecutableFolder, "roomvale", port, error)) << error;
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), newProgram);
  EXPECT_EQ(common::ReadWholeFile(File("roomvale.old")), "old program");
  EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
  ASSERT_EQ(port.started.size(), 1u);
  EXPECT_EQ(std::filesystem::path(port.started[0]), std::filesystem::absolute(File("roomvale")));
  EXPECT_NE(port.startedPerms[0] & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

TEST_F(UpdateFixture, DeclinedInstallKeepsTheVerifiedDownload) {
  OfferRelease();
  port.answers = {common::MessageAnswer::Ok, common::MessageAnswer::Cancel};
  EXPECT_EQ(Check(), UpdateOutcome::Downloaded);
  EXPECT_EQ(common::ReadWholeFile(File("roomvale.new")), newProgram);
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
}

TEST_F(UpdateFixture, BadSignaturesAreRefused) {
  const std::string otherBytes = newProgram + "tampered";
  struct {
    const char* name;
    std::string version;
    const std::string* bytes;
  } cases[] = {{"signature of other bytes", "1.3", &otherBytes},
               {"an older release passed off as 1.3", "1.2", nullptr}};
  for (const auto& c : cases) {
    OfferRelease(c.version, c.bytes);
    EXPECT_EQ(Check(), UpdateOutcome::Stopped) << c.name;
    ExpectRefusedAndUntouched();
  }
  OfferRelease();
  server.SetReply("GET /files/roomvale.sig", LoopbackHttpServer::Ok("short"));
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ExpectRefusedAndUntouched();
  server.SetReply("GET /files/roomvale.sig", "HTTP/1.0 404 Not Found\r\n\r\n");
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ExpectRefusedAndUntouched();
}

TEST_F(UpdateFixture, TruncatedOversizedOrHeaderlessBodiesAreRefused) {
  OfferRelease();
  server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram.substr(0, newProgram.size() - 1)));
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ExpectRefusedAndUntouched();

  server.SetReply("GET /files/roomvale.new", "HTTP/1.0 200 OK\r\n" + newProgram);
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ExpectRefusedAndUntouched();

  server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram + std::string(100000, 'x')));
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ExpectRefusedAndUntouched();

  progress = FakeProgress{};
  server.SetReply("HEAD /files/roomvale.new", "HTTP/1.0 200 OK\r\nContent-Length: 268435457\r\n\r\n");
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ExpectRefusedAndUntouched();
  EXPECT_FALSE(progress.shown);
}

TEST_F(UpdateFixture, SilentDownloadTimesOutAndIsRefused) {
  OfferRelease();
  server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::kSilent);
  request.TimeoutMs = 200;
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ExpectRefusedAndUntouched();
}

TEST_F(UpdateFixture, MissingOrMalformedKeyRefusesBeforeAnyDownload) {
  OfferRelease();
  for (const char* key : {"", "not hex", "abcd"}) {
    request.UpdateKey = key;
    port.messages.clear();
    EXPECT_EQ(Check(), UpdateOutcome::Stopped) << key;
    ExpectRefusedAndUntouched();
    EXPECT_NE(port.messages.back().Text.find("UpdateKey"), std::string::npos);
  }
  for (const std::string& r : server.Requests()) EXPECT_EQ(r.find("roomvale.new"), std::string::npos) << r;
}

TEST_F(UpdateFixture, ConnectionFailureAtTheDownloadOnlyBeeps) {
  // A network that answers the version and size but refuses the third connection.
  struct ThirdRefused : NetworkPort {
    NetworkPort& inner;
    int count = 0;
    explicit ThirdRefused(NetworkPort& n) : inner(n) {}
    std::unique_ptr<TcpConnection> Connect(const std::string& host, uint16_t p, int timeoutMs) override {
      return ++count == 3 ? nullptr : inner.Connect(host, p, timeoutMs);
    }
  } flaky(*network);
  OfferRelease();
  EXPECT_EQ(CheckForUpdate("1.22", request, flaky, port, progress), UpdateOutcome::Stopped);
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.Texts(), std::vector<std::string>{"Update available. Download and install?"});
  EXPECT_TRUE(progress.shown && progress.closed);
}

TEST_F(UpdateFixture, RestartWithoutADownloadChangesNothing) {
  std::string error;
  EXPECT_FALSE(RestartUpdate(request.ExecutableFolder, "roomvale", port, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
  EXPECT_TRUE(port.started.empty());
}

// A copy installed for the whole system is updated by its package manager: nothing is asked of the
// server and nothing is written. Root writes through permission bits, so there /proc/self, where no
// one can create a file, stands for the read-only folder.
TEST_F(UpdateFixture, AFolderThisAccountCannotChangeRefusesBeforeAnyRequest) {
  OfferRelease();
  const std::filesystem::path scratch = request.ExecutableFolder;
  if (::geteuid() == 0) {
    request.ExecutableFolder = "/proc/self";
  } else {
    std::filesystem::permissions(scratch, std::filesystem::perms(0555));
  }
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  std::filesystem::permissions(scratch, std::filesystem::perms(0755));
  request.ExecutableFolder = scratch;
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].Caption, "Online Update");
  EXPECT_EQ(port.messages[0].Icon, common::MessageIcon::Warning);
  EXPECT_NE(port.messages[0].Text.find("package manager"), std::string::npos) << port.messages[0].Text;
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(progress.shown);
  EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
}

TEST_F(UpdateFixture, AFolderWithoutTheRunningProgramRefusesBeforeAnyRequest) {
  OfferRelease();
  std::filesystem::remove(File("roomvale"));
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].Text,
            "The running program " + File("roomvale").string() + " cannot be found, so it cannot be updated.");
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
}

TEST(UpdateSignature, MessageAndDigestForms) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(UpdateSignedText("roomvale", "1.23", "ab"), "roomvale 1.23 ab");
  EXPECT_EQ(UpdateAddress("h:81", "RoomVale", ".ver"), "http://h:81/files/roomvale.ver");
  EXPECT_FALSE(ParseUpdatePublicKey(std::string(63, 'a')));
  EXPECT_TRUE(ParseUpdatePublicKey(" " + std::string(64, 'A') + "\n"));
}

}  // namespace
}  // namespace editor
