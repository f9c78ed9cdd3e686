#include "services/qn_utils.h"

#include <algorithm>

#include "platform/text.h"

namespace ostrada {

int QNUtils::compareVersion(std::string_view version1, std::string_view version2) {
  const auto parts1 = Split(version1, '.');
  const auto parts2 = Split(version2, '.');
  for (std::size_t i = 0; i < std::max(parts1.size(), parts2.size()); ++i) {
    const int a = i < parts1.size() ? ParseInt(parts1[i]) : 0;
    const int b = i < parts2.size() ? ParseInt(parts2[i]) : 0;
    if (a != b) return a < b ? 1 : -1;
  }
  return 0;
}

}  // namespace ostrada
