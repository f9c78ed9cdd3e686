#pragma once

#include "platform/scene.h"

// Components that a developer puts into a scene to find something out about it.

namespace ostrada {

class RenderTexture;
class Texture;

/// Gives its layout rectangle a fixed place and size, and logs what it reads back.
class Rect001 : public Behaviour {
 public:
  void Start() override;
};

/// When the key S is released, saves the target texture of the camera beside it as a PNG file with its object's name:
/// in the folder of the setting "debug.snapshotFolder", or else in the persistent data folder.
class SaveRenderTexture : public Behaviour {
 public:
  Ref<Texture> _image;  ///< Scenes may set it; nothing reads it.

  void Start() override;
  void Update() override;

 private:
  Ref<RenderTexture> _texture;
};

/// Logs how many active objects are still named "GameObject".
class Testinput : public Behaviour {
 public:
  void Start() override;
};

}  // namespace ostrada
