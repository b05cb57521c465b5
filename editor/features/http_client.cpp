/*
 * Speaks HTTP over plain TCP in two layers. SocketNetwork resolves a host, tries its addresses in
 * turn and wraps the first connected, non-blocking socket in a SocketConnection, which waits for
 * readiness before each send or recv. HttpReceiveOnce and HttpDownload use only the NetworkPort
 * and TcpConnection interfaces; the download receives in short slices so that it can look at its
 * cancel flag and time limits in between. The remaining helpers take text apart: the server's
 * address before a transfer, the reply after it.
 */
#include "editor/features/http_client.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "common/number_text.h"
#include "editor/features/socket_calls.h"

namespace editor {
namespace {

using sockets::Readiness;

// Waits until fd is ready for reading or writing; false on time-out or error.
bool WaitFor(sockets::Handle fd, bool forWriting, int timeoutMs) {
  return sockets::Await(fd, forWriting, timeoutMs) == Readiness::Ready;
}

// Owns fd_ and closes it in the destructor, hence no copies. timeoutMs_ bounds each single wait,
// not a whole call: with 1000 ms, a Send that goes out in three parts may take nearly three
// seconds.
class SocketConnection final : public TcpConnection {
 public:
  SocketConnection(sockets::Handle fd, int timeoutMs) : fd_(fd), timeoutMs_(timeoutMs) {}
  ~SocketConnection() override { sockets::Close(fd_); }
  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;

  bool Send(std::string_view bytes) override {
    while (!bytes.empty()) {
      if (!WaitFor(fd_, true, timeoutMs_)) return false;
      const auto n = ::send(fd_, bytes.data(), Chunk(bytes.size()), sockets::kSendFlags);
      if (n < 0) {
        // Readiness may be gone by the time of the call, which a non-blocking socket reports as
        // would-block; the loop then waits again instead of failing.
        if (sockets::WouldBlock(sockets::LastError())) continue;
        return false;
      }
      // send may accept only part of the bytes, so the loop goes on with the rest.
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  std::optional<std::string> Receive(std::size_t maxBytes) override {
    std::string buffer(maxBytes, '\0');
    while (true) {
      if (!WaitFor(fd_, false, timeoutMs_)) return std::nullopt;
      const auto n = ::recv(fd_, buffer.data(), Chunk(buffer.size()), 0);
      if (n < 0) {
        if (sockets::WouldBlock(sockets::LastError())) continue;
        return std::nullopt;
      }
      // recv returns 0 once the peer has closed, and the buffer then shrinks to the empty text
      // that stands for a closed connection.
      buffer.resize(static_cast<std::size_t>(n));
      return buffer;
    }
  }

  // Makes one attempt without a retry loop. A would-block after the wait is reported as
  // NothingYet, which leaves the caller to check its limits and call again.
  ReceivedPiece ReceiveWithin(std::size_t maxBytes, int waitMs) override {
    ReceivedPiece result;
    const Readiness ready = sockets::Await(fd_, false, waitMs);
    if (ready != Readiness::Ready) {
      result.Status = ready == Readiness::TimedOut ? PieceStatus::NothingYet : PieceStatus::Failed;
      return result;
    }
    result.Piece.resize(maxBytes);
    const auto n = ::recv(fd_, result.Piece.data(), Chunk(result.Piece.size()), 0);
    if (n < 0) {
      result.Piece.clear();
      result.Status = sockets::WouldBlock(sockets::LastError()) ? PieceStatus::NothingYet : PieceStatus::Failed;
      return result;
    }
    result.Piece.resize(static_cast<std::size_t>(n));
    result.Status = n == 0 ? PieceStatus::Closed : PieceStatus::Bytes;
    return result;
  }

 private:
  // The most one send or recv call is given: Winsock takes an int.
  static std::size_t Chunk(std::size_t bytes) { return std::min<std::size_t>(bytes, std::size_t{1} << 30); }

  sockets::Handle fd_;
  int timeoutMs_;
};

// Looked at between waits for a connection, so that a cancel ends the wait within this time.
constexpr int kConnectSliceMs = 100;

// A null flag means the wait cannot be cancelled. Relaxed order is enough because no other data is
// read on the strength of the flag.
bool IsSet(const std::atomic<bool>* flag) { return flag != nullptr && flag->load(std::memory_order_relaxed); }

// Waits up to timeoutMs for a connection in progress on fd, in slices so that a cancel stops it.
bool AwaitConnection(sockets::Handle fd, int timeoutMs, const std::atomic<bool>* cancel) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!IsSet(cancel)) {
    // Rounded up, so that 0.4 ms left still counts as 1 ms and the wait does not end early. A 250
    // ms limit is spent in slices of about 100, 100 and 50 ms.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    switch (sockets::Await(fd, true, static_cast<int>(std::min<int64_t>(left, kConnectSliceMs)))) {
      case Readiness::Ready: return true;
      case Readiness::Failed: return false;
      // Leaves only the switch; the loop then looks at the cancel flag and the remaining time
      // again.
      case Readiness::TimedOut: break;
    }
  }
  return false;
}

// A non-blocking socket connected to one address within timeoutMs, or kNone.
sockets::Handle ConnectTo(const addrinfo& address, int timeoutMs, const std::atomic<bool>* cancel) {
  // From here on the handle must be either returned or closed on every path, since nothing else
  // owns it yet.
  const sockets::Handle fd = sockets::Make(address.ai_family, address.ai_socktype, address.ai_protocol);
  if (fd == sockets::kNone) return sockets::kNone;
  if (!sockets::SetNonBlocking(fd)) {
    sockets::Close(fd);
    return sockets::kNone;
  }
  if (::connect(fd, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0) return fd;
  if (!sockets::ConnectUnderWay(sockets::LastError()) || !AwaitConnection(fd, timeoutMs, cancel)) {
    sockets::Close(fd);
    return sockets::kNone;
  }
  int error = 0;
  socklen_t length = sizeof error;
  // A writable socket says only that the attempt has ended. SO_ERROR tells how: a refused
  // connection, for example, leaves a nonzero error here.
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 || error != 0) {
    sockets::Close(fd);
    return sockets::kNone;
  }
  return fd;
}

class SocketNetwork final : public NetworkPort {
 public:
  std::unique_ptr<TcpConnection> Connect(const std::string& host, uint16_t port, int timeoutMs) override {
    return ConnectUnlessCancelled(host, port, timeoutMs, nullptr);
  }

