#include <QApplication>
#include <string>
#include <system_error>
#include <vector>

#include "common/program_folder.h"
#include "viewer/shell/qt/viewer_window.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(signalSockets[0], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C in a terminal) close the window as the user
// would, so the settings are written; the handler only writes to a socket the event loop watches.
void CloseOnEndSignals(QWidget& window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) return;
  auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte = 0;
    [[maybe_unused]] ssize_t read = ::read(signalSockets[1], &byte, 1);
    window.close();
  });
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cubestead"));
  std::filesystem::path folder = common::ChooseProgramFolder(
      std::filesystem::path(QApplication::applicationDirPath().toStdString()), "cubestead");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::current_path(folder, ec);
  // The scene path is everything after the program name; Qt has taken its own options out.
  const QStringList qtArguments = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < qtArguments.size(); ++i) arguments.push_back(qtArguments[i].toStdString());
  viewer::ViewerWindow window(folder, arguments);
#ifdef Q_OS_UNIX
  CloseOnEndSignals(window);
#endif
  window.show();
  return QApplication::exec();
}
