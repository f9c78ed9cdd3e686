/*
 * Starts a shell command with its output on a pipe and lets a test follow, signal and end it.
 * ReadMore is the one place that moves bytes from the pipe into run_.output, so what HasEnded
 * takes in is still there for AwaitLine and Finish. Wait collects the exit status once, and ended_
 * answers the calls after that.
 */
#include "support/program.h"

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/files.h"

extern char** environ;

namespace ostrada {

RunningProgram::RunningProgram(const std::string& command) {
  std::array<int, 2> pipe_ends;
  // O_CLOEXEC keeps the pipe's own descriptors out of the command; the copies that dup2 makes on
  // standard output and error do not carry the flag and stay open.
  if (pipe2(pipe_ends.data(), O_CLOEXEC) != 0) throw Error("cannot make a pipe for {}", command);
  output_ = pipe_ends[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  const std::string script = fmt::format("PATH='{}':$PATH; {}", Files::ProgramFolder(), command);
  const char* arguments[] = {"sh", "-c", script.c_str(), nullptr};
  const int failure =
      posix_spawn(&process_, "/bin/sh", &actions, nullptr, const_cast<char* const*>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a writing end, read would never report the end of the output.
  close(pipe_ends[1]);
  if (failure != 0) {
    close(output_);
    throw Error("cannot run {}", command);
  }
}

RunningProgram::~RunningProgram() {
  if (!HasEnded()) {
    // The kill alone would leave a zombie; Finish then collects the process.
    kill(process_, SIGKILL);
    Finish();
  }
  close(output_);
}

bool RunningProgram::ReadMore() {
  std::array<char, 4096> buffer;
  ssize_t count;
  do {
    count = read(output_, buffer.data(), buffer.size());
  } while (count < 0 && errno == EINTR);
  if (count <= 0) return false;
  run_.output.append(buffer.data(), count);
  return true;
}

bool RunningProgram::AwaitLine(std::string_view text) {
  while (true) {
    // unread_ moves past each line looked at, so the next call starts after the match: in
    // "a\nready\nb", waiting for "ready" leaves it at 8. A last line without a newline is not
    // matched.
    for (std::size_t end; (end = run_.output.find('\n', unread_)) != std::string::npos; unread_ = end + 1) {
      if (std::string_view(run_.output).substr(unread_, end - unread_).find(text) != std::string_view::npos) {
        unread_ = end + 1;
        return true;
      }
    }
    if (!ReadMore()) return false;
  }
}

void RunningProgram::Signal(int signal) const { kill(process_, signal); }

bool RunningProgram::IsPending(int signal) const {
  const std::string path = fmt::format("/proc/{}/status", process_);
  if (!Files::IsFile(path)) return false;  // it has ended
  const std::string status = Files::ReadText(path);
  // SigPnd holds the signals pending for the thread and ShdPnd those for the whole process, where
  // kill puts them. The newline ties the name to the start of a line.
  for (const std::string_view field : {"\nSigPnd:", "\nShdPnd:"}) {
    const std::size_t at = status.find(field);
    if (at == std::string::npos) continue;
    // Signal n is bit n - 1 of a hexadecimal mask: a pending SIGTERM, 15, shows as 4000.
    const unsigned long long mask = std::stoull(status.substr(at + field.size()), nullptr, 16);
    if (mask & (1ULL << (signal - 1))) return true;
  }
  return false;
}

bool RunningProgram::HasEnded() {
  // Takes in what has come, so that a full pipe does not hold the program up.
  for (pollfd ready = {.fd = output_, .events = POLLIN}; poll(&ready, 1, 0) > 0 && ReadMore();) {
  }
  return Wait(WNOHANG);
}

ProgramRun RunningProgram::Finish() {
  // Reading comes before waiting, because a program blocked on a full pipe would never end. The
  // output ends when the last process that holds the writing end, children of the shell included,
  // has closed it.
  while (ReadMore()) {
  }
  Wait(0);
  return run_;
}

bool RunningProgram::Wait(int options) {
  if (ended_) return true;
  int ending = 0;
  pid_t waited;
  do {
    waited = waitpid(process_, &ending, options);
  } while (waited < 0 && errno == EINTR);
  // Under WNOHANG, waitpid returns 0 while the process runs, which counts as not ended.
  if (waited != process_) return false;
  ended_ = true;
  run_.ended = std::chrono::steady_clock::now();
  // After a signal WIFEXITED is false, and status keeps its initial -1.
  if (WIFEXITED(ending)) run_.status = WEXITSTATUS(ending);
  return true;
}

ProgramRun RunProgram(const std::string& command) { return RunningProgram(command).Finish(); }

}  // namespace ostrada