  std::unique_ptr<TcpConnection> ConnectUnlessCancelled(const std::string& host, uint16_t port, int timeoutMs,
                                                        const std::atomic<bool>* cancel) override {
    if (!sockets::Start()) return nullptr;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICSERV takes the port text as a number without a service lookup; AI_ADDRCONFIG
    // leaves out address families this machine has no address for.
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return nullptr;
    sockets::Handle fd = sockets::kNone;
    // Stops at the first address that connects or at a cancel. Each address gets timeoutMs of its
    // own.
    for (addrinfo* a = found; a != nullptr && fd == sockets::kNone && !IsSet(cancel); a = a->ai_next)
      fd = ConnectTo(*a, timeoutMs, cancel);
    ::freeaddrinfo(found);
    if (fd == sockets::kNone) return nullptr;
    return std::make_unique<SocketConnection>(fd, timeoutMs);
  }
};

}  // namespace

// Maps the three answers of Receive to a status: no value keeps the default Failed, an empty text
// means Closed, anything else is Bytes. NothingYet never comes from here.
ReceivedPiece TcpConnection::ReceiveWithin(std::size_t maxBytes, int /*waitMs*/) {
  ReceivedPiece result;
  std::optional<std::string> piece = Receive(maxBytes);
  if (!piece) return result;
  result.Status = piece->empty() ? PieceStatus::Closed : PieceStatus::Bytes;
  result.Piece = std::move(*piece);
  return result;
}

std::unique_ptr<NetworkPort> MakeSocketNetwork() { return std::make_unique<SocketNetwork>(); }

std::optional<HostAndPort> ParseHostAndPort(std::string_view text, uint16_t defaultPort) {
  HostAndPort result;
  result.Port = defaultPort;
  std::string_view portText;
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Drops the brackets: "[::1]:8080" gives the host "::1" and leaves ":8080" in rest.
    result.Host = std::string(text.substr(1, close - 1));
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      portText = rest.substr(1);
      if (portText.empty()) return std::nullopt;
    }
  } else {
    std::size_t colon = text.rfind(':');
    // A bare IPv6 address has several colons and no port.
    if (colon != std::string_view::npos && text.find(':') == colon) {
      portText = text.substr(colon + 1);
      // A colon with nothing after it is an error and does not fall back to defaultPort.
      if (portText.empty()) return std::nullopt;
      text = text.substr(0, colon);
    }
    result.Host = std::string(text);
  }
  if (result.Host.empty()) return std::nullopt;
  if (!portText.empty()) {
    unsigned value = 0;
    // from_chars takes neither blanks nor a sign and stops at the first non-digit, so "80x" is
    // caught by the end check, and 70000, which parses, by the range check.
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (ec != std::errc() || end != portText.data() + portText.size() || value < 1 || value > 65535)
      return std::nullopt;
    result.Port = static_cast<uint16_t>(value);
  }
  return result;
}

