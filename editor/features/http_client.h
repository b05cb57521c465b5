#pragma once
// Our own small HTTP/1.0 client for the online update: a TCP connection behind a tiny interface
// (POSIX sockets or Winsock here; a test supplies its own), plus the few reply helpers the
// update needs. Nothing here follows redirects, keeps connections or speaks TLS.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

enum class PieceStatus {
  Bytes,       // Piece holds what arrived
  Closed,      // the peer has closed the connection
  Failed,      // the connection broke or timed out
  NothingYet,  // nothing arrived within the wait; the connection is still open
};

struct ReceivedPiece {
  PieceStatus Status = PieceStatus::Failed;
  std::string Piece;
};

class TcpConnection {
 public:
  virtual ~TcpConnection() = default;
  // Sends all bytes; false when the connection fails or times out.
  virtual bool Send(std::string_view bytes) = 0;
  // Receives at most maxBytes: the bytes, an empty text when the peer has closed, nothing on a
  // failure or time-out.
  virtual std::optional<std::string> Receive(std::size_t maxBytes) = 0;
  // Receives at most maxBytes, waiting at most waitMs (0: only what has arrived already). The
  // default suits connections that answer at once: it is Receive.
  virtual ReceivedPiece ReceiveWithin(std::size_t maxBytes, int waitMs);
};

class NetworkPort {
 public:
  virtual ~NetworkPort() = default;
  // A connection to host:port; nothing when the host is unknown, refuses or does not answer within
  // timeoutMs. Every later send and receive waits at most timeoutMs as well.
  virtual std::unique_ptr<TcpConnection> Connect(const std::string& host, uint16_t port, int timeoutMs) = 0;
  // Connect that gives up as soon as *cancel is set (looked at every 100 ms at least; cancel may be
  // null). The default cannot be cut short: it is Connect.
  virtual std::unique_ptr<TcpConnection> ConnectUnlessCancelled(const std::string& host, uint16_t port, int timeoutMs,
                                                                const std::atomic<bool>* /*cancel*/) {
    return Connect(host, port, timeoutMs);
  }
};

// TCP over the system's sockets, POSIX or Winsock (IPv4 and IPv6).
std::unique_ptr<NetworkPort> MakeSocketNetwork();

struct HostAndPort {
  std::string Host;
  uint16_t Port = 80;
};

// "host", "host:port" or "[v6-address]:port"; nothing when the port is not a number from 1 to 65535
// or the host is empty.
std::optional<HostAndPort> ParseHostAndPort(std::string_view text, uint16_t defaultPort = 80);

// Connects, sends request, receives once (at most maxBytes) and closes. Nothing when the connection
// cannot be made or the request not sent; a failed receive gives an empty reply.
std::optional<std::string> HttpReceiveOnce(NetworkPort& network, const HostAndPort& server, std::string_view request,
                                           std::size_t maxBytes, int timeoutMs);

enum class DownloadStatus {
  ConnectFailed,  // no connection could be made
  SendFailed,     // connected, but the request could not be sent
  Complete,       // the server closed the connection after its reply
  Broken,         // the connection failed during the reply
  Silent,         // nothing arrived for the silence limit
  PastDeadline,   // the whole transfer took longer than its deadline
  Cancelled,      // the cancel flag was set
  TooLarge,       // the reply grew beyond maxReply
};

struct DownloadResult {
  DownloadStatus Status = DownloadStatus::ConnectFailed;
  std::string Reply;         // headers and body as received (empty after TooLarge)
  std::size_t Received = 0;  // bytes received in all
};

// What bounds one download besides its size.
struct TransferLimits {
  using Clock = std::chrono::steady_clock;
  int ConnectTimeoutMs = 60000;                           // connecting and sending the request
  int SilenceMs = 60000;                                  // the longest wait for the next piece
  Clock::time_point Deadline = Clock::time_point::max();  // the end of the whole transfer
  const std::atomic<bool>* Cancel = nullptr;              // set from another thread to stop
};

// Connects, sends request, then receives in pieces of at most 4096 bytes until the server closes the
// connection, calling progress with the reply's length after each piece. The transfer stops early,
// with its status saying why, when a receive fails, nothing arrives for limits.SilenceMs, the
// deadline passes, the cancel flag is set (looked at every 100 ms at least, while connecting too) or
// the reply grows
// beyond maxReply.
DownloadResult HttpDownload(NetworkPort& network, const HostAndPort& server, std::string_view request,
                            std::size_t maxReply, const TransferLimits& limits,
                            const std::function<void(std::size_t replyLength)>& progress);

// The part of a reply after its first CR LF CR LF; nothing when the reply has no header end.
std::optional<std::string_view> HttpBody(std::string_view reply);

// The number after the exact text "Content-Length:" up to the next CR LF (blanks skipped), rounded;
// 0 when the text is missing or no number follows.
int64_t HttpContentLength(std::string_view reply);

}  // namespace editor
