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

std::string FolderName() { return ToLower(AppConst::AppName) + "/"; }

double ToNumber(const Value& value) {
  if (value.IsNil()) return 0;
  if (value.Is<bool>()) return value.As<bool>();
  if (!value.Is<std::string>()) return value.As<double>();
  if (const auto number = TryParseNumber(value.RawText())) return *number;
  throw Error("\"{}\" is not a number", value.RawText());
}

template <class Integer>
Integer ToInteger(const Value& value) {
  if (value.Is<Integer>()) return value.As<Integer>();
  if (value.Is<std::string>()) {
    const auto parsed = TryParseInt64(value.RawText());
    if (parsed && std::in_range<Integer>(*parsed)) return static_cast<Integer>(*parsed);
  } else {
    constexpr auto kLowest = static_cast<double>(std::numeric_limits<Integer>::min());
    const double rounded = std::nearbyint(ToNumber(value));
    if (rounded >= kLowest && rounded < -kLowest) return static_cast<Integer>(rounded);
  }
  throw Error("{} is not a {}-bit whole number", value.ToString(), std::numeric_limits<Integer>::digits + 1);
}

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

std::string Util::GetFileText(const std::string& path) {
  return std::string(WithoutByteOrderMark(Files::ReadText(path)));
}

std::int32_t Util::Int(const Value& value) { return ToInteger<std::int32_t>(value); }
std::int64_t Util::Long(const Value& value) { return ToInteger<std::int64_t>(value); }

float Util::Float(const Value& value) {
  constexpr double kHundredths = 100;
  return static_cast<float>(std::nearbyint(static_cast<float>(ToNumber(value)) * kHundredths) / kHundredths);
}

std::string Util::Uid(std::string_view uid) { return std::string(Split(uid, '_').back()); }

