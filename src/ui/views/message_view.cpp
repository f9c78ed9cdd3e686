/*
 * Opens a box with one text and one button. CreateView asks for the prefab and returns before it
 * has loaded; the callback then passes the text to setTipsAndShow. Awake has to hide the box
 * before that, because setTipsAndShow takes an active root as a box already in use and ignores the
 * new text.
 */
#include "ui/views/message_view.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "ui/language/language_manager.h"
#include "ui/views/open_view.h"

namespace ostrada {

void MessageView::CreateView(const std::string& str) {
  const auto context =
      OpenView<MessageView>(CanvasOrder::kDialog, "Assets/Prafeb/MessageView.prefab", [str](auto* view) {
        Log::Info("==========message_view = {}", view ? view->ToString() : "null");
        // If the prefab's root has no MessageView, the text is dropped and only the log line above
        // tells of it.
        if (view) view->setTipsAndShow(str);
      });
  Log::Info("==========context = {}", context->ToString());
  // Can be set after the call because loading starts with a later frame update. It keeps the
  // context out of the cache when it is removed.
  context->IsRemove = true;
}

void MessageView::CreateTranslated(const std::string& id) {
  // The text is looked up now, not when the box appears, so a change of language in between does
  // not affect it.
  CreateView(LanguageManager::Instance().GetItemLanguage(id));
}

void MessageView::setTipsAndShow(const std::string& tips) {
  if (root->ActiveSelf()) return;
  textTips->text = tips;
  root->SetActive(true);
}

void MessageView::Awake() {
  // The handler captures this, so its subscription is kept in a member of the same view.
  sure_ = btnSure->onClick.Subscribe([this] { OnSure(); });
  root->SetActive(false);
}

void MessageView::OnSure() {
  if (Application::IsMobilePlatform()) Application::Quit();
  root->SetActive(false);
}

void Describe(TypeBuilder<MessageView>& type) {
  type.About("The message box on canvas 2, for what the game cannot go on after: on a phone its button quits the game.")
      .Base<Behaviour>()
      .StaticMethod("CreateView", MessageView::CreateView)
      .Parameters("str")
      .Note("Opens a new box that shows str once it has loaded; it is dropped, not cached, when removed.")
      .Method("setTipsAndShow", &MessageView::setTipsAndShow)
      .Parameters("tips")
      .Note("Ignored while the box shows: it keeps its text.")
      .Field("textTips", &MessageView::textTips)
      .Field("btnSure", &MessageView::btnSure)
      .Note("Pressed, it hides the box; on Android and iPhone it quits the game first.")
      .Field("root", &MessageView::root)
      .Note("The box itself, which the button hides; the view stays on its canvas.");
}
OSTRADA_REGISTER(MessageView);

}  // namespace ostrada
