#pragma once

#include <string>
#include <vector>

#include "platform/android.h"

namespace ostrada {

/// Stands in for the application's Android side. It answers from the package and the settings; what would leave the
/// game, such as installing a package or opening an address, it logs and remembers.
class DesktopAndroid : public AndroidBridge {
 public:
  /// A method's name, then its arguments.
  using Request = std::vector<std::string>;

  Result CallStatic(std::string_view class_name, std::string_view method,
                    const std::vector<std::string>& arguments) override;

  const std::vector<Request>& Requests() const { return requests_; }

  /// Makes every call fail, as on a device without this bridge.
  void SetFailing(bool failing) { failing_ = failing; }

 private:
  std::vector<Request> requests_;
  bool failing_ = false;
};

}  // namespace ostrada
