/*
 * Holds the settings in one flat table, from dotted names to a text, a flag or a whole number. The
 * constructor reads the defaults from the program's folder and lays an optional file of overrides
 * over them, which may only replace settings that exist, each by a value of its own kind. Read
 * flattens the nested JSON, and the typed getters and setters go through Find, which throws for an
 * unknown name or another kind.
 */
#include "platform/settings.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

/// The group whose whole numbers bound what outside input may take: none of them is below 0, whoever set it.
constexpr std::string_view kLimits = "limits.";

/// `source` names where the number comes from.
void CheckLimit(std::string_view source, std::string_view name, std::int64_t number) {
  if (name.starts_with(kLimits) && number < 0) {
    throw Error("{}\"{}\" must be a whole number of 0 or more", source, name);
  }
}

/// What an override must be to take the place of `setting`.
std::string_view KindOf(const auto& setting) {
  // The order must match that of the variant's alternatives, whose index picks the words.
  constexpr std::string_view kKinds[] = {"a text", "true or false", "a whole number"};
  return kKinds[setting.index()];
}

}  // namespace

Settings::Settings(const std::string& overrides_file) : table_(Read(Files::ProgramFolder() + "/settings.json")) {
  if (overrides_file.empty()) return;
  // Read reports groups apart, because an object leaves no entry of its own in the table.
  std::vector<std::string> groups;
  Table overrides = Read(overrides_file, &groups);
  // A group where the defaults have a setting would otherwise, when empty, be taken without a word.
  for (const std::string& group : groups) {
    if (const auto known = table_.find(group); known != table_.end()) {
      throw Error("{}: \"{}\" must be {}", overrides_file, group, KindOf(known->second));
    }
  }
  // An error in this loop ends the constructor, so a table with half of the overrides is never
  // used.
  for (auto& [name, value] : overrides) {
    const auto known = table_.find(name);
    if (known == table_.end()) throw Error("{}: there is no setting \"{}\"", overrides_file, name);
    if (known->second.index() != value.index()) {
      throw Error("{}: \"{}\" must be {}", overrides_file, name, KindOf(known->second));
    }
    known->second = std::move(value);
  }
}

Settings::Table Settings::Read(const std::string& file, std::vector<std::string>* groups) {
  // The JSON library holds whole numbers of 0 or more as unsigned. Without this bound,
  // 9223372036854775808 would turn negative when read as std::int64_t; it is refused instead, as
  // fractions are.
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  Table table;
  // The lambda gets itself as its first argument, as it cannot name itself. {"a": {"b": {"c": 1}}}
  // gives the entry "a.b.c" and the groups "a" and "a.b".
  const auto add = [&](const auto& self, const std::string& prefix, const Json& group) -> void {
    for (const auto& member : group.items()) {
      const std::string name = prefix + member.key();
      const Json& value = member.value();
      if (value.is_object()) {
        if (groups) groups->push_back(name);
        self(self, name + ".", value);
      } else if (value.is_string()) {
        table[name] = value.get<std::string>();
      } else if (value.is_boolean()) {
        table[name] = value.get<bool>();
      } else if (value.is_number_integer() && (!value.is_number_unsigned() || value.get<std::uint64_t>() <= kLargest)) {
        CheckLimit(file + ": ", name, value.get<std::int64_t>());
        table[name] = value.get<std::int64_t>();
      } else {
        throw Error("{}: \"{}\" must be a text, true or false, or a whole number", file, name);
      }
    }
  };
  const Json json = ParseJson(AsText(Files::Read(file, Settings::kLargestFile)), file);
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
  // The cast lets the const getters share Find with the setters; nothing is written through it
  // here.
  return const_cast<Settings*>(this)->Find<std::string>(name);
}
bool Settings::Flag(std::string_view name) const { return const_cast<Settings*>(this)->Find<bool>(name); }
std::int64_t Settings::Number(std::string_view name) const {
  return const_cast<Settings*>(this)->Find<std::int64_t>(name);
}
// Names under "limits." hold no negative number, as Read and SetNumber both check, so for them the
// cast cannot make a huge size out of one.
std::size_t Settings::Limit(std::string_view name) const { return static_cast<std::size_t>(Number(name)); }
void Settings::SetText(std::string_view name, std::string text) { Find<std::string>(name) = std::move(text); }
void Settings::SetFlag(std::string_view name, bool flag) { Find<bool>(name) = flag; }
void Settings::SetNumber(std::string_view name, std::int64_t number) {
  // Checked before the assignment, so a refused number leaves the old one in place.
  CheckLimit("", name, number);
  Find<std::int64_t>(name) = number;
}

}  // namespace ostrada
