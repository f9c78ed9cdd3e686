#include "ui/views/start_views.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<StartViewTip>& type) { type.Base<Behaviour>().Method("HideTips", &StartViewTip::HideTips); }
OSTRADA_REGISTER(StartViewTip);

void Describe(TypeBuilder<LoginView>& type) { type.Base<Behaviour>().Field("prefab", &LoginView::prefab); }
OSTRADA_REGISTER(LoginView);

}  // namespace ostrada
