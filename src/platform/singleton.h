#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>

// State that is "one per process" belongs to the running application and ends with it, in reverse order of creation and
// after all scene objects, so that one process can start the game twice.

namespace ostrada {
namespace detail {

template <class T>
struct SingletonSlot {
  static inline std::shared_ptr<T> owner;
  static inline std::atomic<T*> instance;

  /// The slot stays filled while the destructor runs: what it calls must not make a successor.
  static void End() {
    owner = nullptr;
    instance = nullptr;
  }
};

std::recursive_mutex& SingletonMutex();
void EndWithApplication(void (*end)());
[[noreturn]] void ThrowNotProvided(const std::type_info& service);

}  // namespace detail

/// Makes `instance` the application's `T`. This is how the host supplies the services that platform/ only declares.
template <class T>
void Provide(std::type_identity_t<std::shared_ptr<T>> instance) {
  using Slot = detail::SingletonSlot<T>;
  const std::scoped_lock lock(detail::SingletonMutex());
  if (!Slot::instance) detail::EndWithApplication(Slot::End);
  Slot::instance = instance.get();
  Slot::owner = std::move(instance);
}

/// The application's one `T`, made on first use unless it was provided. Any thread may ask.
template <class T>
T& Singleton() {
  using Slot = detail::SingletonSlot<T>;
  if (T* instance = Slot::instance.load(std::memory_order_acquire)) return *instance;
  if constexpr (std::is_default_constructible_v<T>) {
    const std::scoped_lock lock(detail::SingletonMutex());
    if (!Slot::instance) Provide<T>(std::make_shared<T>());
    return *Slot::instance;
  } else {
    detail::ThrowNotProvided(typeid(T));
  }
}

/// The same, in the form in which it crosses to scripts.
template <class T>
std::shared_ptr<T> SharedSingleton() {
  Singleton<T>();
  return detail::SingletonSlot<T>::owner;
}

}  // namespace ostrada
