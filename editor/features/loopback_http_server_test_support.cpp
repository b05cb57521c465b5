/*
 * Serves canned HTTP replies from a thread of its own, one connection at a time. The constructor
 * has the socket listening before it returns, so a client may connect at once; Serve then accepts
 * connections and Answer reads, records and replies to each. The reply table and the request list
 * are shared with the test's thread under mutex_, and stop_ tells the loops to end. A reply has to
 * be set before its request arrives, or the client gets the 404.
 */
#include "editor/features/loopback_http_server_test_support.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "editor/features/socket_calls.h"

namespace editor::testing {
namespace {

constexpr auto kIdleLimit = std::chrono::seconds(30);
// Waits are cut into steps of this length so that the loops look at stop_ and their time limits
// often.
constexpr int kStepMs = 50;

bool Readable(sockets::Handle fd, int timeoutMs) {
  return sockets::Await(fd, false, timeoutMs) == sockets::Readiness::Ready;
}

// "GET /files/x" from a request line "GET  http://host:port/files/x  HTTP/1.0".
std::string RequestKey(const std::string& request) {
  std::string line = request.substr(0, request.find("\r\n"));
  std::size_t space = line.find(' ');
  if (space == std::string::npos) return line;
  std::string method = line.substr(0, space);
  std::size_t start = line.find_first_not_of(' ', space);
  std::size_t end = line.find(' ', start);
  std::string target = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (std::size_t scheme = target.find("://"); scheme != std::string::npos) {
    std::size_t path = target.find('/', scheme + 3);
    target = path == std::string::npos ? "/" : target.substr(path);
  }
  return method + " " + target;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  sockets::Start();
  listener_ = sockets::Make(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  if (listener_ == sockets::kNone || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0)
    throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because Serve uses listener_ at once.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The order matters: the flag ends Serve, the join waits for it, and only then may the listener
  // it polls be closed.
  stop_ = true;
  thread_.join();
  sockets::Close(listener_);
}

void LoopbackHttpServer::SetReply(const std::string& key, std::string reply, Pace pace) {
  std::lock_guard lock(mutex_);
  replies_[key] = Reply{std::move(reply), pace};
}

std::vector<std::string> LoopbackHttpServer::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string LoopbackHttpServer::Ok(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

void LoopbackHttpServer::Serve() {
  auto lastActivity = std::chrono::steady_clock::now();
  while (!stop_ && std::chrono::steady_clock::now() - lastActivity < kIdleLimit) {
    if (!Readable(listener_, kStepMs)) continue;
    const sockets::Handle fd = sockets::Accept(listener_);
    if (fd == sockets::kNone) continue;
    Answer(fd);
    sockets::Close(fd);
    // Taken after the answer, so a long stalled or trickled reply does not count as idle time.
    lastActivity = std::chrono::steady_clock::now();
  }
}

void LoopbackHttpServer::Answer(sockets::Handle fd) {
  // Read the request up to its blank line, then whatever else the client sends right after it.
  std::string request;
  char buffer[4096];
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stop_) {
    if (!Readable(fd, kStepMs)) continue;
    const auto n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // Picks up extra bytes such as a further CR LF after the blank line. Closing a socket with
  // unread input can reset the connection and cost the client its reply.
  while (Readable(fd, 20)) {
    const auto n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  Reply reply{"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", {}};
  {
    // The lock covers only recording and copying the reply, so SetReply and Requests never wait
    // for a slow send.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (auto found = replies_.find(RequestKey(request)); found != replies_.end()) reply = found->second;
  }
  // Empty bytes with StallAfter 0 skip the send loop and go straight to holding the connection
  // open.
  if (reply.Bytes == kSilent) reply = Reply{"", Pace{0, 0}};
  // The client has closed (or reset) its end: readable with nothing to read.
  auto clientGone = [&](int waitMs) {
    if (!Readable(fd, waitMs)) return false;
    const auto n = ::recv(fd, buffer, sizeof buffer, 0);
    return n <= 0;
  };
  const auto holdEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string_view rest = reply.Bytes;
  while (!rest.empty() && !stop_) {
    std::size_t sent = reply.Bytes.size() - rest.size();
    if (sent >= reply.How.StallAfter) break;
    // For a 25-byte reply with StallAfter 10, the first chunk is min(25, 10) = 10 bytes; once they
    // are sent, the check above ends the loop. Without a stall the difference stays huge and the
    // whole rest is offered.
    std::size_t chunk = reply.How.TrickleEveryMs > 0 ? 1 : std::min(rest.size(), reply.How.StallAfter - sent);
    const auto n = ::send(fd, rest.data(), static_cast<int>(chunk), sockets::kSendFlags);
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
    // The wait for the client to leave doubles as the pause between bytes, and is skipped after
    // the last one.
    if (reply.How.TrickleEveryMs > 0 && !rest.empty() &&
        (clientGone(reply.How.TrickleEveryMs) || std::chrono::steady_clock::now() >= holdEnd))
      return;
  }
  if (reply.How.StallAfter != std::string::npos) {
    // Hold the connection open without another word until the client gives up.
    while (!stop_ && std::chrono::steady_clock::now() < holdEnd)
      if (clientGone(kStepMs)) return;
    return;
  }
  // Let the client read everything before the connection goes.
  sockets::ShutdownSending(fd);
  while (Readable(fd, 2000)) {
    const auto n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
  }
}

}  // namespace editor::testing
