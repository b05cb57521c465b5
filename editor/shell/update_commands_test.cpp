/*
 * Drives the update from the version check to the restart against a real HTTP server on the
 * loopback address, with the message boxes and the progress window replaced by recording fakes.
 * The fixture makes a temporary program folder and a fresh key pair, and OfferRelease loads the
 * server with a complete, correctly signed release. A test then spoils one reply, one connection
 * or one setting, runs Check and compares the messages, the requests and the files left in the
 * folder. Most failures must leave the old program unchanged and no staged file behind.
 */
#include "editor/shell/update_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "common/atomic_file.h"
#include "editor/features/loopback_http_server_test_support.h"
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
  // Runs parallel to started: entry i holds the permissions the program file had at the moment
  // start i was asked for.
  std::vector<std::filesystem::perms> startedPerms;

  common::MessageAnswer ShowMessage(const std::string& caption, const std::string& text, common::MessageButtons buttons,
                                    common::MessageIcon icon) override {
    messages.push_back({caption, text, icon});
    // A message with only an OK button takes nothing from the script, so answers lists replies to
    // the OK/Cancel questions alone, in the order they are asked.
    if (buttons == common::MessageButtons::Ok) return common::MessageAnswer::Ok;
    if (answers.empty()) return common::MessageAnswer::Ok;
    common::MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void Beep() override { ++beeps; }
  bool StartProcess(const std::string& program, const std::vector<std::string>&) override {
    started.push_back(program);
    // Read here and not after the restart, because the file has to be executable already when it
    // is started.
    startedPerms.push_back(std::filesystem::status(program).permissions());
    return true;
  }
  // The reason below the first line of the last message ("" when there is none).
  std::string LastReason() const {
    // Needs at least one recorded message, since back() on an empty vector is undefined. The 4
    // added to gap skips the two line ends themselves.
    const std::string& text = messages.back().Text;
    const std::size_t gap = text.find("\r\n\r\n");
    return gap == std::string::npos ? "" : text.substr(gap + 4);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    // Cuts each text at its first carriage return, which drops the reason. A text without one is
    // kept whole, because substr takes npos as the full length.
    for (const Message& m : messages) texts.push_back(m.Text.substr(0, m.Text.find('\r')));
    return texts;
  }
};

// Waits for the download as the window does, from the calling thread, recording the bar's values;
// cancels once cancelAt percent (or any byte, at 0) has arrived when cancelAt is set.
struct FakeProgress : UpdateProgressPort {
  bool shown = false, closed = false;
  std::vector<int> percents;
  std::optional<int> cancelAt;
  void Show() override { shown = true; }
  // Polls every millisecond until the task ends by itself or after Cancel. Cancel does not leave
  // the loop: the wait goes on until the task reports that it has finished.
  void WaitFor(BackgroundTask& task) override {
    while (!task.Finished()) {
      Record(task.Percent());
      if (cancelAt && task.Percent() > *cancelAt) task.Cancel();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Catches the progress made between the last poll and the end; without it a fast download
    // might never record its 100.
    Record(task.Percent());
  }
  void Close() override { closed = true; }
  void Record(int percent) {
    // Drops a value equal to the one before, so that the many polls of a slow download leave one
    // entry for each change.
    if (percents.empty() || percents.back() != percent) percents.push_back(percent);
  }
};

// GoogleTest builds a new fixture for each test, so scripted answers, recorded messages and server
// replies do not carry over from one test to the next.
struct UpdateFixture : ::testing::Test {
  LoopbackHttpServer server;
  std::unique_ptr<NetworkPort> network = MakeSocketNetwork();
  FakePort port;
  FakeProgress progress;
  UpdatePublicKey publicKey{};
  std::array<uint8_t, kUpdateSecretKeySize> secretKey{};
  UpdateRequest request;
  // The text is 28 bytes and the padding 20000, so the program is 20028 bytes long; the sizes in
  // the expected messages and the pace of the slow downloads follow from this.
  const std::string newProgram = "#!/bin/sh\necho new roomvale\n" + std::string(20000, '#');

