#include "platform/render/shader_values.h"

#include <map>

namespace ostrada {

PropertyId::PropertyId(std::string_view name) {
  // Of the process rather than of the application, because constants and assets that outlive it hold these numbers.
  static std::map<std::string, std::size_t, std::less<>> numbers;
  const auto known = numbers.find(name);
  number_ = (known != numbers.end() ? known : numbers.emplace(name, numbers.size()).first)->second;
}

void ShaderValues::Set(PropertyId id, Entry value) {
  for (auto& [entry_id, entry] : entries_) {
    if (entry_id != id) continue;
    entry = std::move(value);
    return;
  }
  entries_.emplace_back(id, std::move(value));
}

}  // namespace ostrada
