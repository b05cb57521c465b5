#include "editor/features/http_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fcntl.h>

#include "common/number_text.h"

namespace editor {
namespace {

// Waits until fd is ready for events; false on time-out or error.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  while (true) {
    int r = ::poll(&p, 1, timeoutMs);
    if (r > 0) return true;
    if (r == 0) return false;
    if (errno != EINTR) return false;
  }
}

class SocketConnection final : public TcpConnection {
 public:
  SocketConnection(int fd, int timeoutMs) : fd_(fd), timeoutMs_(timeoutMs) {}
  ~SocketConnection() override { ::close(fd_); }
  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;

  bool Send(std::string_view bytes) override {
    while (!bytes.empty()) {
      if (!WaitFor(fd_, POLLOUT, timeoutMs_)) return false;
      ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  std::optional<std::string> Receive(std::size_t maxBytes) override {
    std::string buffer(maxBytes, '\0');
    while (true) {
      if (!WaitFor(fd_, POLLIN, timeoutMs_)) return std::nullopt;
      ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return std::nullopt;
      }
      buffer.resize(static_cast<std::size_t>(n));
      return buffer;
    }
  }

 private:
  int fd_;
  int timeoutMs_;
};

// A non-blocking socket connected to one address within timeoutMs, or -1.
int ConnectTo(const addrinfo& address, int timeoutMs) {
  int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return -1;
  int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    ::close(fd);
    return -1;
  }
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  if (errno != EINPROGRESS || !WaitFor(fd, POLLOUT, timeoutMs)) {
    ::close(fd);
    return -1;
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class SocketNetwork final : public NetworkPort {
 public:
  std::unique_ptr<TcpConnection> Connect(const std::string& host, uint16_t port, int timeoutMs) override {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return nullptr;
    int fd = -1;
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) fd = ConnectTo(*a, timeoutMs);
    ::freeaddrinfo(found);
    if (fd < 0) return nullptr;
    return std::make_unique<SocketConnection>(fd, timeoutMs);
  }
};

}  // namespace

std::unique_ptr<NetworkPort> MakeSocketNetwork() { return std::make_unique<SocketNetwork>(); }

std::optional<HostAndPort> ParseHostAndPort(std::string_view text, uint16_t defaultPort) {
  HostAndPort result;
  result.Port = defaultPort;
  std::string_view portText;
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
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
      if (portText.empty()) return std::nullopt;
      text = text.substr(0, colon);
    }
    result.Host = std::string(text);
  }
  if (result.Host.empty()) return std::nullopt;
  if (!portText.empty()) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (ec != std::errc() || end != portText.data() + portText.size() || value < 1 || value > 65535)
      return std::nullopt;
    result.Port = static_cast<uint16_t>(value);
  }
  return result;
}

std::optional<std::string> HttpReceiveOnce(NetworkPort& network, const HostAndPort& server,
                                           std::string_view request, std::size_t maxBytes, int timeoutMs) {
  std::unique_ptr<TcpConnection> connection = network.Connect(server.Host, server.Port, timeoutMs);
  if (!connection || !connection->Send(request)) return std::nullopt;
  return connection->Receive(maxBytes).value_or(std::string());
}

DownloadResult HttpDownload(NetworkPort& network, const HostAndPort& server, std::string_view request,
                            std::size_t maxReply, int timeoutMs,
                            const std::function<void(std::size_t replyLength)>& progress) {
  DownloadResult result;
  std::unique_ptr<TcpConnection> connection = network.Connect(server.Host, server.Port, timeoutMs);
  if (!connection) return result;
  result.Status = DownloadStatus::Complete;
  if (!connection->Send(request)) return result;
  while (true) {
    std::optional<std::string> piece = connection->Receive(4096);
    if (!piece || piece->empty()) break;
    if (piece->size() > maxReply - result.Reply.size()) {
      result.Status = DownloadStatus::TooLarge;
      result.Reply.clear();
      break;
    }
    result.Reply += *piece;
    if (progress) progress(result.Reply.size());
  }
  return result;
}

std::optional<std::string_view> HttpBody(std::string_view reply) {
  std::size_t end = reply.find("\r\n\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  return reply.substr(end + 4);
}

int64_t HttpContentLength(std::string_view reply) {
  constexpr std::string_view kName = "Content-Length:";
  std::size_t at = reply.find(kName);
  if (at == std::string_view::npos) return 0;
  std::string_view value = reply.substr(at + kName.size());
  value = value.substr(0, value.find("\r\n"));
  return common::RoundHalfEven64(common::TextToNumber(value));
}

}  // namespace editor
