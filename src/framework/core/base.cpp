#include "framework/core/base.h"

#include "platform/describe.h"

namespace ostrada {

void Base::RegisterMessage(View& view, std::span<const std::string> names) {
  if (!names.empty()) Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessage(View& view, std::span<const std::string> names) {
  Controller::Instance().RemoveViewCommand(view, names);
}

void Describe(TypeBuilder<Base>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(Base);

void Describe(TypeBuilder<Manager>& type) { type.Base<Base>(); }
OSTRADA_REGISTER(Manager);

void Describe(TypeBuilder<View>& type) { type.Base<Base>().Method("OnMessage", &View::OnMessage); }
OSTRADA_REGISTER(View);

}  // namespace ostrada
