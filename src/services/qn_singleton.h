#pragma once

#include "platform/singleton.h"

namespace ostrada {

/// The base of a service that exists once: made on first use, from any thread, and ended with the application.
template <class T>
class QNSingleton {
 public:
  static T& Instance() { return Singleton<T>(); }

 protected:
  QNSingleton() = default;
};

}  // namespace ostrada
