#pragma once

#include "platform/event.h"
#include "platform/scene.h"

namespace ostrada {

class RawImage;
class RectTransform;
class Texture2D;
struct PointerEventData;

/// The paint view's colour picker: a square of saturation (to the right) and value (upwards), and a bar that chooses
/// the square's hue. The view's template wires their presses and drags to the two handlers.
class ColorBoard : public Behaviour {
 public:
  Ref<RawImage> zone_image;    ///< The square.
  Ref<RawImage> height_image;  ///< The hue bar.
  float color_value = 0;       ///< The hue, from the bar's bottom at 0 to its top at 1. Both ends are red.
  Color cur_select_color;
  Event<Color> call;  ///< Raised with each colour that is picked from the square.

  void Start() override;

  /// Picks the square's colour that is nearest to the pointer.
  void pointerEventData(const PointerEventData& event);
  /// Picks a hue from the bar. It reports no colour.
  void HpointerEventData(const PointerEventData& event);

  /// Redraws the square for `color_value`. Before the first frame, which draws it anyway, this does nothing.
  void UpdateColorAtlas();

  /// The point in the space of the `UIRoot`'s rectangle, as that root's camera sees it.
  Vector2 ScreenPointToLocalPointInRectangle(Vector2 screen) const;

 private:
  Ref<Texture2D> _colorZone, option_board;
  Ref<RectTransform> zone_transform, height_transform;
};

}  // namespace ostrada
