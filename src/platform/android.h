#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrada {

/// The bridge to the application's Android side, reached as `Singleton<AndroidBridge>()` on the main thread.
class AndroidBridge {
 public:
  using Result = std::variant<std::monostate, int, bool, std::string>;

  virtual ~AndroidBridge() = default;

  /// Calls a static method with the current activity and then `arguments`. An unknown class or method is an error.
  virtual Result CallStatic(std::string_view class_name, std::string_view method,
                            const std::vector<std::string>& arguments) = 0;
};

}  // namespace ostrada
