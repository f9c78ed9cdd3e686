/*
 * Keeps small values by key in a JSON object in memory, backed by a file in the persistent data
 * folder. The Store reads the file as it is made, gives values out through Get and takes changes
 * through Change, which marks it for the next Save. Keys and text values pass through Encode on
 * their way in, so that any bytes survive JSON. The typed getters check the kind of what they find
 * and give the fallback for any other.
 */
#include "platform/preferences.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/json.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

/// Scripts' strings are any bytes, but JSON holds only UTF-8: other text is stored as Base64 behind this mark.
constexpr std::string_view kEncodedMark = "base64:";

std::string Encode(const std::string& text) {
  const auto dump = [&](Json::error_handler_t handler) { return Json(text).dump(-1, ' ', false, handler); };
  // The two handlers differ only on invalid UTF-8: one drops the bad bytes and the other puts a
  // replacement character in their place. Equal dumps therefore mean that the text is valid.
  const bool is_utf8 = dump(Json::error_handler_t::ignore) == dump(Json::error_handler_t::replace);
  // Valid text that happens to start with the mark is encoded too, or Decode would take it for
  // Base64. "base64:x" is stored as the mark and then the Base64 of all eight characters.
  return is_utf8 && !text.starts_with(kEncodedMark) ? text : std::string(kEncodedMark) + ToBase64(AsBytes(text));
}

std::string Decode(const std::string& stored) {
  return stored.starts_with(kEncodedMark) ? std::string(AsText(FromBase64(stored.substr(kEncodedMark.size()))))
                                          : stored;
}

class Store {
 public:
  Store() {
    // Without a file the store is empty and unchanged, so a run that sets nothing writes no file.
    if (!Files::IsFile(path_)) return;
    // A file that the system refused the memory to read is no fault of the file, which stays as it is.
    TryStep(
        [&] {
          values_ = ParseJson(AsText(Files::Read(path_, PlayerPrefs::kLargestFile)), path_);
          // Valid JSON of another kind, such as a list, counts as damaged too, since values are
          // looked up by key.
          if (!values_.is_object()) throw Error("{} holds no JSON object", path_);
        },
        [&](const Error& error) {
          Log::Warning("the preferences start empty, and {} is kept as {} at the next save: {}", path_, DamagedPath(),
                       error.what());
          // The parse may have left something other than an object here, which the lookups by key
          // could not use.
          values_ = Json::object();
          // `changed_` stays false, so the damaged file is not touched until a value is set or
          // deleted and then saved.
          damaged_ = true;
        });
  }

  ~Store() {
    // An exception must not leave a destructor, so a failed last save ends in Guard.
    Guard([this] { Save(); });
  }

  const Json& Get(const std::string& key) const {
    // Null stands for a missing key. It is static because Get returns a reference, which must
    // outlive the call.
    static const Json kMissing;
    const auto found = values_.find(Encode(key));
    return found == values_.end() ? kMissing : *found;
  }

  Json& Change() {
    // Set before the caller does anything, so deleting a key that was never there also leads to a
    // write.
    changed_ = true;
    return values_;
  }

  void Save() {
    if (!changed_) return;
    // The player may yet want what the damaged file held: one copy of the last such file is kept.
    if (damaged_ && Files::IsFile(path_)) Files::Move(path_, DamagedPath());  // unless the player took it away
    // Cleared before the write: if that throws, the next save must not move a newer file over the
    // kept copy. `changed_` is cleared only after the write, so that the next save tries again.
    damaged_ = false;
    Files::Write(path_, values_.dump(2));
    changed_ = false;
  }

 private:
  std::string path_ = Application::PersistentDataPath() + "/preferences.json";
  std::string DamagedPath() const { return path_ + ".damaged"; }

  Json values_ = Json::object();
  bool changed_ = false;
  bool damaged_ = false;  ///< The file that stands at the path, until a save moves it aside.
};

void Set(const std::string& key, Json value) { Singleton<Store>().Change()[Encode(key)] = std::move(value); }

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  const Json& value = Singleton<Store>().Get(key);
  // One that an int cannot hold, as a file edited by hand may have, is of another kind.
  return IntOf(value).value_or(fallback);
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  const Json& value = Singleton<Store>().Get(key);
  // The JSON library writes a float of 2 as 2.0, so it comes back as a float. A plain 2 in the
  // file is an integer and gives the fallback.
  return value.is_number_float() ? value.get<float>() : fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  const Json& value = Singleton<Store>().Get(key);
  return value.is_string() ? Decode(value.get<std::string>()) : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  // JSON has no infinity or NaN. The library would write null, which Get's callers take for a
  // missing key.
  if (!std::isfinite(value)) throw Error("the preference \"{}\" cannot hold {}", key, value);
  Set(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, Encode(value)); }
// A null that stands in the file itself also counts as missing.
bool PlayerPrefs::HasKey(const std::string& key) { return !Singleton<Store>().Get(key).is_null(); }
void PlayerPrefs::DeleteKey(const std::string& key) { Singleton<Store>().Change().erase(Encode(key)); }
void PlayerPrefs::DeleteAll() { Singleton<Store>().Change().clear(); }
void PlayerPrefs::Save() { Singleton<Store>().Save(); }

void Describe(TypeBuilder<PlayerPrefs>& type) {
  type.About("Small values by key that are kept across runs, in preferences.json in the persistent data folder.")
      .StaticMethod("GetInt", PlayerPrefs::GetInt, Defaults(0))
      .Parameters("key", "fallback")
      .Note(
          "The fallback when the key is missing or holds another kind of value, such as one that SetFloat wrote or a whole number that an int cannot hold.")
      .StaticMethod("GetFloat", PlayerPrefs::GetFloat, Defaults(0))
      .Parameters("key", "fallback")
      .Note("The fallback when the key is missing or holds another kind of value, such as one that SetInt wrote.")
      .StaticMethod("GetString", PlayerPrefs::GetString, Defaults(""))
      .Parameters("key", "fallback")
      .Note("The fallback when the key is missing or holds another kind of value.")
      .StaticMethod("SetInt", PlayerPrefs::SetInt)
      .Parameters("key", "value")
      .StaticMethod("SetFloat", PlayerPrefs::SetFloat)
      .Parameters("key", "value")
      .Note("A value that is not finite raises \"the preference … cannot hold …\".")
      .StaticMethod("SetString", PlayerPrefs::SetString)
      .Parameters("key", "value")
      .Note("Any bytes will do.")
      .StaticMethod("HasKey", PlayerPrefs::HasKey)
      .Parameters("key")
      .StaticMethod("DeleteKey", PlayerPrefs::DeleteKey)
      .Parameters("key")
      .StaticMethod("DeleteAll", PlayerPrefs::DeleteAll)
      .StaticMethod("Save", PlayerPrefs::Save)
      .Note(
          "Writes preferences.json now; the program does so too when it ends. It lies beside tessaly/, so a start that empties that folder keeps it. A damaged file, which the preferences start without, is first moved to preferences.json.damaged.");
}
OSTRADA_REGISTER_ENGINE(PlayerPrefs);

}  // namespace ostrada
