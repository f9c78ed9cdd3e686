/*
 * Draws a square of saturation and value and a bar of hues into textures, and turns presses and
 * drags on them into colours. Start has to run first, because it makes both textures and takes the
 * rectangles that the two handlers measure the pointer against. A place on the bar becomes
 * color_value and a redrawn square. A place on the square becomes a pixel, whose colour is stored
 * and sent to the listeners of call, so the square's texture is both what is shown and the table
 * that picks are read from.
 */
#include "driving/refit/color_board.h"

#include <cmath>

#include "driving/vehicle/anchor.h"
#include "platform/describe.h"
#include "platform/ui/events/pointer_events.h"
#include "platform/ui/image.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

constexpr int kZonePixels = 64;
constexpr int kBarWidth = 38, kBarHeight = 422;

/// Each argument runs from 0 to 1.
Color FromHsv(float hue, float saturation, float value) {
  constexpr float kSectors = 6;  // Red, yellow, green, cyan, blue, magenta.
  const auto channel = [&](float own_sector) {
    // Runs from 0, at the hue opposite this channel's own, to 3, at its own. Repeat wraps the
    // difference, so that hues just below 1 count as near red.
    const float sectors_from_opposite = std::abs(Repeat(hue * kSectors - own_sector, kSectors) - kSectors / 2);
    // Within one sector of its own hue a channel stays at full value, and within one sector of the
    // opposite it drops by the whole saturation. Hue 1/12 is sector 0.5: red is 2.5 from its
    // opposite and loses nothing, green is 1.5 and loses half, blue is 0.5 and loses all, so at
    // full saturation and value the result is the orange (1, 0.5, 0).
    return value * (1 - saturation * Clamp01(2 - sectors_from_opposite));
  };
  return {channel(0), channel(2), channel(4)};
}

Ref<Texture2D> MakeClampedTexture(int width, int height) {
  const Ref<Texture2D> texture = Make<Texture2D>(width, height);
  texture->wrapMode = TextureWrapMode::Clamp;  // Or the opposite edge would bleed in.
  return texture;
}

/// `color_at` gets each pixel's lower left corner, as fractions of the texture.
template <class ColorAt>
void Fill(Texture2D& texture, ColorAt color_at) {
  const Vector2 size(texture.Width(), texture.Height());
  for (int y = 0; y < texture.Height(); ++y) {
    // Dividing by the size and not by size - 1 means that 1 is not reached: the square's last
    // column has saturation 63/64.
    for (int x = 0; x < texture.Width(); ++x) texture.SetPixel(x, y, color_at(Vector2(x, y) / size));
  }
  texture.Apply();
}

/// In the rectangle's own space. A drag that has left all graphics hits nothing, but still points somewhere.
Vector2 PointerPosition(const RectTransform& rectangle, const PointerEventData& event) {
  const PointerHit& hit = event.pointerCurrentRaycast;
  if (hit.gameObject) return rectangle.InverseTransformPoint(hit.worldPosition);
  // When the screen point cannot be projected either, the rectangle's local origin stands in for
  // it.
  return rectangle.ScreenToLocal(event.position, event.pressEventCamera).value_or(Vector2(0));
}

/// The place in the rectangle that is nearest to the pointer, from 0 to 1 along each side.
Vector2 PlaceIn(const RectTransform& rectangle, const PointerEventData& event) {
  const Vector2 size = rectangle.Size(), from_corner = PointerPosition(rectangle, event) - rectangle.LocalRect().Min();
  // A side without length gives 0 instead of a division by zero; a pointer beyond an edge is
  // clamped to that edge.
  const auto along = [&](int axis) { return size[axis] > 0 ? Clamp01(from_corner[axis] / size[axis]) : 0; };
  return {along(0), along(1)};
}

}  // namespace

void ColorBoard::Start() {
  RawImage& square = Anchor(*this, zone_image, "zone_image");
  RawImage& bar = Anchor(*this, height_image, "height_image");
  zone_transform = square.Rectangle();
  height_transform = bar.Rectangle();
  square.texture = _colorZone = MakeClampedTexture(kZonePixels, kZonePixels);
  bar.texture = option_board = MakeClampedTexture(kBarWidth, kBarHeight);
  // The bar does not depend on color_value, so it is drawn just this once.
  Fill(*option_board, [](Vector2 place) { return FromHsv(place.y, 1, 1); });
  // Has to follow the creation of _colorZone, without which it would return at once.
  UpdateColorAtlas();
}

