#pragma once

#include <string>

namespace ostrada {

/// The system's web browser, reached as `Singleton<Browser>()` on the main thread.
class Browser {
 public:
  virtual ~Browser() = default;

  /// Does not wait for the page. An address that cannot be opened is only logged.
  virtual void Open(const std::string& url) = 0;
};

}  // namespace ostrada
