/*
 * Puts a canvas of text lines over the game and keeps the last of them in step with progress
 * messages. Awake subscribes to the four update messages and builds the labels; from then on
 * OnMessage stores the text it is given and copies it into the last label. The labels live on an
 * object of their own below the view's node, which is shown, hidden and destroyed along with the
 * view.
 */
#include "framework/lifecycle/app_view.h"

#include <algorithm>
#include <limits>

#include "platform/describe.h"
#include "platform/ui/text/text.h"

namespace ostrada {
namespace {

// Areas are measured from the top left corner with y growing downwards. AddLabel turns this one
// into the offsets (10, -170) and (970, -120) from the parent's top left anchor, where y grows
// upwards.
constexpr Rect kMessageArea{10, 120, 960, 50};

constexpr std::pair<Rect, const char*> kHelp[] = {
    {{10, 0, 500, 50}, "(1) The scripts start from \"Main.lua\", then \"Logic/Game\"."},
    {{10, 20, 500, 50}, "(2) ostrada-pack makes a package from a source folder."},
    {{10, 40, 500, 50}, "(3) --package chooses the package, --data the data folder."},
    {{10, 60, 900, 50}, "(4) To unpack again, delete the data folder or raise the package's version code."},
    {{10, 80, 500, 50}, "(5) Remove \"GlobalGenerator\" from the scene to hide these lines."},
};

std::vector<std::string> MessageList() {
  return {NotiConst::UPDATE_MESSAGE, NotiConst::UPDATE_EXTRACT, NotiConst::UPDATE_DOWNLOAD, NotiConst::UPDATE_PROGRESS};
}

}  // namespace

void AppView::Awake() {
  RemoveMessage(*this, MessageList());
  RegisterMessage(*this, MessageList());

  labels_ = GameObject::New("Labels", kTypeOf<RectTransform>);
  labels_->Node().SetParent(Node());
  // The largest sorting order draws the labels over canvases with a lower one.
  labels_->AddComponent<Canvas>()->sortingOrder = std::numeric_limits<int>::max();
  for (const auto& [area, line] : kHelp) AddLabel(area, line);
  message_label_ = AddLabel(kMessageArea, message);
  // OnEnable and OnDisable pass by without effect while there are no labels, so their state is
  // brought in line here.
  ShowLabels(Enabled());
}

Ref<Text> AppView::AddLabel(const Rect& from_top_left, std::string text) const {
  const Ref<Text> label = GameObject::New("Label", kTypeOf<RectTransform>)->AddComponent<Text>();
  label->text = std::move(text);
  // The labels lie over the game's own interface, so they must not catch the presses meant for
  // what is below.
  label->raycastTarget = false;
  RectTransform& rectangle = label->Rectangle();
  rectangle.SetParent(labels_->Node(), false);
  rectangle.SetAnchors({0, 1}, {0, 1});
  rectangle.SetOffsets({from_top_left.x, -from_top_left.Max().y}, {from_top_left.Max().x, -from_top_left.y});
  return label;
}

void AppView::ShowLabels(bool show) const {
  if (labels_) labels_->SetActive(show);
}

void AppView::OnMessage(IMessage& update) {
  if (std::ranges::count(MessageList(), update.Name()) == 0) return;
  // A message without a body clears the line. The text is kept in the field even when there is no
  // label to show it.
  message = update.Body().IsNil() ? "" : update.Body().ToString();
  if (message_label_) message_label_->text = message;
}

void Describe(TypeBuilder<AppView>& type) {
  type.About("The developers' status view: a few lines of help and the last progress message, drawn over the game.")
      .Base<View>();
}
OSTRADA_REGISTER(AppView);

}  // namespace ostrada
