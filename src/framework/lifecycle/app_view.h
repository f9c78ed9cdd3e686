#pragma once

#include <string>

#include "framework/core/base.h"

namespace ostrada {

/// The developers' status view: it shows the last progress message. Start-up adds it to the object "GlobalGenerator"
/// when the scene has one.
class AppView : public View {
 public:
  void Awake() override;
  void OnMessage(IMessage& update) override;

  std::string message;
};

}  // namespace ostrada
