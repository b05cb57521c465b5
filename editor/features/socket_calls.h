#pragma once
// The few socket calls the HTTP client and its test server make, the same on POSIX and on Windows
// (Winsock): a socket handle, closing it, switching it to non-blocking use, waiting until it is ready
// and the error of the last call.

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace editor::sockets {

#if defined(_WIN32)
using Handle = SOCKET;
inline constexpr Handle kNone = INVALID_SOCKET;
// Winsock does not raise SIGPIPE; there is no flag to give.
inline constexpr int kSendFlags = 0;

// Winsock is started once for the process, before the first socket is made (it stays started).
inline bool Start() {
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}
inline void Close(Handle socket) { ::closesocket(socket); }
inline int LastError() { return ::WSAGetLastError(); }
inline bool WouldBlock(int error) { return error == WSAEWOULDBLOCK || error == WSAEINTR; }
// connect() on a non-blocking socket reports the connection under way so.
inline bool ConnectUnderWay(int error) { return error == WSAEWOULDBLOCK; }
inline bool SetNonBlocking(Handle socket) {
  u_long on = 1;
  return ::ioctlsocket(socket, FIONBIO, &on) == 0;
}
inline Handle Make(int family, int type, int protocol) {
  // Not inherited by processes the program starts.
  return ::WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}
inline Handle Accept(Handle listener) { return ::accept(listener, nullptr, nullptr); }
inline void ShutdownSending(Handle socket) { ::shutdown(socket, SD_SEND); }
#else
using Handle = int;
inline constexpr Handle kNone = -1;
inline constexpr int kSendFlags = MSG_NOSIGNAL;

inline bool Start() { return true; }
inline void Close(Handle socket) { ::close(socket); }
inline int LastError() { return errno; }
inline bool WouldBlock(int error) { return error == EINTR || error == EAGAIN || error == EWOULDBLOCK; }
inline bool ConnectUnderWay(int error) { return error == EINPROGRESS; }
inline bool SetNonBlocking(Handle socket) {
  const int flags = ::fcntl(socket, F_GETFL, 0);
  return flags >= 0 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}
inline Handle Make(int family, int type, int protocol) { return ::socket(family, type | SOCK_CLOEXEC, protocol); }
inline Handle Accept(Handle listener) { return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC); }
inline void ShutdownSending(Handle socket) { ::shutdown(socket, SHUT_WR); }
#endif

enum class Readiness { Ready, TimedOut, Failed };

// Waits until socket can be read (forWriting false) or written, or timeoutMs have passed. On Windows
// a failed connect shows in the exception set, not the writable one: it counts as ready, and the
// socket's SO_ERROR then tells the failure.
inline Readiness Await(Handle socket, bool forWriting, int timeoutMs) {
#if defined(_WIN32)
  fd_set readable, writable, failed;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(socket, forWriting ? &writable : &readable);
  FD_SET(socket, &failed);
  timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  const int r = ::select(0, &readable, &writable, &failed, timeoutMs < 0 ? nullptr : &wait);
  if (r > 0) return Readiness::Ready;
  return r == 0 ? Readiness::TimedOut : Readiness::Failed;
#else
  pollfd p{socket, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
  while (true) {
    const int r = ::poll(&p, 1, timeoutMs);
    if (r > 0) return Readiness::Ready;
    if (r == 0) return Readiness::TimedOut;
    if (errno != EINTR) return Readiness::Failed;
  }
#endif
}

}  // namespace editor::sockets
