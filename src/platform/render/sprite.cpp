#include "platform/render/sprite.h"

#include "platform/describe.h"

namespace ostrada {

Rect Sprite::TextureRect() const {
  if (rect_ || !texture) return rect_.value_or(Rect());
  return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

void Describe(TypeBuilder<Sprite>& type) {
  type.Base<Object>()
      .Constructor<Ref<Texture2D>>()
      .Constructor<Ref<Texture2D>, Rect, Vector4>(Defaults(Vector4(0)))
      .Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::TextureRect, &Sprite::SetTextureRect)
      .Field("border", &Sprite::border);
}
OSTRADA_REGISTER_ENGINE(Sprite);

}  // namespace ostrada
