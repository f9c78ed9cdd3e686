/*
 * Turns the renderer's visibility callbacks into log lines, and the last two also into the active
 * state of the whole object, not just of the renderer.
 */
#include "driving/cameras/player_view.h"

#include "platform/describe.h"

namespace ostrada {

// The camera is not named in the log, so lines from several cameras look alike.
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
  type.About(
          "For developers: logs what the cameras make of the renderer beside it, and deactivates its object when the last of them loses sight of it.")
      .Base<Behaviour>()
      .Field("meshes", &PlayerView::meshes)
      .Note("Scenes may set it, like meshRoades and group; nothing reads them.")
      .Field("meshRoades", &PlayerView::meshRoades)
      .Field("group", &PlayerView::group);
}
OSTRADA_REGISTER(PlayerView);

}  // namespace ostrada
