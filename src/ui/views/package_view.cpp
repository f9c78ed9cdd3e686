/*
 * Asks the player to confirm, and answers through one of two callbacks. CreateView loads the
 * prefab and hands both to Show, which stores them and makes the box visible. Awake subscribes the
 * buttons once; their handlers read the stored callbacks at the click, so another Show on the same
 * view replaces both without subscribing again.
 */
#include "ui/views/package_view.h"

#include "platform/describe.h"
#include "ui/views/open_view.h"

namespace ostrada {
namespace {

Ref<PackageView> instance;

}  // namespace

void PackageView::CreateView(PackageDelegate delegate, PackageDelegate cancle) {
  const auto show = [delegate, cancle](PackageView* view) {
    if (view) view->Show(delegate, cancle);
  };
  // Marked so that removal does not cache the context.
  OpenView<PackageView>(CanvasOrder::kDialog, "Assets/Prafeb/PackageView.prefab", show)->IsRemove = true;
}

Ref<PackageView> PackageView::Instance() { return instance; }

void PackageView::Show(PackageDelegate delegate, PackageDelegate cancle) {
  m_delegate = std::move(delegate);
  m_Cancle_delegate = std::move(cancle);
  // A null cancle leaves the player with the OK button alone.
  btnCancle->Owner().SetActive(m_Cancle_delegate != nullptr);
  m_bg->SetActive(true);
}

void PackageView::Awake() {
  // A newer view takes this over from an older one.
  instance = this;
  sure_ = btnSure->onClick.Subscribe([this] { Answer(m_delegate); });
  cancel_ = btnCancle->onClick.Subscribe([this] { Answer(m_Cancle_delegate); });
  m_bg->SetActive(false);
}

// The callback is taken by value, so it stays alive while it runs even if it calls Show and
// replaces the stored one.
void PackageView::Answer(PackageDelegate call) {
  if (call) call();
  m_bg->SetActive(false);
}

void Describe(TypeBuilder<PackageView>& type) {
  type.About("The confirm box on canvas 2: OK, and a cancel button when there is something to do on cancelling.")
      .Base<Behaviour>()
      .Field("m_text", &PackageView::m_text)
      .Note("Not used by the box.")
      .Field("m_bg", &PackageView::m_bg)
      .Note("The box itself, which either button hides; the view stays on its canvas.")
      .Field("btnSure", &PackageView::btnSure)
      .Field("btnCancle", &PackageView::btnCancle)
      .Note("Shown only when there is a cancel callback.");
}
OSTRADA_REGISTER(PackageView);

}  // namespace ostrada
