/*
 * Fills a script state with the classes and delegate constructors that scripts can reach. kClasses
 * decides the module and name of a class, while its members come from the description that TypeAt
 * finds. Bind walks that list, and Modules offers the same list to other code. Adding a name here
 * therefore also needs a registered description, or binding fails.
 */
#include "script_host/lua_binder.h"

#include <string_view>
#include <vector>

#include "platform/script.h"
#include "platform/time.h"

namespace ostrada {
namespace {

// clang-format off
const RegistryModule kClasses[] = {
    {"", {"TDGAProfileManager", "EnumHotSite", "UIBehaviour", "RewardState", "EAdCodeId", "QNAdMgr", "QNAdCsj",
          "QNAdGoogle", "GameBehaviour", "GameUpdateBehaviour", "PageView", "QuadTreeMonoBehaviour",
          "QuadTreeDataBehaviour", "QuadTreeData", "Vector3Serializable", "SceneObjectSerializable",
          "DrawGizmosBehaviour", "MessageView", "HttpClient", "Limit", "SpeedLimit", "AudioSourceTest", "Encryp",
          "SDKBridge", "CarWheelCollider", "QuadDataCache", "TriggerBehaviour", "CollisionBehaviour",
          "PhysicBehaviour", "AudioManager", "GameBindBehaviour", "RoadOffset", "CarParam", "CarLight", "WheelData",
          "EnumLightState", "SceneMaker", "UIRoot", "MultLanguage", "TextEx", "LanguageManager",
          "MultFMTLanguageText", "ListViewPageScroll", "ListViewSimpleDelegate", "RefitBehaviour", "ColorBoard",
          "SprayLacquer", "RefitPosition", "CarDamage", "AnimEvents", "ProcessBar", "GameRoot", "FogPostEffect",
          "LoadingView", "URLManager", "ADDataManager", "AIMaker", "ClipIconWithCamera", "AIProgressTracker",
          "AIController", "GameUserProtocol", "PrivacyPreservingProtocol", "View", "Base", "Manager",
          "PostEffectsBase"}},
    {"qn", {"QNIAPMgr", "QNLocalData", "QNIPCheck", "QNSingleton_qn_QNLocalData", "QNSingleton_qn_QNIPCheck"}},
    {"Tessaly", {"Util", "AppConst", "LuaHelper", "ByteBuffer", "LuaBehaviour", "GameManager", "LuaManager",
                 "PanelManager", "SoundManager", "TimerManager", "ThreadManager", "NetworkManager", "ResourceManager"}},
    {"KV.AssetBundles", {"AssetBundleManager", "AssetBundleInfo"}},
    {"QuadTreeDataBehaviour", {"QuadTreePath"}},
    {"MultLanguage", {"MultTextItem", "MultItem"}},
    {"LanguageManager", {"Language"}},
    {"CarDamage", {"EnumDamage"}},
    {"AnimEvents", {"AnimatorState"}},
    {"UIView", {"UIManager", "RootContext", "Context", "UIContext", "responsePanel"}},
    {"VELK", {"VelkManager", "VELKAd", "VelkData"}},
    {"Data", {"StatManager"}},
};

// clang-format on

}  // namespace

// With the path "Tessaly", "Util" becomes "Tessaly.Util"; with the empty path, "View" stays "View"
// without a leading dot.
std::string RegistryModule::PathOf(std::string_view name) const {
  return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
}

void LuaBinder::Bind(ScriptState& state) {
  const double start = Time::RealSinceStartup();
  for (const RegistryModule& module : kClasses) {
    // TypeAt throws at the first name without a description, which leaves the earlier names bound
    // and the later ones not.
    for (std::string_view name : module.names) state.Bind(module.PathOf(name), TypeAt(module, name));
  }
  Log::Info("Register lua type cost time: {:.4f}", Time::RealSinceStartup() - start);
}

// The span points at the static list, so it stays valid after the call. The list holds vectors and
// is built during static initialisation, so static initialisers in other files must not read it.
std::span<const RegistryModule> LuaBinder::Modules() { return kClasses; }

const TypeInfo& LuaBinder::TypeAt(const RegistryModule& module, std::string_view name) {
  // The full path is tried first, so a nested type wins over another type with the same short
  // name. For "EnumDamage" in "CarDamage" that means "CarDamage.EnumDamage" and then plain
  // "EnumDamage". The second try serves classes whose description carries no module.
  const TypeInfo* nested = TypeInfo::Find(module.PathOf(name));
  const TypeInfo* type = nested ? nested : TypeInfo::Find(name);
  if (!type) throw Error("the registry names {}, which has no description", module.PathOf(name));
  return *type;
}

void DelegateFactory::Init(ScriptState& state) {
  // Each delegate type is registered beside the class that declares it, under the path of its constructor.
  for (const DelegateType& delegate : DelegateType::All()) state.BindDelegateConstructor(delegate.path);
}

}  // namespace ostrada
