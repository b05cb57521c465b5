#pragma once
// Closing a program's main window when the process is asked to end (SIGTERM, SIGINT, SIGHUP: the
// desktop session ending, Ctrl+C in a terminal), as if the user had closed it, so the closing
// sequence runs and the settings are written. The signal handler only writes one byte to a socket
// that the event loop watches; everything else happens on the window's thread.

#include <QWidget>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>
#endif

namespace common {

#ifdef Q_OS_UNIX
namespace end_signals_detail {
inline int sockets[2] = {-1, -1};
inline void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(sockets[0], &byte, 1);
}
}  // namespace end_signals_detail
#endif

// Call once, with the main window, before the event loop starts. Does nothing where the platform has
// no such signals.
inline void CloseOnEndSignals(QWidget& window) {
#ifdef Q_OS_UNIX
  using namespace end_signals_detail;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) return;
  auto* notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte = 0;
    [[maybe_unused]] ssize_t read = ::read(sockets[1], &byte, 1);
    window.close();
  });
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
#else
  (void)window;
#endif
}

}  // namespace common
