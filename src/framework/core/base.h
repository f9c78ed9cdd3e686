#pragma once

#include <span>
#include <string>

#include "framework/core/facade.h"
#include "framework/core/message.h"
#include "platform/scene.h"

namespace ostrada {

class LuaManager;
class NetworkManager;
class ObjectPoolManager;
class ResourceManager;
class SoundManager;
class ThreadManager;
class TimerManager;
class View;

/// The base of the framework's components: their way to the facade and the managers.
class Base : public Behaviour {
 protected:
  static void RegisterMessage(View& view, std::span<const std::string> names);
  static void RemoveMessage(View& view, std::span<const std::string> names);

  static AppFacade& facade() { return AppFacade::Instance(); }

  // Each is null while that manager is not registered.
  const Ref<LuaManager>& GetLuaManager() { return Cached(m_LuaMgr, ManagerName::Lua); }
  const Ref<ResourceManager>& GetResManager() { return Cached(m_ResMgr, ManagerName::Resource); }
  const Ref<NetworkManager>& GetNetManager() { return Cached(m_NetMgr, ManagerName::Network); }
  const Ref<SoundManager>& GetSoundManager() { return Cached(m_SoundMgr, ManagerName::Sound); }
  const Ref<TimerManager>& GetTimerManager() { return Cached(m_TimerMgr, ManagerName::Timer); }
  const Ref<ThreadManager>& GetThreadManager() { return Cached(m_ThreadMgr, ManagerName::Thread); }
  const Ref<ObjectPoolManager>& GetObjPoolManager() { return Cached(m_ObjectPoolMgr, ManagerName::ObjectPool); }

 private:
  template <class T>
  static const Ref<T>& Cached(Ref<T>& manager, const char* name) {
    if (!manager) manager = facade().GetManager<T>(name);
    return manager;
  }

  Ref<LuaManager> m_LuaMgr;
  Ref<ResourceManager> m_ResMgr;
  Ref<NetworkManager> m_NetMgr;
  Ref<SoundManager> m_SoundMgr;
  Ref<TimerManager> m_TimerMgr;
  Ref<ThreadManager> m_ThreadMgr;
  Ref<ObjectPoolManager> m_ObjectPoolMgr;
};

/// Marks the managers.
class IManager {};

class Manager : public Base, public IManager {};

class IView {
 public:
  virtual void OnMessage(IMessage& message) = 0;

 protected:
  ~IView() = default;
};

/// A component that receives the facade's messages once it has subscribed to their names.
class View : public Base, public IView {
 public:
  void OnMessage(IMessage&) override {}
};

}  // namespace ostrada
