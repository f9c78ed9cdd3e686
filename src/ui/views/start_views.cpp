/*
 * Describes two small components of the start and log-in screens for registration; their behaviour
 * is in the header, and neither keeps state of its own beyond a template reference.
 */
#include "ui/views/start_views.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<StartViewTip>& type) {
  type.About("A tip on the start screen, which a button of its template dismisses.")
      .Base<Behaviour>()
      .Method("HideTips", &StartViewTip::HideTips)
      .Note("Makes its object inactive.");
}
OSTRADA_REGISTER(StartViewTip);

void Describe(TypeBuilder<LoginView>& type) {
  type.About("Marks the log-in screen and holds its template; the scripts run that screen.")
      .Base<Behaviour>()
      .Field("prefab", &LoginView::prefab);
}
OSTRADA_REGISTER(LoginView);

}  // namespace ostrada
