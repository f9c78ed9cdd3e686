/*
 * Turns a graphic into coloured quads in pixels, in two stages whose results are kept. `Rebuild`
 * has the subclass make the shape in the units of its rectangle, through `AddQuad`; `Paint` then
 * copies that shape with the transform and a colour applied. `Prepare` repeats a stage only when
 * its inputs have changed, so a graphic that merely moves is painted again but not built again.
 * The span that it returns points into `painted_`, which the next repaint overwrites.
 */
#include "platform/ui/graphic.h"

#include <limits>

#include "platform/describe.h"
#include "platform/ui/paint_queue.h"

namespace ostrada {
namespace {

Color32 ToBytes(Vector4 color) { return Color32::From({color.r, color.g, color.b, color.a}); }

}  // namespace

std::span<const Quads> Graphic::Prepare(const PlacedGraphic& place) {
  const Vector4 paint = color.AsVector() * tint.AsVector();
  // Tested on the byte that would be painted, so a nearly transparent graphic is skipped too.
  // Returning before `TakeChanges` leaves pending changes to be found once the graphic shows
  // again.
  if (ToBytes(paint).a == 0) return {};
  const bool resized = Changed(built_for_, Rectangle().LocalRect(), place.pixels_per_unit);
  // `TakeChanges` stands first because `||` would skip it after a resize; the change would then
  // stay pending and cause a second rebuild.
  if (TakeChanges() || resized) Rebuild(place.pixels_per_unit);
  if (shape_.empty()) return {};

  const Ref<Outline> outline = GetComponent<Outline>();
  const bool outlined = outline && outline->Enabled();
  const Vector2 reach = outlined ? glm::abs(outline->effectDistance) : Vector2(0);
  // The outline fades with its graphic: an effect alpha of 0.5 under a paint alpha of 0.5 gives
  // 0.25. Without an outline the colour is a fixed one, so that it causes no repaint.
  const Color32 edge =
      outlined ? ToBytes(outline->effectColor.AsVector() * Vector4(1, 1, 1, paint.a)) : Color32{.a = 0};

  Matrix4x4 to_pixels = place.to_pixels;
  // Rounds only the translation: an origin at (10.4, 20.6) moves to (10, 21), and the column's
  // last element stays 1.
  if (SnapsToPixels()) to_pixels[3] = glm::floor(to_pixels[3] + 0.5f);
  // The box grows on both sides: a shape from 0 to 10 with a reach of 1 starts at -1 and is 12
  // long.
  const Vector2 min = shape_min_ - reach, size = shape_max_ + reach - min;
  painted_box_ = BoxAround({min.x, min.y, size.x, size.y}, to_pixels);
  if (!Overlap(painted_box_, place.clip)) return {};

  if (Changed(painted_for_, to_pixels, ToBytes(paint), edge, reach)) {
    painted_.clear();
    if (outlined) {
      // The copies come before the graphic itself, since later quads are drawn over earlier ones.
      for (Vector2 way : {Vector2(1, 1), {1, -1}, {-1, 1}, {-1, -1}}) Paint(to_pixels, way * reach, edge);
    }
    Paint(to_pixels, Vector2(0), ToBytes(paint));
  }
  return painted_;
}

void Graphic::AddQuad(const Ref<Texture>& texture, const Rect& area, const Rect& uv) {
  // Written as a negation so that NaN is turned away as well as zero and negative sizes.
  if (!(area.width > 0 && area.height > 0)) return;
  // Only the last batch is looked at, which keeps the quads in the order in which they were added
  // even when textures alternate.
  if (shape_.empty() || shape_.back().texture != texture) shape_.push_back({texture});
  for (Vector2 corner : {Vector2(0, 0), {0, 1}, {1, 1}, {1, 0}}) {
    shape_.back().points.push_back({area.Min() + area.Size() * corner, uv.Min() + uv.Size() * corner});
  }
  shape_min_ = glm::min(shape_min_, area.Min());
  shape_max_ = glm::max(shape_max_, area.Max());
}

void Graphic::Rebuild(float pixels_per_unit) {
  shape_.clear();
  shape_min_ = Vector2(std::numeric_limits<float>::max());
  // The box starts inside out, so that the first quad replaces both corners.
  shape_max_ = -shape_min_;
  // Forces a repaint: the new shape has to be painted even if the transform and the colours are
  // the same as before.
  painted_for_.reset();
  Build(Rectangle().LocalRect(), pixels_per_unit);
}

void Graphic::Paint(const Matrix4x4& to_pixels, Vector2 shift, Color32 paint) {
  for (const Quads& quads : shape_) {
    // `emplace_back` copies the batch, so `shape_` keeps its untransformed points for the next
    // repaint.
    for (Painter::Point& point : painted_.emplace_back(quads).points) {
      point.position = to_pixels * Vector4(point.position + shift, 0, 1);
      point.color = paint;
    }
  }
}

void Describe(TypeBuilder<Graphic>& type) {
  type.About("The base of whatever shows in a layout rectangle: images and texts.")
      .Base<Behaviour>()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Note("Whether pointers stop at its rectangle.")
      .ReadOnly("rectTransform", &Graphic::Rectangle);
}
OSTRADA_REGISTER_ENGINE(Graphic);

void Describe(TypeBuilder<Outline>& type) {
  type.About("Beside a graphic: draws it four more times underneath, shifted along the diagonals.")
      .Base<Behaviour>()
      .Field("effectColor", &Outline::effectColor)
      .Field("effectDistance", &Outline::effectDistance)
      .Note("How far each copy is shifted, in canvas units along x and y.");
}
OSTRADA_REGISTER_ENGINE(Outline);

}  // namespace ostrada
