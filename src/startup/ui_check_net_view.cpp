/*
 * Ends a start that cannot go on: the static call logs the text, reports the failed start and puts
 * up the tip, whose button handler then quits the application.
 */
#include "startup/ui_check_net_view.h"

#include "platform/application.h"
#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/ui/text/text.h"

namespace ostrada {

void UICheckNetView::CreateTip(const std::string& text) {
  Log::Error("{}", text);
  Application::ReportFailedStart();

  const Ref<GameObject> tip = Resources::Load<GameObject>("UINetTip");
  if (!tip) throw Error("the package has no built-in resource \"UINetTip\"");
  // The text goes into the loaded template before the copy is made, so the copy already carries
  // it. An empty text leaves the label as it is.
  if (const auto view = tip->GetComponentInChildren<UICheckNetView>(); view && !text.empty()) view->SetText(text);
  Instantiate(*tip);
}

void UICheckNetView::SetText(std::string text) {
  if (context) context->text = std::move(text);
}

void UICheckNetView::HandlerSure() const { Application::Quit(); }

void Describe(TypeBuilder<UICheckNetView>& type) {
  type.About("The network tip at which a start ends that cannot go on: a message and one button, which quits.")
      .Base<Behaviour>()
      .Field("context", &UICheckNetView::context)
      .Note("The label of the tip's message.")
      .Method("HandlerSure", &UICheckNetView::HandlerSure)
      .Note("Quits the game.");
}
OSTRADA_REGISTER(UICheckNetView);

}  // namespace ostrada
