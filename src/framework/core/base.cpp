/*
 * Passes the views' subscriptions on to the controller and describes the component bases Base,
 * Manager and View to scripts.
 */
#include "framework/core/base.h"

#include "platform/describe.h"

namespace ostrada {

// An empty list stops here, so a view that asks for no names gets no subscriber entry in the
// controller.
void Base::RegisterMessage(View& view, std::span<const std::string> names) {
  if (!names.empty()) Controller::Instance().RegisterViewCommand(view, names);
}

// Needs no such check: removing no names, or names that were not subscribed to, changes nothing.
void Base::RemoveMessage(View& view, std::span<const std::string> names) {
  Controller::Instance().RemoveViewCommand(view, names);
}

void Describe(TypeBuilder<Base>& type) {
  type.About("The base of the framework's components, through which they reach the facade and the managers.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(Base);

void Describe(TypeBuilder<Manager>& type) {
  type.About("The base of the managers on the object \"GameManager\", which the facade finds by name.").Base<Base>();
}
OSTRADA_REGISTER(Manager);

void Describe(TypeBuilder<View>& type) {
  type.About("Receives, in OnMessage, the facade's messages whose names it has subscribed to.")
      .Base<Base>()
      .Method("OnMessage", &View::OnMessage)
      .Parameters("message");
}
OSTRADA_REGISTER(View);

}  // namespace ostrada
