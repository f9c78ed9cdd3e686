#include "driving/cameras/player_view.h"

#include "platform/describe.h"

namespace ostrada {

void PlayerView::OnWillRenderObject(Camera&) { Log::Info("OnWillRenderObject"); }

void PlayerView::OnBecameVisible() {
  Log::Info("OnBecameVisible");
  Owner().SetActive(true);
}

void PlayerView::OnBecameInvisible() {
  Log::Info("OnBecameInvisible");
  Owner().SetActive(false);
}

void Describe(TypeBuilder<PlayerView>& type) {
  type.Base<Behaviour>()
      .Field("meshes", &PlayerView::meshes)
      .Field("meshRoades", &PlayerView::meshRoades)
      .Field("group", &PlayerView::group);
}
OSTRADA_REGISTER(PlayerView);

}  // namespace ostrada
