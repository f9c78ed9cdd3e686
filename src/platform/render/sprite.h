#pragma once

#include "platform/render/texture.h"

namespace ostrada {

/// A rectangle of a texture, as the UI shows it. An image file can be loaded as a sprite or as its texture.
class Sprite : public Object {
 public:
  Ref<Texture2D> texture;

  /// The widths in pixels of the edges that slicing does not stretch: left, bottom, right and top.
  Vector4 border{0};

  Sprite() = default;
  explicit Sprite(Ref<Texture2D> whole) : texture(std::move(whole)) {}
  Sprite(Ref<Texture2D> sheet, const Rect& rect, Vector4 edges = Vector4(0))
      : texture(std::move(sheet)), border(edges), rect_(rect) {}

  /// In pixels from the texture's lower left corner: all of the texture until it is set.
  Rect TextureRect() const;
  void SetTextureRect(const Rect& rect) { rect_ = rect; }

 private:
  std::optional<Rect> rect_;
};

}  // namespace ostrada
