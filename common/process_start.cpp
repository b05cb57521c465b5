#include "common/process_start.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include "common/windows_error.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace common {

#if defined(_WIN32)

Status StartDetachedProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  // Windows keeps no defunct children: once both handles are closed nothing of the started program
  // stays with this one. No handle is inherited, no console is shared, and Ctrl+C in a console this
  // program runs in does not reach it (a process group of its own).
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::wstring command = std::filesystem::path(WindowsCommandLine(words)).wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &started))
    return Fail(program.string() + ": cannot be started: " + WindowsErrorText(::GetLastError()));
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return {};
}

#else

namespace {

// Only calls that are safe between fork() and exec() in a threaded program run in the two children:
// everything they need is made before the first fork.
[[noreturn]] void ReportAndExit(int pipe, int err) {
  ssize_t ignored = ::write(pipe, &err, sizeof err);
  (void)ignored;
  ::_exit(127);
}

}  // namespace

Status StartDetachedProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  const std::string path = program.string();
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The started program's exec() closes the pipe's writing end (close-on-exec); a failure writes
  // its errno there first. Reading to the end therefore tells success from failure.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return Fail(path + ": cannot be started: " + std::strerror(errno));
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  // No signal handler of this process may run in the children before exec().
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const pid_t intermediate = ::fork();
  if (intermediate == 0) {
    ::close(report[0]);
    ::setsid();  // its own session: not stopped or ended with the editor's terminal
    const pid_t started = ::fork();
    if (started == 0) {
      // Back to the defaults a freshly started program expects.
      struct sigaction plain {};
      plain.sa_handler = SIG_DFL;
      for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &plain, nullptr);
      sigset_t none;
      sigemptyset(&none);
      pthread_sigmask(SIG_SETMASK, &none, nullptr);
      ::execv(argv[0], argv.data());
      ReportAndExit(report[1], errno);
    }
    if (started < 0) ReportAndExit(report[1], errno);
    ::_exit(0);
  }
  const int forkError = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ::close(report[1]);
  if (intermediate < 0) {
    ::close(report[0]);
    return Fail(path + ": cannot be started: " + std::strerror(forkError));
  }
  int status = 0;
  while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof err)) return Fail(path + ": cannot be started: " + std::strerror(err));
  return {};
}

#endif

std::string WindowsCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) {
      line += word;
      continue;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (char c : word) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
      backslashes = 0;
      line += c;
    }
    line.append(backslashes * 2, '\\');
    line += '"';
  }
  return line;
}

}  // namespace common
