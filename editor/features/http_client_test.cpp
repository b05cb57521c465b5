/*
 * Checks the HTTP client from the parsing of addresses and replies up to whole transfers over real
 * loopback sockets. The parsing tests feed fixed texts to pure functions. The transfer tests
 * mostly start a local server, tell it how to answer a request line, and run a download against
 * its port. They then compare the status with the number of bytes that arrived. Timing and cancel
 * tests set one limit far below the others, so that just one cause can end the transfer.
 */
#include "editor/features/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editor/features/loopback_http_server_test_support.h"
#include "editor/features/socket_calls.h"

namespace editor {
namespace {

// Without a port the result is 80. A bare "::1" is taken whole as the host, so an IPv6 address
// needs brackets before a port can follow it. Port 0, ports above 65535 and trailing characters
// make the whole text fail.
TEST(ParseHostAndPort, HostsMayCarryAPort) {
  struct {
    const char* text;
    bool ok;
    const char* host;
    uint16_t port;
  } cases[] = {
      {"updates.example", true, "updates.example", 80},
      {"127.0.0.1:8080", true, "127.0.0.1", 8080},
      {"[::1]:81", true, "::1", 81},
      {"::1", true, "::1", 80},
      {"[::1]", true, "::1", 80},
      {"host:", false, "", 0},
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:8x", false, "", 0},
      {"", false, "", 0},
      {":80", false, "", 0},
      {"[::1", false, "", 0},
  };
  for (const auto& c : cases) {
    auto parsed = ParseHostAndPort(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->Host, c.host) << c.text;
    EXPECT_EQ(parsed->Port, c.port) << c.text;
  }
}

TEST(HttpReply, BodyNeedsTheHeaderEndAndContentLengthIsMatchedExactly) {
  EXPECT_EQ(HttpBody("HTTP/1.0 200 OK\r\n\r\n1.23"), "1.23");
  EXPECT_EQ(HttpBody("HTTP/1.0 200 OK\r\n\r\n"), "");
  // Without the blank line there is no body at all, which differs from the empty body of the line
  // above.
  EXPECT_FALSE(HttpBody("HTTP/1.0 200 OK\r\n1.23"));
  EXPECT_EQ(HttpContentLength("HTTP/1.0 200 OK\r\nContent-Length: 1234\r\n\r\n"), 1234);
  EXPECT_EQ(HttpContentLength("HTTP/1.0 200 OK\r\nContent-Length:77"), 77);
  // The header name is matched with its exact case, and 0 stands both for a header not found and
  // for a value that is no number.
  EXPECT_EQ(HttpContentLength("HTTP/1.0 200 OK\r\ncontent-length: 1234\r\n\r\n"), 0);
  EXPECT_EQ(HttpContentLength("HTTP/1.0 200 OK\r\nContent-Length: abc\r\n\r\n"), 0);
  // The number must stand on the header's own line: the 12 after the line end is not taken.
  EXPECT_EQ(HttpContentLength("HTTP/1.0 200 OK\r\nContent-Length: \r\n12\r\n"), 0);
}

TEST(SocketNetwork, DownloadsInPiecesAndStopsAtTheCap) {
  testing::LoopbackHttpServer server;
  const std::string body(100000, 'b');
  server.SetReply("GET /big", testing::LoopbackHttpServer::Ok(body));
  auto network = MakeSocketNetwork();
  HostAndPort where{"127.0.0.1", server.Port()};
  std::size_t calls = 0, last = 0;
  DownloadResult result =
      HttpDownload(*network, where, "GET /big HTTP/1.0\r\n\r\n", 1 << 20, {}, [&](std::size_t length) {
        ++calls;
        // The callback gets the total received so far, not the size of the piece, so each call
        // must report more than the one before.
        EXPECT_GT(length, last);
        last = length;
      });
  EXPECT_EQ(result.Status, DownloadStatus::Complete);
  EXPECT_EQ(HttpBody(result.Reply), body);
  // 100000 / 4096 is 24 in whole numbers, so the reply must be reported in at least 24 steps and
  // not in one at the end.
  EXPECT_GE(calls, 100000u / 4096);
  EXPECT_EQ(last, result.Reply.size());

  // The cap of 50000 lies below the 100000 byte body. A reply over the cap is dropped whole, not
  // handed over cut.
  DownloadResult capped = HttpDownload(*network, where, "GET /big HTTP/1.0\r\n\r\n", 50000, {}, nullptr);
  EXPECT_EQ(capped.Status, DownloadStatus::TooLarge);
  EXPECT_TRUE(capped.Reply.empty());
}

TEST(SocketNetwork, SilentServerTimesOutAndAClosedPortRefuses) {
  testing::LoopbackHttpServer server;
  server.SetReply("GET /slow", testing::LoopbackHttpServer::kSilent);
  auto network = MakeSocketNetwork();
  // After a connection was made, silence gives a present but empty string. A refused connection,
  // further down, gives no value.
  EXPECT_EQ(HttpReceiveOnce(*network, {"127.0.0.1", server.Port()}, "GET /slow HTTP/1.0\r\n\r\n", 4096, 200),
            std::string());
  uint16_t closedPort = 0;
  {
    // The server lives just for this block, so its port number is a real one that has been given
    // up by the time the client connects.
    testing::LoopbackHttpServer gone;
    closedPort = gone.Port();
  }
  EXPECT_FALSE(HttpReceiveOnce(*network, {"127.0.0.1", closedPort}, "GET / HTTP/1.0\r\n\r\n", 4096, 1000));
  EXPECT_EQ(HttpDownload(*network, {"127.0.0.1", closedPort}, "GET / HTTP/1.0\r\n\r\n", 4096, {}, nullptr).Status,
            DownloadStatus::ConnectFailed);
}

// A server that stops sending ends the transfer after the silence limit; one that keeps sending a
// byte now and then never falls silent, so only the whole-transfer deadline ends it.
TEST(SocketNetwork, StallsEndAtTheSilenceLimitAndTricklesAtTheDeadline) {
  testing::LoopbackHttpServer server;
  const std::string reply = testing::LoopbackHttpServer::Ok(std::string(3000, 'b'));
  server.SetReply("GET /stall", reply, {.StallAfter = 1000});
  server.SetReply("GET /trickle", reply, {.TrickleEveryMs = 20});
  auto network = MakeSocketNetwork();
  const HostAndPort where{"127.0.0.1", server.Port()};
  struct {
    const char* path;
    int silenceMs;
    int deadlineMs;
    DownloadStatus status;
  } cases[] = {
      {"/stall", 200, 30000, DownloadStatus::Silent},
      {"/stall", 30000, 300, DownloadStatus::PastDeadline},
      {"/trickle", 200, 400, DownloadStatus::PastDeadline},
  };
  for (const auto& c : cases) {
    TransferLimits limits;
    limits.SilenceMs = c.silenceMs;
    // The deadline is a point in time, not a duration, so it is worked out anew for each case
    // right before its transfer.
    limits.Deadline = TransferLimits::Clock::now() + std::chrono::milliseconds(c.deadlineMs);
    const std::string request = std::string("GET ") + c.path + " HTTP/1.0\r\n\r\n";
    DownloadResult result = HttpDownload(*network, where, request, 1 << 20, limits, nullptr);
    EXPECT_EQ(result.Status, c.status) << c.path << " " << c.silenceMs;
    // A transfer ended by a limit keeps what had arrived: more than nothing, less than the full
    // reply.
    EXPECT_GT(result.Received, 0u) << c.path;
    EXPECT_LT(result.Received, reply.size()) << c.path;
    EXPECT_EQ(result.Reply.size(), result.Received) << c.path;
  }
}

TEST(SocketNetwork, TheCancelFlagStopsATransferFromAnotherThread) {
  testing::LoopbackHttpServer server;
  server.SetReply("GET /stall", testing::LoopbackHttpServer::Ok(std::string(3000, 'b')), {.StallAfter = 100});
  auto network = MakeSocketNetwork();
  std::atomic<bool> cancel{false};
  TransferLimits limits;
  limits.Cancel = &cancel;
  std::atomic<bool> started{false};
  // The thread waits for the first progress call, so the cancel falls in the middle of the
  // transfer and not before it.
  std::thread canceller([&] {
    while (!started) std::this_thread::yield();
    cancel = true;
  });
  DownloadResult result = HttpDownload(*network, {"127.0.0.1", server.Port()}, "GET /stall HTTP/1.0\r\n\r\n", 1 << 20,
                                       limits, [&](std::size_t) { started = true; });
  canceller.join();
  EXPECT_EQ(result.Status, DownloadStatus::Cancelled);
  // The server stalls after 100 bytes of the reply, headers included, and exactly these are
  // counted.
  EXPECT_EQ(result.Received, 100u);
  // Cancelled before it starts: no connection is made.
  EXPECT_EQ(
      HttpDownload(*network, {"127.0.0.1", server.Port()}, "GET /stall HTTP/1.0\r\n\r\n", 1 << 20, limits, nullptr)
          .Status,
      DownloadStatus::Cancelled);
  // The flag is still set from the first transfer, so the second one leaves no trace at the
  // server.
  EXPECT_EQ(server.Requests().size(), 1u);
}

// A server whose queue of connections is full never completes a connect: a cancel ends the wait for
// it long before the connection time-out.
TEST(SocketNetwork, TheCancelFlagStopsAConnectionThatHangs) {
  ASSERT_TRUE(sockets::Start());
  const sockets::Handle listener = sockets::Make(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in the address is still 0, which lets the system choose a free one; getsockname then
  // reads back which it was.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  auto network = MakeSocketNetwork();
  const HostAndPort where{"127.0.0.1", ntohs(address.sin_port)};
  // The one connection the queue holds; any further one waits for an accept that never comes.
  std::unique_ptr<TcpConnection> filler = network->Connect(where.Host, where.Port, 1000);
  // The filler has to stay open until the end, since it is what keeps the queue full.
  ASSERT_TRUE(filler);

  std::atomic<bool> cancel{false};
  TransferLimits limits;
  limits.ConnectTimeoutMs = 30000;
  limits.Cancel = &cancel;
  std::thread canceller([&] {
    // The pause gives the connect time to begin, so that the cancel meets a wait already under
    // way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
  });
  const auto start = std::chrono::steady_clock::now();
  DownloadResult result = HttpDownload(*network, where, "GET / HTTP/1.0\r\n\r\n", 4096, limits, nullptr);
  canceller.join();
  EXPECT_EQ(result.Status, DownloadStatus::Cancelled);
  // Far below the connection time-out (a generous bound: the machine may be busy).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  sockets::Close(listener);
}

}  // namespace
}  // namespace editor
