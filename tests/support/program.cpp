#include "support/program.h"

#include <cstdio>

#include <sys/wait.h>

#include "platform/error.h"
#include "platform/files.h"

namespace ostrada {

ProgramRun RunProgram(const std::string& command) {
  std::FILE* pipe = popen(fmt::format("PATH='{}':$PATH; exec 2>&1; {}", Files::ProgramFolder(), command).c_str(), "r");
  if (!pipe) throw Error("cannot run {}", command);
  ProgramRun run;
  for (int c; (c = std::fgetc(pipe)) != EOF;) run.output.push_back(static_cast<char>(c));
  const int ending = pclose(pipe);
  if (WIFEXITED(ending)) run.status = WEXITSTATUS(ending);
  return run;
}

}  // namespace ostrada
