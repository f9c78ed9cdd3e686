/*
 * A set of static helpers for scripts and the C++ code, covering folders, number conversion,
 * hashes, scene nodes and network state. Conversions go through shared functions that accept nil,
 * booleans, numbers and texts and raise an error on what doesn't fit. Helpers that need the
 * scripts look their manager up through the facade at each call and do nothing while there is
 * none. Describe publishes the helpers, together with a few functions of other modules, under the
 * one name Util.
 */
#include "framework/core/util.h"

#include <chrono>
#include <cmath>
#include <ranges>

#include <nlohmann/json.hpp>

#include "framework/core/facade.h"
#include "framework/core/serializable_array.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/http.h"
#include "platform/physics.h"
#include "platform/physics/collider.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/render/gizmos.h"
#include "platform/scene_manager.h"
#include "platform/spline.h"
#include "platform/text.h"
#include "script_host/lua_manager.h"
#include "ui/views/message_view.h"

namespace ostrada {
namespace {

// The application name in lower case with a closing slash: "Tessaly" gives "tessaly/". Since the
// slash is already there, callers append file names directly.
std::string FolderName() { return ToLower(AppConst::AppName) + "/"; }

// nil counts as 0, and booleans as 1 or 0. A text must parse as a number or the call raises an
// error that quotes it; other kinds are left to the value's own conversion to double.
double ToNumber(const Value& value) {
  if (value.IsNil()) return 0;
  if (value.Is<bool>()) return value.As<bool>();
  if (!value.Is<std::string>()) return value.As<double>();
  if (const auto number = TryParseNumber(value.RawText())) return *number;
  throw Error("\"{}\" is not a number", value.RawText());
}

// Tries three routes in turn: a value already of this type, a text, and lastly a number through
// double. A route that finds no fitting result falls through to the single error at the end, so
// nothing is silently cut off or wrapped.
template <class Integer>
Integer ToInteger(const Value& value) {
  // Going round double here matters for 64 bits: a double holds whole numbers exactly only up to
  // 2^53, so larger identifiers would change.
  if (value.Is<Integer>()) return value.As<Integer>();
  if (value.Is<std::string>()) {
    // Texts are parsed as whole numbers, also without double. "3000000000" parses but is out of
    // range for 32 bits, so Int raises an error while Long returns it.
    const auto parsed = TryParseInt64(value.RawText());
    if (parsed && std::in_range<Integer>(*parsed)) return static_cast<Integer>(*parsed);
  } else {
    // The upper bound is written as minus the lowest value, 2^31 or 2^63, which a double holds
    // exactly. The greatest 64-bit integer has no exact double and would round up to 2^63, letting
    // through a value whose cast is undefined.
    constexpr auto kLowest = static_cast<double>(std::numeric_limits<Integer>::min());
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(ToNumber(value));
    // NaN fails both comparisons and so ends in the error as well.
    if (rounded >= kLowest && rounded < -kLowest) return static_cast<Integer>(rounded);
  }
  // digits leaves out the sign bit, hence the addition: 31 + 1 reports 32 bits.
  throw Error("{} is not a {}-bit whole number", value.ToString(), std::numeric_limits<Integer>::digits + 1);
}

// Lets the scene helpers take either a component or a scene object. Any other kind of object gives
// null, which the callers treat as not found.
Ref<Transform> NodeOf(const Ref<Object>& object) {
  if (const auto component = object.As<Component>()) return component->Node();
  if (const auto scene_object = object.As<GameObject>()) return scene_object->Node();
  return nullptr;
}

Ref<LuaManager> ScriptHost() { return AppFacade::Instance().GetManager<LuaManager>(ManagerName::Lua); }

}  // namespace

std::string Util::persistentDataPath() { return Application::PersistentDataPath() + "/"; }
std::string Util::DataPath() { return persistentDataPath() + FolderName(); }
std::string Util::Path() { return Application::DataPath() + "/" + FolderName(); }

std::string Util::GetRelativePath() {
  return Application::IsMobilePlatform() ? "file:///" + DataPath() : "file://" + AppContentPath();
}

std::string Util::AppContentPath() {
  if (Application::Platform() == RuntimePlatform::Android) return "jar:file://" + Application::DataPath() + "!/assets/";
  if (Application::Platform() == RuntimePlatform::IPhone) return "file://" + Application::DataPath() + "/Raw/";
  return Application::DataPath() + "/" + AppConst::AssetDir + "/";
}

// Dropping the byte-order mark keeps it from becoming the first character of the text, where a
// parser or a comparison would trip over it.
std::string Util::GetFileText(const std::string& path) {
  return std::string(WithoutByteOrderMark(AsText(Files::Read(path, Http::kTextReplySetting))));
}

std::int32_t Util::Int(const Value& value) { return ToInteger<std::int32_t>(value); }
std::int64_t Util::Long(const Value& value) { return ToInteger<std::int64_t>(value); }

float Util::Float(const Value& value) {
  constexpr double kHundredths = 100;
  return static_cast<float>(std::nearbyint(static_cast<float>(ToNumber(value)) * kHundredths) / kHundredths);
}

std::string Util::Uid(std::string_view uid) { return std::string(Split(uid, '_').back()); }

// Dividing one duration by another gives a plain count, with the fraction of a millisecond
// dropped. This is the system clock, which can be set back, so a difference between two calls may
// be negative.
std::int64_t Util::GetTime() {
  return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

std::string Util::md5(std::string_view text) { return ToHex(Md5(AsBytes(text))); }

// Errors of the reading are raised again with a fixed prefix and the original text behind it.
// Other exception types pass through unchanged.
std::string Util::md5file(const std::string& path) {
  try {
    return ToHex(Md5OfFile(path));
  } catch (const Error& error) {
    throw Error("md5file() fail, error:{}", error.what());
  }
}

// For example, "abc" gives "YWJj", and Hex2String turns that back into "abc".
std::string Util::Conver2Hex(std::string_view text) { return ToBase64(AsBytes(text)); }
std::string Util::Hex2String(std::string_view text) { return std::string(AsText(FromBase64(text))); }

// A missing node and a path that leads nowhere both give null, so callers need only one check.
Ref<GameObject> Util::Child(const Ref<Object>& object, std::string_view path) {
  const Ref<Transform> node = NodeOf(object);
  const Ref<Transform> child = node ? node->Find(path) : nullptr;
  return child ? &child->Owner() : nullptr;
}

// The search starts at the parent, so a path can lead to a sibling, to something below a sibling,
// or back to the object itself.
Ref<GameObject> Util::Peer(const Ref<Object>& object, std::string_view path) {
  const Ref<Transform> node = NodeOf(object);
  return node ? Child(node->Parent(), path) : nullptr;
}

void Util::ClearChild(const Ref<Transform>& node) {
  if (!node) return;
  // Going from the last child to the first, a child that left the list would not shift the ones
  // still to be visited.
  for (const Transform* child : node->Children() | std::views::reverse) Destroy(child->Owner());
}

// Both layers are in the mask so that other things can hide the road: if the ray meets something
// on the default layer first, the result is false even with a road behind it. With layers 0 and 14
// the mask is 1 + 16384 = 16385.
bool Util::Raycast(Vector3 start, Vector3 direction, float distance) {
  constexpr Color kGreen{0, 1, 0, 1};
  const auto hit = Physics::Raycast(start, direction, distance, 1 << Layers::kDefault | 1 << Layers::kRoad);
  Log::Info("{} = {}{} dirction = {}", Log::Flag(hit.has_value()),
            hit ? std::to_string(hit->collider->Owner().Layer()) : "", ToString(start), ToString(direction));
  // The direction is normalised for the line, so its drawn length is the distance whatever the
  // vector's length. It is drawn in full even when the ray hits something nearer.
  Gizmos::DrawDebugLine(start, start + Normalized(direction) * distance, kGreen);
  // The test for a hit comes first, because without one there is no collider to ask for its layer.
  return hit && hit->collider->Owner().Layer() == Layers::kRoad;
}

// Records are created in document order, and only the last spline is handed back: with three
// records, the first two are reached through the parent. A document without records gives null,
// just as a missing or empty text does.
Ref<Spline> Util::importSpline(const Ref<Transform>& parent, std::optional<std::string_view> text,
                               SerializationSpace space) {
  if (!text || text->empty()) return nullptr;
  const auto records = ParseJson(*text, "the spline records").get<SerializableArray<SerializedSpline>>();
  Ref<Spline> last;
  for (const SerializedSpline& record : records.Array) last = Spline::Create(record, parent, space);
  return last;
}

std::shared_ptr<SceneLoad> Util::LoadLevelAsync(const std::string& name) { return SceneManager::LoadSceneAsync(name); }

// The asset unloading doesn't depend on the scripts, so this is usable before the script manager
// is registered; only the collection is skipped then.
void Util::ClearMemory() {
  Resources::UnloadUnusedAssets();
  if (const Ref<LuaManager> host = ScriptHost()) host->LuaGC();
}

bool Util::NetAvailable() { return Application::InternetReachability() != NetworkReachability::NotReachable; }
bool Util::IsWifi() { return Application::InternetReachability() == NetworkReachability::ViaLocalAreaNetwork; }

// Its result is the reverse of NetAvailable, and asking has a visible effect when offline. Use
// NetAvailable for a silent or repeated check.
bool Util::NetNotReachable() {
  if (NetAvailable()) return false;
  MessageView::CreateTranslated("Else_Ui2_90");
  return true;
}

std::string Util::GetTDWithId() { return PlayerPrefs::GetInt("td_data") == 0 ? "新手转换" : "常规登入"; }

// Module and function are joined with a dot, so "Game" and "OnPause" call "Game.OnPause". Without
// a script manager the call is dropped without an error.
void Util::CallMethodWith(std::string_view module, std::string_view func, std::span<const Value> arguments) {
  if (const Ref<LuaManager> host = ScriptHost()) host->CallFunction(fmt::format("{}.{}", module, func), arguments);
}

// Overloaded functions such as Random::Range need Pick to name one signature, and each gets its
// own entry under the same script name. The three log entries use small lambdas to fix the level,
// so scripts pass only the text. The notes state behaviour that scripts rely on, so a change to a
// helper above should be carried into its note.
void Describe(TypeBuilder<Util>& type) {
  type.About(
          "Helpers that scripts share: folders, conversions, hashes, the network's state, small scene helpers, the log.")
      .Constructor<>()
      .StaticProperty("persistentDataPath", Util::persistentDataPath)
      .Note("The writable data folder, the one that --data names, ending in \"/\".")
      .StaticProperty("DataPath", Util::DataPath)
      .Note(
          "The framework's data folder, persistentDataPath..\"tessaly/\"; a loose script in its lua/ replaces the package's.")
      .StaticProperty("Path", Util::Path)
      .Note("A folder \"tessaly/\" inside the package's folder, ending in \"/\". The game itself keeps nothing there.")
      .StaticProperty("NetAvailable", Util::NetAvailable)
      .StaticProperty("IsWifi", Util::IsWifi)
      .Note("Whether the network is reached through a local network rather than a mobile one.")
      .StaticMethod("NetNotReachable", Util::NetNotReachable)
      .Note("When no network is reachable, it also opens the message box with the text of id \"Else_Ui2_90\".")
      .StaticMethod("GetRelativePath", Util::GetRelativePath)
      .Note("\"file:///\" before DataPath on a phone, else \"file://\" before AppContentPath().")
      .StaticMethod("AppContentPath", Util::AppContentPath)
      .Note(
          "The package's content as a WebRequest reads it, ending in \"/\": \"jar:file://…!/assets/\" on Android, the default platform.")
      .StaticMethod("GetFileText", Util::GetFileText)
      .Parameters("path")
      .Note(
          "The whole file, without a leading byte-order mark; a file that cannot be read, or is longer than the setting limits.textReply, raises \"cannot read …\".")
      .StaticMethod("CheckRuntimeFile", Util::CheckRuntimeFile)
      .Note("Always 0: only an editor has a set-up to check.")
      .StaticMethod("CheckEnvironment", Util::CheckEnvironment)
      .Note("Always true.")
      .StaticMethod("Int", Util::Int)
      .Parameters("o")
      .Note(
          "A number rounds to the nearest, ties to even; a text must be a whole number; nil is 0. What does not fit raises.")
      .StaticMethod("Long", Util::Long)
      .Parameters("o")
      .Note("As Int, to 64 bits.")
      .StaticMethod("Float", Util::Float)
      .Parameters("o")
      .Note("Rounded to two decimals, ties to even, in single precision: 0.125 gives 0.12 (0.1199…). A text is parsed.")
      .StaticMethod("Random", Pick<int, int>(Random::Range))
      .Parameters("min", "max")
      .Note("Chosen when both are whole numbers: from min up to max, max left out.")
      .StaticMethod("Random", Pick<float, float>(Random::Range))
      .Parameters("min", "max")
      .Note("From min to max, both included.")
      .StaticMethod("Uid", Util::Uid)
      .Parameters("uid")
      .Note("The text after the last \"_\"; all of it when it has none.")
      .StaticMethod("GetTime", Util::GetTime)
      .Note("Milliseconds since 1970-01-01 UTC.")
      .StaticMethod("md5", Util::md5)
      .Parameters("text")
      .Note("32 lower-case hexadecimal digits.")
      .StaticMethod("md5file", Util::md5file)
      .Parameters("path")
      .Note("32 lower-case hexadecimal digits; a file that cannot be read raises \"md5file() fail, error:…\".")
      .StaticMethod("Conver2Hex", Util::Conver2Hex)
      .Parameters("text")
      .Note("Base64, not hexadecimal, of the text's bytes.")
      .StaticMethod("Hex2String", Util::Hex2String)
      .Parameters("text")
      .Note("Decodes Base64: the inverse of Conver2Hex.")
      .StaticMethod("LerpAngle", LerpAngle)
      .Parameters("a", "b", "t")
      .Note("In degrees, along the shorter way round; t is clamped to 0 to 1.")
      .StaticMethod("HotEnum2Int", Util::HotEnum2Int)
      .Parameters("site")
      .StaticMethod("Child", Util::Child)
      .Parameters("object", "path")
      .Note("object is a GameObject or a component; path is below it, as \"Body/Wheel\". nil when either is missing.")
      .StaticMethod("Peer", Util::Peer)
      .Parameters("object", "path")
      .Note("As Child, below the object's parent.")
      .StaticMethod("ClearChild", Util::ClearChild)
      .Parameters("transform")
      .Note("Destroys every child, at the end of the frame.")
      .StaticMethod("Raycast", Util::Raycast)
      .Parameters("start", "direction", "distance")
      .Note(
          "True when the ray's first hit on the layers 0 and 14 is on 14, the roads'. It logs the ray and draws it as a debug line.")
      .StaticMethod("importSpline", Util::importSpline)
      .Parameters("parent", "text", "space")
      .Note(
          "text is JSON, {\"Array\": [spline records]}: each makes a spline under parent, and the last is returned; nil for an empty text.")
      .StaticMethod("LoadLevelAsync", Util::LoadLevelAsync)
      .Parameters("name")
      .Note(
          "Reads the scene in the background, then replaces the loaded scenes with it; a name that no scene of the package has raises.")
      .StaticMethod("ClearMemory", Util::ClearMemory)
      .Note("Unloads the assets that nothing uses, then collects the scripts' garbage.")
      .StaticMethod("Log", [](std::string_view text) { Log::Write(Log::Level::Info, text); })
      .Parameters("text")
      .StaticMethod("LogWarning", [](std::string_view text) { Log::Write(Log::Level::Warning, text); })
      .Parameters("text")
      .StaticMethod("LogError", [](std::string_view text) { Log::Write(Log::Level::Error, text); })
      .Parameters("text")
      .Note("Logs at error level; it leaves the exit status as it is.")
      .StaticMethod("GetTDWithId", Util::GetTDWithId)
      .Note(
          "What analytics event names begin with: \"新手转换\" while the player preference \"td_data\" is 0 or unset, else \"常规登入\".")
      .StaticMethod("CallMethod", [](std::string_view module, std::string_view func,
                                     const Arguments& arguments) { Util::CallMethodWith(module, func, arguments); })
      .Parameters("module", "func", "...")
      .Note(
          "Calls the script function module.func with the rest; a missing one is logged and skipped, and its results are dropped.");
}
OSTRADA_REGISTER(Util);

}  // namespace ostrada
