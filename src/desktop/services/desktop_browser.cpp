/*
 * Checks an address, logs it and, if a program was given, starts that program as a child process
 * without waiting for it.
 */
#include "desktop/services/desktop_browser.h"

#include <cstring>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/http.h"
#include "platform/log.h"

namespace ostrada {

void DesktopBrowser::Open(const std::string& url) {
  if (!Http::IsAddress(url)) return Log::Warning("\"{}\" is no web address, and is not opened", Log::Outside(url));
  Log::Info("the browser opens {}", Log::Outside(url));
  if (!program_.empty()) Launch(url);
}

void DesktopBrowser::Launch(std::string url) {
  // `waitpid` gives 0 only while a child still runs. Ended children are collected here, at the
  // next launch, and leave the list.
  std::erase_if(launched_, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; });
  char* const arguments[] = {program_.data(), url.data(), nullptr};
  pid_t process = 0;
  const int failure = posix_spawnp(&process, program_.c_str(), nullptr, nullptr, arguments, environ);
  if (failure != 0) return Log::Warning("cannot run {}: {}", program_, std::strerror(failure));
  launched_.push_back(process);
}

}  // namespace ostrada
