/*
 * Decides whether a pointer hits a widget by shape rather than by rectangle. Both filters bring
 * the screen point into the rectangle's local space, and count a point that cannot be brought
 * there as a miss. The circle compares the distance from the pivot; the sprite filter turns the
 * point into a texel and compares its alpha.
 */
#include "ui/widgets/raycast_masks.h"

#include <cmath>

#include "platform/describe.h"

namespace ostrada {
namespace {

/// Along one axis: the texel that an image shows at `place`, which counts from the image's lower left corner.
int TexelAt(const Image& image, int axis, float place) {
  const Rect source = image.sprite->TextureRect();
  const Vector4 border = image.type == ImageType::Sliced ? image.sprite->border : Vector4(0);
  const float low = border[axis], high = border[axis + 2];
  const float shown = image.Rectangle().Size()[axis], texels = source.Size()[axis];
  // In a sliced image the borders keep their size and the middle stretches. With 30 texels shown
  // over 100 units and borders of 10, place 5 gives 5, 95 gives 30 - 5 = 25, and 50 gives 10 + 0.5
  // * 10 = 15.
  const float offset = place < low ? place
                       : place > shown - high
                           ? texels - (shown - place)
                           : low + Clamp01((place - low) / (shown - low - high)) * (texels - low - high);
  const float texel = std::floor(source.Min()[axis] + offset);
  // Zero also takes NaN, for which the comparison is false, so the cast gets a number in range.
  return texel > 0 ? static_cast<int>(std::min<float>(texel, kMaxTextureSize)) : 0;
}

}  // namespace

bool CircleRaycastMask::IsRaycastLocationValid(Vector2 screen, const Ref<Camera>& camera) {
  const std::optional<Vector2> local = RectTransform::Of(*this).ScreenToLocal(screen, camera);
  return local && glm::length(*local) <= r;
}

bool IrregularRaycastMask::IsRaycastLocationValid(Vector2 screen, const Ref<Camera>& camera) {
  const Image& image = *Owner().RequireComponent<Image>();
  if (!image.sprite || !image.sprite->texture) return true;  // It shows as a plain rectangle.
  const std::optional<Vector2> local = image.Rectangle().ScreenToLocal(screen, camera);
  if (!local) return false;
  // Local points count from the pivot, TexelAt from the lower left corner.
  const Vector2 place = *local - image.Rectangle().LocalRect().Min();
  try {
    return image.sprite->texture->GetPixel(TexelAt(image, 0, place.x), TexelAt(image, 1, place.y)).a > alpahThreshold;
  } catch (const Error& error) {
    Log::Error("Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write Enabled'{}",
               error.what());
    Destroy(this);
    return false;
  }
}

void Describe(TypeBuilder<CircleRaycastMask>& type) {
  type.About("Lets clicks through only inside the circle, as wide as its rectangle, around the rectangle's pivot.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(CircleRaycastMask);

void Describe(TypeBuilder<IrregularRaycastMask>& type) {
  type.About("Lets clicks through only where its image's sprite is opaque enough.")
      .Base<Behaviour>()
      .Field("alpahThreshold", &IrregularRaycastMask::alpahThreshold)
      .Note("From 0 to 1: a click counts where the sprite's alpha is above it.");
}
OSTRADA_REGISTER(IrregularRaycastMask);

}  // namespace ostrada
