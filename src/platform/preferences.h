#pragma once

#include <string>

namespace ostrada {

/// The player's preferences: small values by key, kept in the persistent data folder. They are written by `Save` and
/// when the application ends. A key that is missing, or holds another kind of value, reads as the fallback. Main
/// thread.
struct PlayerPrefs {
  /// The preferences are a few small values: a longer file is a damaged one.
  static constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace ostrada
