/*
 * Starts a child process, waits for it to end and then reads back what it printed. Output goes
 * through a log file in the scratch folder, so a child that prints a lot cannot block on a full
 * pipe while the parent waits. Each run empties and reuses the same log, so runs sharing a folder
 * must follow one another.
 */
#pragma once
// Test helper: runs a program with an argument list (no shell) and collects its exit code and output.

#if defined(_WIN32)
#include <windows.h>

#include "common/process_start.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; passing it on gives the child the caller's
// environment.
extern char** environ;
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cli {

struct ProgramRun {
  int ExitCode = -1;   // -1 when it could not be started or did not exit normally
  std::string Output;  // standard output and standard error together
};

#if defined(_WIN32)
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& scratchFolder) {
  const std::filesystem::path log = scratchFolder / "program-output.txt";
  // TRUE makes the log handle inheritable; the child gets it only because CreateProcessW is also
  // told to inherit handles.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE output = ::CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  ProgramRun run;
  if (output == INVALID_HANDLE_VALUE) return run;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // Windows takes one command line instead of a list, with the program as its first word.
  // CreateProcessW may write into this buffer, so it has to be a modifiable string.
  std::wstring command = std::filesystem::path(common::WindowsCommandLine(words)).wstring();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION child{};
  const std::wstring executable = std::filesystem::path(program).wstring();
  if (::CreateProcessW(executable.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &child)) {
    ::WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(child.hProcess, &code)) run.ExitCode = static_cast<int>(code);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
  }
  ::CloseHandle(output);
  std::ifstream in(log, std::ios::binary);
  run.Output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The program's standard output and error are in text mode: each line ends in CR LF there.
  for (std::size_t at = 0; (at = run.Output.find("\r\n", at)) != std::string::npos;) run.Output.erase(at, 1);
  return run;
}
#else
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& scratchFolder) {
  const std::filesystem::path log = scratchFolder / "program-output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in the order added: standard error must be copied from descriptor 1 after that
  // points to the log. Sharing one file offset keeps the two streams from overwriting each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> all{program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers are taken once the list is complete, since a growing vector would move its
  // strings.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ProgramRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // A child ended by a signal keeps -1, which no normal exit can give, as WEXITSTATUS yields 0
    // to 255.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(log, std::ios::binary);
  run.Output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}
#endif

}  // namespace cli