  void SetUp() override {
    // The two halves of the pair take different ways: the public key goes into the request as hex
    // text, the secret key signs the releases in OfferRelease.
    ASSERT_TRUE(CreateUpdateKeyPair(publicKey, secretKey));
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    request.ExecutableFolder = std::filesystem::temp_directory_path() / ("rv_update_" + std::to_string(::getpid()));
    std::filesystem::remove_all(request.ExecutableFolder);
    std::filesystem::create_directories(request.ExecutableFolder);
    std::ofstream(request.ExecutableFolder / "roomvale") << "old program";
    // Mode 0755 makes the old file look like an installed program that its owner may replace and
    // start.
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
    // The size is announced in a reply of its own, apart from the body, so a test can make the two
    // disagree by replacing just one of them.
    server.SetReply("HEAD /files/roomvale.new",
                    "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(newProgram.size()) + "\r\n\r\n");
    server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram));
    // The server offers newProgram as 1.3 whatever the arguments are; they change only what is
    // signed. With signedVersion "1.2" the signature is well formed and made with the right key,
    // yet covers another version than the one offered.
    std::string signature = *SignUpdate(
        secretKey, UpdateSignedText("roomvale", signedVersion, Sha256Hex(signedBytes ? *signedBytes : newProgram)));
    server.SetReply("GET /files/roomvale.sig", LoopbackHttpServer::Ok(signature));
  }
  // The running version is fixed at 1.22, so an offered 1.3 is newer and 1.1 is older.
  UpdateOutcome Check() { return CheckForUpdate("1.22", request, *network, port, progress); }
  std::filesystem::path File(const char* name) const { return request.ExecutableFolder / name; }
  // Looks at the last message only, so it can follow the consent question. The old program is
  // compared by content, since a replaced file would exist just the same.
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
  // One answer is enough for the whole table: only the last case asks a question, and the messages
  // before it have a lone OK button and leave the script alone.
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
  // Pins the exact bytes of the version request, including the doubled spaces and the third line
  // end, which the later download requests do not have.
  EXPECT_EQ(server.Requests().front(),
            "GET  http://" + server.HostAndPort() + "/files/roomvale.ver  HTTP/1.0\r\n\r\n\r\n");
}

TEST_F(UpdateFixture, NoServerReadsAsNoInformation) {
  // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
  // without any outside network.
  request.UpdateHost = "127.0.0.1:1";
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  EXPECT_EQ(port.Texts(), std::vector<std::string>{"Update information not available!"});
  // A host whose port is not a number has to end like an unreachable server, not with an
  // exception.
  request.UpdateHost = "bad host:port";
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
}

TEST_F(UpdateFixture, ContentLengthInOtherCapitalsIsNotFound) {
  OfferRelease();
  // Replaces only the size reply of a good release. The header name is matched by exact capitals,
  // so the lower-case one counts as no size at all, and without a size the download is not begun.
  server.SetReply("HEAD /files/roomvale.new", "HTTP/1.0 200 OK\r\ncontent-length: 100\r\n\r\n");
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  EXPECT_EQ(port.Texts().back(), "Download file Not found!");
  // The size is asked for before the progress window opens, so a failure at this step never shows
  // it.
  EXPECT_FALSE(progress.shown);
}

TEST_F(UpdateFixture, SignedDownloadInstallsAndRestarts) {
  OfferRelease();
  // A file left by an earlier download has to be replaced by the new one, neither appended to nor
  // taken for the finished download.
  std::ofstream(File("roomvale.new")) << "stale download";
  ASSERT_EQ(Check(), UpdateOutcome::InstallPending);
  EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Update available. Download and install?",
                                                    "Download complete. Install and restart?"}));
  EXPECT_EQ(common::ReadWholeFile(File("roomvale.new")), newProgram);
