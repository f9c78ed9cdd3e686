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
        if (view) view->setTipsAndShow(str);
      });
  Log::Info("==========context = {}", context->ToString());
  context->IsRemove = true;
}

void MessageView::CreateTranslated(const std::string& id) {
  CreateView(LanguageManager::Instance().GetItemLanguage(id));
}

void MessageView::setTipsAndShow(const std::string& tips) {
  if (root->ActiveSelf()) return;
  textTips->text = tips;
  root->SetActive(true);
}

void MessageView::Awake() {
  sure_ = btnSure->onClick.Subscribe([this] { OnSure(); });
  root->SetActive(false);
}

void MessageView::OnSure() {
  if (Application::IsMobilePlatform()) Application::Quit();
  root->SetActive(false);
}

void Describe(TypeBuilder<MessageView>& type) {
  type.Base<Behaviour>()
      .StaticMethod("CreateView", MessageView::CreateView)
      .Method("setTipsAndShow", &MessageView::setTipsAndShow)
      .Field("textTips", &MessageView::textTips)
      .Field("btnSure", &MessageView::btnSure)
      .Field("root", &MessageView::root);
}
OSTRADA_REGISTER(MessageView);

}  // namespace ostrada
