#include "platform/settings.h"

#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/singleton.h"

namespace ostrada {

Settings::Settings(const std::string& overrides_file) : table_(Read(Files::ProgramFolder() + "/settings.json")) {
  if (overrides_file.empty()) return;
  for (auto& [name, value] : Read(overrides_file)) {
    const auto known = table_.find(name);
    if (known == table_.end()) throw Error("{}: there is no setting \"{}\"", overrides_file, name);
    if (known->second.index() != value.index()) {
      throw Error("{}: \"{}\" must be {}", overrides_file, name,
                  std::holds_alternative<bool>(value) ? "a text" : "true or false");
    }
    known->second = std::move(value);
  }
}

Settings::Table Settings::Read(const std::string& file) {
  Table table;
  const auto add = [&](const auto& self, const std::string& prefix, const Json& group) -> void {
    for (const auto& member : group.items()) {
      const std::string name = prefix + member.key();
      const Json& value = member.value();
      if (value.is_object()) {
        self(self, name + ".", value);
      } else if (value.is_string() || value.is_boolean()) {
        table[name] = value.is_string() ? Setting(value.get<std::string>()) : Setting(value.get<bool>());
      } else {
        throw Error("{}: \"{}\" must be a text, true or false", file, name);
      }
    }
  };
  const Json json = ParseJson(Files::ReadText(file), file);
  if (!json.is_object()) throw Error("{} must hold a JSON object", file);
  add(add, "", json);
  return table;
}

Settings& Settings::Current() { return Singleton<Settings>(); }

template <class T>
T& Settings::Find(std::string_view name) {
  const auto found = table_.find(name);
  if (found == table_.end() || !std::holds_alternative<T>(found->second))
    throw Error("there is no setting \"{}\"", name);
  return std::get<T>(found->second);
}

const std::string& Settings::Text(std::string_view name) const {
  return const_cast<Settings*>(this)->Find<std::string>(name);
}
bool Settings::Flag(std::string_view name) const { return const_cast<Settings*>(this)->Find<bool>(name); }
void Settings::SetText(std::string_view name, std::string text) { Find<std::string>(name) = std::move(text); }
void Settings::SetFlag(std::string_view name, bool flag) { Find<bool>(name) = flag; }

}  // namespace ostrada