#if !defined(_WIN32)  // Windows keeps access lists, not mode bits
  // The staged file is readable and writable by its owner and not executable; it gains the execute
  // bit only during the restart, as the check of startedPerms below shows.
  EXPECT_EQ(std::filesystem::status(File("roomvale.new")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
  EXPECT_TRUE(progress.shown && progress.closed);
  ASSERT_FALSE(progress.percents.empty());
  EXPECT_EQ(progress.percents.back(), 100);

  const std::vector<std::string> requests = server.Requests();
  const std::string base = "http://" + server.HostAndPort() + "/files/roomvale";
  // The order is version, size, program, signature, each over its own connection. The tests that
  // refuse the second, third or fourth connection count on this order.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1], "HEAD  " + base + ".new  HTTP/1.0\r\n\r\n\r\n");
  EXPECT_EQ(requests[2], "GET " + base + ".new HTTP/1.0\r\n\r\n");
  EXPECT_EQ(requests[3], "GET " + base + ".sig HTTP/1.0\r\n\r\n");

  // Does the step that follows InstallPending. The staged file takes the program's name, the
  // former program is kept as roomvale.old, and the new one is started by its absolute path.
  const common::Status installed = RestartUpdate(request.ExecutableFolder, "roomvale", port);
  ASSERT_TRUE(installed) << installed.Reason();
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), newProgram);
  EXPECT_EQ(common::ReadWholeFile(File("roomvale.old")), "old program");
  EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
  ASSERT_EQ(port.started.size(), 1u);
  EXPECT_EQ(std::filesystem::path(port.started[0]), std::filesystem::absolute(File("roomvale")));
#if !defined(_WIN32)
  EXPECT_NE(port.startedPerms[0] & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
#endif
}

TEST_F(UpdateFixture, DeclinedInstallKeepsTheVerifiedDownload) {
  OfferRelease();
  // The first answer accepts the download, the second declines the install.
  port.answers = {common::MessageAnswer::Ok, common::MessageAnswer::Cancel};
  EXPECT_EQ(Check(), UpdateOutcome::Downloaded);
  EXPECT_EQ(common::ReadWholeFile(File("roomvale.new")), newProgram);
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
}

// Each way a download can fail is refused with nothing kept, and the message says which step failed
// below the first line.
TEST_F(UpdateFixture, EachFailedStepIsNamedAndNothingIsKept) {
  const std::string size = std::to_string(newProgram.size());
  const std::string less = std::to_string(newProgram.size() - 1);
  // Signing this text while newProgram is served gives a genuine signature that belongs to other
  // bytes.
  const std::string tampered = newProgram + "tampered";
  struct Case {
    const char* name;
    // Runs after OfferRelease, so each case changes one part of a release that would otherwise
    // install.
    std::function<void()> arrange;
    std::string reason;
  };
  // The expected texts carry the real counts: the short body gives 20027 of 20028 bytes, the
  // slightly longer one 20030. The announced size of 268435457 is one byte above the limit, which
  // tests the limit at its edge.
  const Case cases[] = {
      {"a body one byte short",
       [&] { server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram.substr(1))); },
       "The download was cut short: " + less + " of " + size + " bytes arrived."},
      {"a reply without a header end",
       [&] { server.SetReply("GET /files/roomvale.new", "HTTP/1.0 200 OK\r\n" + newProgram); },
       "The download was cut short: the server's reply ended inside its headers."},
      {"an empty reply", [&] { server.SetReply("GET /files/roomvale.new", ""); },
       "The download was cut short: the server sent nothing."},
      {"a body a little longer",
       [&] { server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram + "xx")); },
       "The download was too long: the server sent " + std::to_string(newProgram.size() + 2) +
           " bytes, more than the announced " + size + "."},
      {"a body far longer",
       [&] {
         // Two extra bytes are still counted exactly, but for this body the expected reason gives
         // no total, only that more than the announced size came.
         server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram + std::string(100000, 'x')));
       },
       "The download was too long: the server sent more than the announced " + size + " bytes."},
      {"an announced size beyond the limit",
       [&] { server.SetReply("HEAD /files/roomvale.new", "HTTP/1.0 200 OK\r\nContent-Length: 268435457\r\n\r\n"); },
       "The server announces 268435457 bytes, more than the 268435456 an update may have."},
      {"a signature of other bytes", [&] { OfferRelease("1.3", &tampered); },
       "Its signature does not match the release signing key (UpdateKey in roomvale.ini), so it is not the "
       "genuine roomvale 1.3 and was deleted."},
      {"an older release passed off as 1.3", [&] { OfferRelease("1.2"); },
       "Its signature does not match the release signing key (UpdateKey in roomvale.ini), so it is not the "
       "genuine roomvale 1.3 and was deleted."},
      {"a short signature", [&] { server.SetReply("GET /files/roomvale.sig", LoopbackHttpServer::Ok("short")); },
       "The server sent no valid release signature (roomvale.sig)."},
      {"no signature", [&] { server.SetReply("GET /files/roomvale.sig", "HTTP/1.0 404 Not Found\r\n\r\n"); },
       "The server sent no valid release signature (roomvale.sig)."},
  };
  for (const Case& c : cases) {
    // Restores every reply the case before may have replaced; without it the failures would pile
    // up and a later case could stop at an earlier step.
    OfferRelease();
    c.arrange();
    // A fresh object clears shown, closed and the recorded values, which would otherwise let one
    // case pass on the window of another.
    progress = FakeProgress{};
    port.messages.clear();
    EXPECT_EQ(Check(), UpdateOutcome::Stopped) << c.name;
    ASSERT_FALSE(port.messages.empty()) << c.name;
    EXPECT_EQ(port.LastReason(), c.reason) << c.name;
    ExpectRefusedAndUntouched();
    // Compares the two flags instead of asking for both, so that a refusal before the window opens
    // passes too, while a window left open does not.
    EXPECT_EQ(progress.shown, progress.closed) << c.name;
  }
}

