#include "desktop/desktop.h"

#include "desktop/services/desktop_services.h"
#include "framework/core/facade.h"
#include "platform/singleton.h"
#include "script_host/lua_manager.h"

namespace ostrada {

template <class Service, class StandIn>
StandIn* Desktop::Install() {
  const auto stand_in = std::make_shared<StandIn>();
  Provide<Service>(stand_in);
  return stand_in.get();
}

Desktop::Desktop(LaunchOptions options)
    : application_(std::move(options)), android_(Install<AndroidBridge, AndroidStandIn>()) {
  ProvideOutsideServices();
}

void Desktop::Launch() {
  GameObject::New("GameManager")->KeepAcrossScenes();
  AppFacade::Instance().StartUp();
  LuaManager::Instance()->StartLoadAsset(nullptr);
}

}  // namespace ostrada
