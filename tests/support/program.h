#pragma once

#include <string>

namespace ostrada {

struct ProgramRun {
  int status = -1;  ///< -1 when a signal has ended it.
  std::string output;
};

/// Runs a shell command with the built programs on its path, and waits for it.
ProgramRun RunProgram(const std::string& command);

}  // namespace ostrada
