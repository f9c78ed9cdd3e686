#pragma once

#include <string>

#include "framework/core/base.h"

namespace ostrada {

class Text;

/// The developers' status view: it shows a few lines of help, and the last progress message. Start-up adds it to the
/// object "GlobalGenerator" when the scene has one.
class AppView : public View {
 public:
  void Awake() override;
  void OnMessage(IMessage& update) override;

  void OnEnable() override { ShowLabels(true); }
  void OnDisable() override { ShowLabels(false); }
  void OnDestroy() override { Destroy(labels_); }

  std::string message;

 private:
  Ref<Text> AddLabel(const Rect& from_top_left, std::string text) const;
  void ShowLabels(bool show) const;

  Ref<GameObject> labels_;  ///< An overlay canvas.
  Ref<Text> message_label_;
};

}  // namespace ostrada
