#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ostrada {

struct ProgramRun {
  int status = -1;  ///< -1 when a signal has ended it.
  std::string output;
  std::chrono::steady_clock::time_point ended;  ///< When the test saw it end.
};

/// How soon a run must end once it is told to quit, by a signal or by its script: a quit never waits on the network,
/// on a parse or on a flood. Far below the time that a wait in the tests gives up after.
constexpr std::chrono::seconds kQuitWithin{2};

/// A shell command, with the built programs on its path, that runs while the test reads its output. Standard error
/// joins standard output. A command that is still running when this ends is killed.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& command);
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  /// Reads the output up to the end of a line that holds `text`. False when the output ends first.
  bool AwaitLine(std::string_view text);

  /// Sends `signal` to the shell, which is the program itself when the command ends in `exec program`.
  void Signal(int signal) const;
  /// Whether a signal that was sent is still waiting to be delivered: two that are sent while the first waits make one.
  bool IsPending(int signal) const;

  /// Whether it has ended, without waiting. Takes in the output that has come meanwhile.
  bool HasEnded();

  /// Reads the rest of the output and waits for the end.
  ProgramRun Finish();

 private:
  /// Appends what the next read brings; false at the end of the output.
  bool ReadMore();
  /// Collects the exit status once the shell has ended; `options` are those of waitpid.
  bool Wait(int options);

  int process_ = -1;
  int output_ = -1;         ///< The reading end of the pipe.
  std::size_t unread_ = 0;  ///< Where the first line that `AwaitLine` has not looked at begins.
  ProgramRun run_;
  bool ended_ = false;
};

/// Runs a shell command with the built programs on its path, and waits for it.
ProgramRun RunProgram(const std::string& command);

}  // namespace ostrada
