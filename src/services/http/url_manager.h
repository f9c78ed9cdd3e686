#pragma once

#include <memory>
#include <string>

namespace ostrada {

/// Holds the game server's base address: scheme and host, without a closing slash. It is empty until the version server
/// has been asked. Main thread.
class URLManager {
 public:
  static std::shared_ptr<URLManager> Instance();

  const std::string& URL() const { return url_; }
  void SetURL(std::string url) { url_ = std::move(url); }

 private:
  std::string url_;
};

}  // namespace ostrada
