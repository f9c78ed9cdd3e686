#pragma once

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

/// The static numbers that each provider class has, and that scripts read and write. Main thread.
template <class Provider>
struct ProviderStatics {
  int MainThreadId = 0;  ///< The main thread's number, as the scripts set it.
  int MNowPlayAgainCount = 0;
  int MNextPlayAgainCount = 0;  ///< The last "watch again" count that the service offered.

  static ProviderStatics& Get() { return Singleton<ProviderStatics>(); }

  static void AddTo(TypeBuilder<Provider>& type) {
    Add<&ProviderStatics::MainThreadId>(type, "MainThreadId");
    Add<&ProviderStatics::MNowPlayAgainCount>(type, "MNowPlayAgainCount");
    Add<&ProviderStatics::MNextPlayAgainCount>(type, "MNextPlayAgainCount");
  }

 private:
  template <auto kNumber>
  static void Add(TypeBuilder<Provider>& type, std::string_view name) {
    type.StaticProperty(
        name, [] { return Get().*kNumber; }, [](int value) { Get().*kNumber = value; });
  }
};

}  // namespace ostrada
