#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/app_const.h"
#include "platform/convert.h"
#include "platform/scene.h"

namespace ostrada {

class Spline;
enum class SerializationSpace;
struct SceneLoad;

/// The helpers that scripts and every subsystem share. Main thread, but for those on text and numbers.
struct Util {
  // Folders and locations, each ending in "/".
  static std::string persistentDataPath();
  /// The framework's data folder.
  static std::string DataPath();
  static std::string Path();
  static std::string GetRelativePath();
  /// Where a `WebRequest` finds the package's content.
  static std::string AppContentPath();

  static std::string GetFileText(const std::string& path);

  // These two check a development set-up inside an editor; a built game has nothing to check.
  static int CheckRuntimeFile() { return 0; }
  static bool CheckEnvironment() { return true; }

  /// A text is parsed, and a fraction rounds to the nearest, ties to even. What does not fit is an error.
  static std::int32_t Int(const Value& value);
  static std::int64_t Long(const Value& value);
  /// Rounded to two decimals, ties to even.
  static float Float(const Value& value);

  /// The text after the last "_".
  static std::string Uid(std::string_view uid);
  /// Milliseconds since 1970.
  static std::int64_t GetTime();
  static std::string md5(std::string_view text);
  static std::string md5file(const std::string& path);
  /// Base64, whatever the names say.
  static std::string Conver2Hex(std::string_view text);
  static std::string Hex2String(std::string_view text);
  static int HotEnum2Int(AppConst::EnumHotSite site) { return static_cast<int>(site); }

  // Each takes an object or one of its components, and gives null when that, or what it looks for, is missing.
  static Ref<GameObject> Child(const Ref<Object>& object, std::string_view path);
  static Ref<GameObject> Peer(const Ref<Object>& object, std::string_view path);
  static void ClearChild(const Ref<Transform>& node);

  template <class T>
  static Ref<T> Get(const Ref<Object>& object, std::string_view path) {
    const Ref<GameObject> child = Child(object, path);
    return child ? child->GetComponent<T>() : nullptr;
  }

  /// Replaces every `T` on the object by one new one.
  template <class T>
  static Ref<T> Add(const Ref<Object>& object) {
    const Ref<GameObject> target = Child(object, "");
    if (!target) return nullptr;
    for (const Ref<T>& old : target->GetComponents<T>()) Destroy(old);
    return target->AddComponent<T>();
  }

  /// Whether the first thing that the ray meets, of the default layer and the roads', is a road. It logs the ray.
  static bool Raycast(Vector3 start, Vector3 direction, float distance);

  /// Makes a spline of each record in a `SerializableArray` of them, and gives the last; null when there are none.
  static Ref<Spline> importSpline(const Ref<Transform>& parent, std::optional<std::string_view> text,
                                  SerializationSpace space);

  static std::shared_ptr<SceneLoad> LoadLevelAsync(const std::string& name);
  static void ClearMemory();

  static bool NetAvailable();
  static bool IsWifi();
  /// When that is so, it also tells the player in the message box.
  static bool NetNotReachable();

  /// What the names of analytics events begin with: a newcomer's differ from a returning player's.
  static std::string GetTDWithId();

  /// Calls the script function `module.func`. It does nothing while there is no script host; a script error is thrown.
  template <class... Args>
  static void CallMethod(std::string_view module, std::string_view func, Args&&... args) {
    const Value arguments[] = {Value::Of(std::forward<Args>(args))..., Value()};
    CallMethodWith(module, func, {arguments, sizeof...(Args)});
  }
  static void CallMethodWith(std::string_view module, std::string_view func, std::span<const Value> arguments);
};

}  // namespace ostrada