std::optional<std::string> HttpReceiveOnce(NetworkPort& network, const HostAndPort& server, std::string_view request,
                                           std::size_t maxBytes, int timeoutMs) {
  std::unique_ptr<TcpConnection> connection = network.Connect(server.Host, server.Port, timeoutMs);
  if (!connection || !connection->Send(request)) return std::nullopt;
  return connection->Receive(maxBytes).value_or(std::string());
}

DownloadResult HttpDownload(NetworkPort& network, const HostAndPort& server, std::string_view request,
                            std::size_t maxReply, const TransferLimits& limits,
                            const std::function<void(std::size_t replyLength)>& progress) {
  using Clock = TransferLimits::Clock;
  using std::chrono::milliseconds;
  // The cancel flag and the deadline are looked at between waits of at most this long.
  constexpr int kSliceMs = 100;
  DownloadResult result;
  auto cancelled = [&] { return limits.Cancel != nullptr && limits.Cancel->load(std::memory_order_relaxed); };
  if (cancelled()) {
    result.Status = DownloadStatus::Cancelled;
    return result;
  }
  std::unique_ptr<TcpConnection> connection =
      network.ConnectUnlessCancelled(server.Host, server.Port, limits.ConnectTimeoutMs, limits.Cancel);
  // Asked before the null check, because a cancel also leaves connection null and would otherwise
  // be reported as ConnectFailed.
  if (cancelled()) {
    result.Status = DownloadStatus::Cancelled;
    return result;
  }
  if (!connection) return result;
  if (!connection->Send(request)) {
    result.Status = DownloadStatus::SendFailed;
    return result;
  }
  // The silence limit counts from the end of the send, then from the latest piece.
  Clock::time_point lastPiece = Clock::now();
  while (true) {
    if (cancelled()) {
      result.Status = DownloadStatus::Cancelled;
      return result;
    }
    const Clock::time_point now = Clock::now();
    if (now >= limits.Deadline) {
      result.Status = DownloadStatus::PastDeadline;
      return result;
    }
    const Clock::time_point silenceEnd = lastPiece + milliseconds(limits.SilenceMs);
    if (now >= silenceEnd) {
      result.Status = DownloadStatus::Silent;
      return result;
    }
    // Never waits past a limit: with 30 ms left to the deadline the slice is 30 ms instead of 100.
    // Both limits lie after now at this point, so the rounded-up wait is at least 1 ms and the
    // loop does not spin.
    const Clock::time_point waitEnd = std::min({now + milliseconds(kSliceMs), silenceEnd, limits.Deadline});
    const auto waitMs = std::chrono::ceil<milliseconds>(waitEnd - now).count();
    ReceivedPiece piece = connection->ReceiveWithin(4096, static_cast<int>(waitMs));
    switch (piece.Status) {
      // Continues the while loop with lastPiece unchanged, so the silence keeps adding up over the
      // slices.
      case PieceStatus::NothingYet: continue;
      // Complete means only that the peer closed; the reply's length is not compared with
      // Content-Length here.
      case PieceStatus::Closed: result.Status = DownloadStatus::Complete; return result;
      case PieceStatus::Failed: result.Status = DownloadStatus::Broken; return result;
      case PieceStatus::Bytes: break;
    }
    lastPiece = Clock::now();
    result.Received += piece.Piece.size();
    // Reply never exceeds maxReply, so the subtraction cannot wrap. With maxReply 10000 and 8192
    // bytes held, a piece of 1808 still fits and one of 1809 ends the transfer; Received counts
    // that last piece too.
    if (piece.Piece.size() > maxReply - result.Reply.size()) {
      result.Status = DownloadStatus::TooLarge;
      result.Reply.clear();
      return result;
    }
    result.Reply += piece.Piece;
    if (progress) progress(result.Reply.size());
  }
}

std::optional<std::string_view> HttpBody(std::string_view reply) {
  std::size_t end = reply.find("\r\n\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  // The result is a view into reply and lives only as long as that text. A reply that ends right
  // after its headers gives an empty body, not nothing.
  return reply.substr(end + 4);
}

int64_t HttpContentLength(std::string_view reply) {
  constexpr std::string_view kName = "Content-Length:";
  std::size_t at = reply.find(kName);
  if (at == std::string_view::npos) return 0;
  std::string_view value = reply.substr(at + kName.size());
  // Without a CR LF, find gives npos and substr keeps the whole rest, so a header cut off
  // mid-number yields the digits received so far.
  value = value.substr(0, value.find("\r\n"));
  return common::RoundHalfEven64(common::TextToNumber(value));
}

}  // namespace editor