// The steps that do not depend on what the server sends: reaching the server for the signature and
// writing the staged file.
TEST_F(UpdateFixture, UnreachableSignatureAndUnwritableStagingAreNamed) {
  // Counts connections and returns null for the fourth, the one for the signature. The first three
  // go to the real network, so the program itself has arrived completely by then.
  struct FourthRefused : NetworkPort {
    NetworkPort& inner;
    int count = 0;
    explicit FourthRefused(NetworkPort& n) : inner(n) {}
    std::unique_ptr<TcpConnection> Connect(const std::string& host, uint16_t p, int timeoutMs) override {
      return ++count == 4 ? nullptr : inner.Connect(host, p, timeoutMs);
    }
  } flaky(*network);
  OfferRelease();
  EXPECT_EQ(CheckForUpdate("1.22", request, flaky, port, progress), UpdateOutcome::Stopped);
  EXPECT_EQ(port.LastReason(), "The update server " + server.HostAndPort() +
                                   " could not be reached. It holds the release signature roomvale.sig.");
  ExpectRefusedAndUntouched();

  // A folder in the staged file's place, which the earlier download's removal cannot take away.
  std::filesystem::create_directories(File("roomvale.new") / "in the way");
  // Uses the plain network again, so the signature arrives and the folder in the way is the one
  // obstacle left. ExpectRefusedAndUntouched does not fit here, as something named roomvale.new
  // does exist.
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  EXPECT_EQ(port.Texts().back(), "Download of updated version failed!");
  EXPECT_EQ(port.LastReason(),
            "The download could not be staged as " + File("roomvale.new").string() + ": File exists.");
  // The folder and its content must survive: clearing the way for the staged file may not delete a
  // whole tree.
  EXPECT_TRUE(std::filesystem::is_directory(File("roomvale.new") / "in the way"));
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
}

TEST_F(UpdateFixture, UnreachableServerIsNamedBelowTheVersionAndSizeMessages) {
  request.UpdateHost = "127.0.0.1:1";
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  EXPECT_EQ(port.messages.back().Text,
            "Update information not available!\r\n\r\nThe update server 127.0.0.1:1 could not be reached.");

  // Refuses the second connection, which asks for the size. The version is already known then, so
  // the question is asked before the failure shows.
  struct SecondRefused : NetworkPort {
    NetworkPort& inner;
    int count = 0;
    explicit SecondRefused(NetworkPort& n) : inner(n) {}
    std::unique_ptr<TcpConnection> Connect(const std::string& host, uint16_t p, int timeoutMs) override {
      return ++count == 2 ? nullptr : inner.Connect(host, p, timeoutMs);
    }
  } flaky(*network);
  request.UpdateHost = server.HostAndPort();
  OfferRelease();
  EXPECT_EQ(CheckForUpdate("1.22", request, flaky, port, progress), UpdateOutcome::Stopped);
  // Compares the full text, since the first line alone would be the same for a server that
  // answered without a size.
  EXPECT_EQ(port.messages.back().Text,
            "Download file Not found!\r\n\r\nThe update server " + server.HostAndPort() + " could not be reached.");
  EXPECT_FALSE(progress.shown);
}

