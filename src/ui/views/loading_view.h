#pragma once

#include <functional>
#include <vector>

#include "framework/core/base.h"
#include "platform/ui/image.h"
#include "platform/ui/text/text.h"

namespace ostrada {

/// The loading panel: a bar and a line of text that follow the facade's "UpdateMessage".
class LoadingView : public View {
 public:
  /// `action` runs once the panel is there and listens.
  static void CreateView(std::function<void()> action);

  Ref<Image> process;
  Ref<Text> zipText;
  Ref<Text> test_text;  ///< For the template's author: it is hidden at the start.

  // For scripts.
  std::vector<Ref<RectTransform>> rects;
  Ref<RectTransform> process_car;

  void RecvMessage();
  void RemoveMessage();
  /// The body is a text or a `ZipData`; any other is ignored.
  void OnMessage(IMessage& message) override;

  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void ShowProgress(const ZipData& progress);
};

}  // namespace ostrada
