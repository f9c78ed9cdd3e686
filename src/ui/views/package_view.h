#pragma once

#include <functional>

#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

namespace ostrada {

/// The confirm box: OK, and a cancel button when there is something to do on cancelling.
class PackageView : public Behaviour {
 public:
  using PackageDelegate = std::function<void()>;

  static void CreateView(PackageDelegate delegate, PackageDelegate cancle);
  /// The one created last; null when there is none.
  static Ref<PackageView> Instance();

  Ref<Text> m_text;
  Ref<GameObject> m_bg;  ///< The box. It hides when a button is pressed; the view stays.
  Ref<Button> btnSure;
  Ref<Button> btnCancle;

  void Show(PackageDelegate delegate, PackageDelegate cancle);

  void Awake() override;

 private:
  void Answer(PackageDelegate call);

  PackageDelegate m_delegate, m_Cancle_delegate;
  Subscription sure_, cancel_;
};

}  // namespace ostrada
