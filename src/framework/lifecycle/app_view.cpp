#include "framework/lifecycle/app_view.h"

#include <algorithm>

#include "platform/describe.h"

namespace ostrada {
namespace {

std::vector<std::string> MessageList() {
  return {NotiConst::UPDATE_MESSAGE, NotiConst::UPDATE_EXTRACT, NotiConst::UPDATE_DOWNLOAD, NotiConst::UPDATE_PROGRESS};
}

}  // namespace

void AppView::Awake() {
  RemoveMessage(*this, MessageList());
  RegisterMessage(*this, MessageList());
}

void AppView::OnMessage(IMessage& update) {
  if (std::ranges::count(MessageList(), update.Name()) == 0) return;
  message = update.Body().IsNil() ? "" : update.Body().ToString();
}

void Describe(TypeBuilder<AppView>& type) { type.Base<View>(); }
OSTRADA_REGISTER(AppView);

}  // namespace ostrada
