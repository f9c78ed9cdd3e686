#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/render_texture.h"

namespace ostrada {

/// A render texture on loan from the renderer's pool, which gets it back when this ends. It is filtered bilinearly and
/// holds whatever its last user left. Main thread; it must end before the application does.
class TemporaryTexture {
 public:
  TemporaryTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  TemporaryTexture(TemporaryTexture&& other) noexcept = default;
  TemporaryTexture& operator=(TemporaryTexture&& other) noexcept;
  ~TemporaryTexture() { GiveBack(); }

  /// How many are on loan now.
  static int OutCount();

  RenderTexture& operator*() const { return *texture_; }
  RenderTexture* operator->() const { return &*texture_; }

 private:
  void GiveBack();

  Ref<RenderTexture> texture_;
};

/// The textures that wait for their next loan. The render system owns it.
class TexturePool {
 public:
  /// Frees those that nobody has asked for in the last few frames, as after a change of the screen's size.
  void FreeUnused();

 private:
  friend class TemporaryTexture;

  struct Spare {
    Ref<RenderTexture> texture;
    std::int64_t last_frame;
  };

  std::vector<Spare> spares_;
  int out_count_ = 0;
};

}  // namespace ostrada