// A server that stops in the middle of the body, or sends a byte now and then, is ended by the
// whole-download deadline (here 0.3 s: the grace time, with a rate that makes the size cost nothing)
// long before the time-out of each receive; a silent server by that time-out.
TEST_F(UpdateFixture, StalledAndTricklingDownloadsEndAtTheDeadline) {
  const std::string reply = LoopbackHttpServer::Ok(newProgram);
  // The pace counts bytes of the whole reply, headers included. Subtracting the body length gives
  // the header length, so a stall after headers + 1000 lets exactly 1000 bytes of the body
  // through.
  const std::size_t headers = reply.size() - newProgram.size();
  struct {
    const char* name;
    LoopbackHttpServer::Pace pace;
    int timeoutMs;
    std::string reasonStart;
  } cases[] = {
      {"stalled after 1000 bytes of the body",
       {.StallAfter = headers + 1000},
       30000,
       "The download was too slow: it did not finish within its time limit of 0.3 seconds (1000 of "},
      {"a byte every 10 ms",
       {.TrickleEveryMs = 10},
       30000,
       "The download was too slow: it did not finish within its time limit of 0.3 seconds ("},
      {"silent after the headers",
       {.StallAfter = headers},
       200,
       "The download was cut short: the server sent nothing for 0.2 seconds after 0 of "},
  };
  // At 2^40 bytes a second the 20028 bytes add far less than a millisecond, so the limit stays at
  // 0.3 seconds. The receive time-out of 30 seconds cannot end the first two cases before that,
  // while the 200 ms of the third one runs out first.
  request.DownloadGraceMs = 300;
  request.DownloadMinBytesPerSecond = int64_t{1} << 40;
  for (const auto& c : cases) {
    OfferRelease();
    server.SetReply("GET /files/roomvale.new", reply, c.pace);
    request.TimeoutMs = c.timeoutMs;
    EXPECT_EQ(Check(), UpdateOutcome::Stopped) << c.name;
    // rfind from position 0 tests whether the text starts with reasonStart. The rest is left open
    // because the number of bytes that arrived depends on timing.
    EXPECT_EQ(port.LastReason().rfind(c.reasonStart, 0), 0u) << c.name << ": " << port.LastReason();
    ExpectRefusedAndUntouched();
    EXPECT_TRUE(progress.shown && progress.closed);
  }
}

// Cancel in the progress window ends a download that would otherwise go on for half a minute: nothing is
// said, nothing kept, the signature is never asked for. The wait ran on this thread while the
// download ran on another.
TEST_F(UpdateFixture, CancelEndsTheDownloadQuietly) {
  OfferRelease();
  // One byte a millisecond makes 20028 bytes last 20 seconds or more, which leaves ample time to
  // cancel in the middle.
  server.SetReply("GET /files/roomvale.new", LoopbackHttpServer::Ok(newProgram), {.TrickleEveryMs = 1});
  // WaitFor cancels when the percentage is above this value, so 0 means as soon as 1 percent
  // shows, after about 200 of the 20028 bytes.
  progress.cancelAt = 0;
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  EXPECT_EQ(port.Texts(), std::vector<std::string>{"Update available. Download and install?"});
  EXPECT_TRUE(progress.shown && progress.closed);
  EXPECT_EQ(port.beeps, 0);
  ASSERT_FALSE(progress.percents.empty());
  EXPECT_GT(progress.percents.back(), 0);
  // A value below 100 shows that the task ended in the middle of the body and not after a finished
  // download.
  EXPECT_LT(progress.percents.back(), 100);
  EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
  for (const std::string& r : server.Requests()) EXPECT_EQ(r.find("roomvale.sig"), std::string::npos) << r;
}