void ColorBoard::UpdateColorAtlas() {
  if (!_colorZone) return;
  // Brings a color_value set from outside into range: 1.25 becomes 0.25, -0.25 becomes 0.25, and
  // the bar's top, 1, becomes 0, which is the same red.
  const float hue = std::abs(std::fmod(color_value, 1.0f));
  Fill(*_colorZone, [hue](Vector2 place) { return FromHsv(hue, place.x, place.y); });
}

void ColorBoard::pointerEventData(const PointerEventData& event) {
  // zone_transform is empty until Start has run, so this raises before _colorZone could be used
  // without a texture.
  const Vector2 place = PlaceIn(Anchor(*this, zone_transform, "square yet"), event);
  // The far edges need the limit: a place of 1 gives 64, one past the last pixel, and becomes 63,
  // while 0.5 gives 32.
  const glm::ivec2 pixel = glm::min(glm::ivec2(place * float{kZonePixels}), kZonePixels - 1);
  // Stored before the event is raised, so that a listener that reads the field finds the new
  // colour.
  cur_select_color = _colorZone->GetPixel(pixel.x, pixel.y);
  call.Raise(cur_select_color);
}

void ColorBoard::HpointerEventData(const PointerEventData& event) {
  // cur_select_color keeps the colour of the earlier hue until the square is next pressed or
  // dragged.
  color_value = PlaceIn(Anchor(*this, height_transform, "hue bar yet"), event).y;
  UpdateColorAtlas();
}

Vector2 ColorBoard::ScreenPointToLocalPointInRectangle(Vector2 screen) const {
  const Ref<UIRoot> root = UIRoot::Instance();
  if (!root) throw Error("{} finds no UIRoot", ToString());
  return RectTransform::Of(*root).ScreenToLocal(screen, root->m_ui_camera).value_or(Vector2(0));
}

// color_value is bound as a plain field: a script that writes it has to call UpdateColorAtlas
// afterwards to see the square change.
void Describe(TypeBuilder<ColorBoard>& type) {
  type.About(
          "The paint view's colour picker: a square of saturation (to the right) and value (upwards), and a bar for its hue.")
      .Base<Behaviour>()
      .Field("zone_image", &ColorBoard::zone_image)
      .Note("The square; without it, like height_image, the first frame raises.")
      .Field("height_image", &ColorBoard::height_image)
      .Note("The hue bar.")
      .Field("color_value", &ColorBoard::color_value)
      .Note("The hue, from the bar's bottom at 0 to its top at 1; both ends are red.")
      .Field("cur_select_color", &ColorBoard::cur_select_color)
      .Note("The colour picked last.")
      .ReadOnly("call", &ColorBoard::call)
      .Parameters("color")
      .Note("Raised with each colour picked from the square.")
      .Method("pointerEventData", &ColorBoard::pointerEventData)
      .Parameters("event")
      .Note(
          "For the square's presses and drags: picks the colour under the pointer and raises call; it raises before the first frame.")
      .Method("HpointerEventData", &ColorBoard::HpointerEventData)
      .Parameters("event")
      .Note("For the bar's presses and drags: picks a hue and redraws the square, but reports no colour.")
      .Method("UpdateColorAtlas", &ColorBoard::UpdateColorAtlas)
      .Note("Redraws the square for color_value; before the first frame, which draws it anyway, it does nothing.")
      .Method("ScreenPointToLocalPointInRectangle", &ColorBoard::ScreenPointToLocalPointInRectangle)
      .Parameters("screen")
      .Note(
          "The point in the space of UIRoot.Instance's rectangle, as that root's camera sees it; without a UIRoot it raises.");
}
OSTRADA_REGISTER(ColorBoard);
// The signature has to agree with the Event<Color> that call is.
OSTRADA_REGISTER_DELEGATE("ColorBoard.ColorBoardCallBack", std::function<void(Color)>, {"color"},
                          "A listener of ColorBoard.call: called with each colour picked from the square.");

}  // namespace ostrada
