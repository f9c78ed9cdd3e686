#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace ostrada {

/// For developers: logs what the cameras make of the renderer beside it, and deactivates its object when the last of
/// them loses sight of it.
class PlayerView : public Behaviour, public RendererListener {
 public:
  // Scenes may set these; nothing reads them.
  std::vector<Ref<GameObject>> meshes, meshRoades;
  Ref<Component> group;

  void OnWillRenderObject(Camera& camera) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace ostrada