TEST_F(UpdateFixture, MissingOrMalformedKeyRefusesBeforeAnyDownload) {
  OfferRelease();
  // The three ways a key can be unusable: absent, not hexadecimal, and hexadecimal but too short.
  for (const char* key : {"", "not hex", "abcd"}) {
    request.UpdateKey = key;
    port.messages.clear();
    EXPECT_EQ(Check(), UpdateOutcome::Stopped) << key;
    ExpectRefusedAndUntouched();
    EXPECT_NE(port.messages.back().Text.find("UpdateKey"), std::string::npos);
  }
  // The name roomvale.new appears in both the size and the program request, so the key has to be
  // checked before either. The version request is still allowed.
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
  // The null connection comes back as the end Refused, which beeps. The second message check shows
  // that no failure text was added.
  EXPECT_EQ(port.beeps, 1);
  EXPECT_EQ(port.Texts(), std::vector<std::string>{"Update available. Download and install?"});
  // The window is already open when the third connection is tried, so it has to be closed on this
  // path as well.
  EXPECT_TRUE(progress.shown && progress.closed);
}

TEST_F(UpdateFixture, RestartWithoutADownloadChangesNothing) {
  const common::Status installed = RestartUpdate(request.ExecutableFolder, "roomvale", port);
  // With no staged file the restart has to fail before it moves the old program aside or starts
  // anything.
  EXPECT_FALSE(installed);
  EXPECT_FALSE(installed.Reason().empty());
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
  EXPECT_TRUE(port.started.empty());
}

// A copy installed for the whole system is updated by its package manager: nothing is asked of the
// server and nothing is written. Root writes through permission bits, so there /proc/self, where no
// one can create a file, stands for the read-only folder.
TEST_F(UpdateFixture, AFolderThisAccountCannotChangeRefusesBeforeAnyRequest) {
#if defined(_WIN32)
  GTEST_SKIP() << "a folder this account cannot write to takes an access list on Windows (Wine keeps none)";
#else
  // The server has a good release ready, so the refusal can come only from the folder.
  OfferRelease();
  const std::filesystem::path scratch = request.ExecutableFolder;
  if (::geteuid() == 0) {
    request.ExecutableFolder = "/proc/self";
  } else {
    std::filesystem::permissions(scratch, std::filesystem::perms(0555));
  }
  // EXPECT and not ASSERT, because an ASSERT that failed would leave the test here, before the
  // folder's rights and the request are put back.
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  // Without the write permission TearDown could not remove the files inside the folder. For root
  // this sets the mode the folder can have anyway.
  std::filesystem::permissions(scratch, std::filesystem::perms(0755));
  // File() and TearDown both use ExecutableFolder, so it must point to the scratch folder again
  // before the checks below, and before TearDown deletes what it names.
  request.ExecutableFolder = scratch;
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].Caption, "Online Update");
  EXPECT_EQ(port.messages[0].Icon, common::MessageIcon::Warning);
  EXPECT_NE(port.messages[0].Text.find("package manager"), std::string::npos) << port.messages[0].Text;
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(progress.shown);
  EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
  EXPECT_EQ(common::ReadWholeFile(File("roomvale")), "old program");
#endif
}

TEST_F(UpdateFixture, AFolderWithoutTheRunningProgramRefusesBeforeAnyRequest) {
  OfferRelease();
  // The folder stays writable, so this reaches the other ground for refusal: there is no program
  // file to replace.
  std::filesystem::remove(File("roomvale"));
  EXPECT_EQ(Check(), UpdateOutcome::Stopped);
  // A single message means that the check stopped at once, without asking for consent or reporting
  // a version.
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].Text,
            "The running program " + File("roomvale").string() + " cannot be found, so it cannot be updated.");
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(std::filesystem::exists(File("roomvale.new")));
}

}  // namespace
}  // namespace editor
