#pragma once

#include <string_view>

namespace ostrada {

class QNUtils {
 public:
  /// Compares two dotted versions part by part, a missing part counting as 0: 1 when the second is newer, -1 when it is
  /// older, 0 when they are equal. A part that is not a whole number is an error.
  static int compareVersion(std::string_view version1, std::string_view version2);
};

}  // namespace ostrada
