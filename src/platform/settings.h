#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrada {

/// Addresses, identifiers, passwords, keys and limits, by dotted name: "servers.version". Never log one. They are
/// settled before the game starts; from then on any thread may read them. Each is a text, a flag or a whole number.
class Settings {
 public:
  /// Settings are a few pages of text: a longer file is a mistake, refused before it is read.
  static constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

  /// Reads the defaults, which lie beside the program, and then the overrides, when a file is named. An override that
  /// the defaults do not know, or of another kind than its default, is an error, and so is a limit below 0 in either.
  explicit Settings(const std::string& overrides_file);

  /// The running application's.
  static Settings& Current();

  const std::string& Text(std::string_view name) const;
  bool Flag(std::string_view name) const;
  std::int64_t Number(std::string_view name) const;
  /// A whole number that bounds something, such as "limits.textReply"; never below 0.
  std::size_t Limit(std::string_view name) const;

  /// For the host and for tests, before the game starts. A limit below 0 is an error here too.
  void SetText(std::string_view name, std::string text);
  void SetFlag(std::string_view name, bool flag);
  void SetNumber(std::string_view name, std::int64_t number);

 private:
  using Setting = std::variant<std::string, bool, std::int64_t>;
  using Table = std::map<std::string, Setting, std::less<>>;

  /// Adds the names of the groups that it meets to `groups`, when given.
  static Table Read(const std::string& file, std::vector<std::string>* groups = nullptr);
  template <class T>
  T& Find(std::string_view name);

  Table table_;
};

}  // namespace ostrada
