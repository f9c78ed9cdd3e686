#pragma once

#include <string>
#include <vector>

#include "platform/browser.h"

namespace ostrada {

/// Hands web addresses to a program of the desktop. They come from outside, so no shell ever sees one, and anything but
/// http and https, which could name a local file or an option, is refused.
class DesktopBrowser : public Browser {
 public:
  /// `program` is looked for on the PATH. Without one, addresses are only logged.
  explicit DesktopBrowser(std::string program) : program_(std::move(program)) {}

  void Open(const std::string& url) override;

 private:
  void Launch(std::string url);

  std::string program_;
  std::vector<int> launched_;  ///< The processes that have not been seen to end.
};

}  // namespace ostrada
