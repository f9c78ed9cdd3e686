#pragma once

#include <array>
#include <string_view>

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

  /// With what each of the three means for this provider, in their order.
  static void AddTo(TypeBuilder<Provider>& type, const std::array<std::string_view, 3>& notes) {
    Add<&ProviderStatics::MainThreadId>(type, "MainThreadId").Note(notes[0]);
    Add<&ProviderStatics::MNowPlayAgainCount>(type, "MNowPlayAgainCount").Note(notes[1]);
    Add<&ProviderStatics::MNextPlayAgainCount>(type, "MNextPlayAgainCount").Note(notes[2]);
  }

 private:
  template <auto kNumber>
  static TypeBuilder<Provider>& Add(TypeBuilder<Provider>& type, std::string_view name) {
    return type.StaticProperty(
        name, [] { return Get().*kNumber; }, [](int value) { Get().*kNumber = value; });
  }
};

}  // namespace ostrada
