#pragma once

#include <string>

#include "platform/scene.h"

namespace ostrada {

/// The base of a component that exists once: `Instance` makes it, on an object of its own, whenever there is none.
template <class T>
class MonoSingleton : public Behaviour {
 public:
  static Ref<T> Instance() {
    static Ref<T> instance;
    if (!instance) instance = GameObject::New(std::string(kTypeOf<T>.name))->template AddComponent<T>();
    return instance;
  }
};

}  // namespace ostrada
