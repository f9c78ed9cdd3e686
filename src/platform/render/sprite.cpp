/*
 * Works out which part of a texture a sprite shows, falling back to the whole texture, and
 * describes the class to scripts.
 */
#include "platform/render/sprite.h"

#include "platform/describe.h"

namespace ostrada {

Rect Sprite::TextureRect() const {
  // A rectangle that was set comes back as it is, even without a texture; with neither, the result
  // is a default `Rect`.
  if (rect_ || !texture) return rect_.value_or(Rect());
  // Computed at each call, so it follows a texture that is replaced or changes size.
  return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

void Describe(TypeBuilder<Sprite>& type) {
  type.About("A rectangle of a texture, as UI images show it, with edges that slicing does not stretch.")
      .Base<Object>()
      .Constructor<Ref<Texture2D>>()
      .Parameters("texture")
      .Note("All of the texture.")
      .Constructor<Ref<Texture2D>, Rect, Vector4>(Defaults(Vector4(0)))
      .Parameters("texture", "rect", "border")
      .Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::TextureRect, &Sprite::SetTextureRect)
      .Note("In pixels from the texture's lower left corner; all of the texture until it is set.")
      .Field("border", &Sprite::border)
      .Note("The widths in pixels of the edges that slicing does not stretch: left, bottom, right and top.");
}
OSTRADA_REGISTER_ENGINE(Sprite);

}  // namespace ostrada