std::int64_t Util::GetTime() {
  return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

std::string Util::md5(std::string_view text) { return ToHex(Md5(AsBytes(text))); }

std::string Util::md5file(const std::string& path) {
  try {
    return ToHex(Md5OfFile(path));
  } catch (const Error& error) {
    throw Error("md5file() fail, error:{}", error.what());
  }
}

std::string Util::Conver2Hex(std::string_view text) { return ToBase64(AsBytes(text)); }
std::string Util::Hex2String(std::string_view text) { return std::string(AsText(FromBase64(text))); }

Ref<GameObject> Util::Child(const Ref<Object>& object, std::string_view path) {
  const Ref<Transform> node = NodeOf(object);
  const Ref<Transform> child = node ? node->Find(path) : nullptr;
  return child ? &child->Owner() : nullptr;
}

Ref<GameObject> Util::Peer(const Ref<Object>& object, std::string_view path) {
  const Ref<Transform> node = NodeOf(object);
  return node ? Child(node->Parent(), path) : nullptr;
}

void Util::ClearChild(const Ref<Transform>& node) {
  if (!node) return;
  for (const Transform* child : node->Children() | std::views::reverse) Destroy(child->Owner());
}

bool Util::Raycast(Vector3 start, Vector3 direction, float distance) {
  constexpr Color kGreen{0, 1, 0, 1};
  const auto hit = Physics::Raycast(start, direction, distance, 1 << Layers::kDefault | 1 << Layers::kRoad);
  Log::Info("{} = {}{} dirction = {}", Log::Flag(hit.has_value()),
            hit ? std::to_string(hit->collider->Owner().Layer()) : "", ToString(start), ToString(direction));
  Gizmos::DrawDebugLine(start, start + Normalized(direction) * distance, kGreen);
  return hit && hit->collider->Owner().Layer() == Layers::kRoad;
}

Ref<Spline> Util::importSpline(const Ref<Transform>& parent, std::optional<std::string_view> text,
                               SerializationSpace space) {
  if (!text || text->empty()) return nullptr;
  const auto records = ParseJson(*text, "the spline records").get<SerializableArray<SerializedSpline>>();
  Ref<Spline> last;
  for (const SerializedSpline& record : records.Array) last = Spline::Create(record, parent, space);
  return last;
}

std::shared_ptr<SceneLoad> Util::LoadLevelAsync(const std::string& name) { return SceneManager::LoadSceneAsync(name); }

void Util::ClearMemory() {
  Resources::UnloadUnusedAssets();
  if (const Ref<LuaManager> host = ScriptHost()) host->LuaGC();
}

bool Util::NetAvailable() { return Application::InternetReachability() != NetworkReachability::NotReachable; }
bool Util::IsWifi() { return Application::InternetReachability() == NetworkReachability::ViaLocalAreaNetwork; }

bool Util::NetNotReachable() {
  if (NetAvailable()) return false;
  MessageView::CreateTranslated("Else_Ui2_90");
  return true;
}

std::string Util::GetTDWithId() { return PlayerPrefs::GetInt("td_data") == 0 ? "新手转换" : "常规登入"; }

void Util::CallMethodWith(std::string_view module, std::string_view func, std::span<const Value> arguments) {
  if (const Ref<LuaManager> host = ScriptHost()) host->CallFunction(fmt::format("{}.{}", module, func), arguments);
}

void Describe(TypeBuilder<Util>& type) {
  type.Constructor<>()
      .StaticProperty("persistentDataPath", Util::persistentDataPath)
      .StaticProperty("DataPath", Util::DataPath)
      .StaticProperty("Path", Util::Path)
      .StaticProperty("NetAvailable", Util::NetAvailable)
      .StaticProperty("IsWifi", Util::IsWifi)
      .StaticMethod("NetNotReachable", Util::NetNotReachable)
      .StaticMethod("GetRelativePath", Util::GetRelativePath)
      .StaticMethod("AppContentPath", Util::AppContentPath)
      .StaticMethod("GetFileText", Util::GetFileText)
      .StaticMethod("CheckRuntimeFile", Util::CheckRuntimeFile)
      .StaticMethod("CheckEnvironment", Util::CheckEnvironment)
      .StaticMethod("Int", Util::Int)
      .StaticMethod("Long", Util::Long)
      .StaticMethod("Float", Util::Float)
      .StaticMethod("Random", Pick<int, int>(Random::Range))
      .StaticMethod("Random", Pick<float, float>(Random::Range))
      .StaticMethod("Uid", Util::Uid)
      .StaticMethod("GetTime", Util::GetTime)
      .StaticMethod("md5", Util::md5)
      .StaticMethod("md5file", Util::md5file)
      .StaticMethod("Conver2Hex", Util::Conver2Hex)
      .StaticMethod("Hex2String", Util::Hex2String)
      .StaticMethod("LerpAngle", LerpAngle)
      .StaticMethod("HotEnum2Int", Util::HotEnum2Int)
      .StaticMethod("Child", Util::Child)
      .StaticMethod("Peer", Util::Peer)
      .StaticMethod("ClearChild", Util::ClearChild)
      .StaticMethod("Raycast", Util::Raycast)
      .StaticMethod("importSpline", Util::importSpline)
      .StaticMethod("LoadLevelAsync", Util::LoadLevelAsync)
      .StaticMethod("ClearMemory", Util::ClearMemory)
      .StaticMethod("Log", [](std::string_view text) { Log::Write(Log::Level::Info, text); })
      .StaticMethod("LogWarning", [](std::string_view text) { Log::Write(Log::Level::Warning, text); })
      .StaticMethod("LogError", [](std::string_view text) { Log::Write(Log::Level::Error, text); })
      .StaticMethod("GetTDWithId", Util::GetTDWithId)
      .StaticMethod("CallMethod", [](std::string_view module, std::string_view func, const Arguments& arguments) {
        Util::CallMethodWith(module, func, arguments);
      });
}
OSTRADA_REGISTER(Util);

}  // namespace ostrada
