#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "platform/render/painter.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"

namespace ostrada {

/// Beside a graphic: draws it four more times underneath, shifted along the diagonals.
class Outline : public Behaviour {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, 1};
};

/// Quadrilaterals with one texture, of four points each.
struct Quads {
  static constexpr int kCorners = 4;

  Ref<Texture> texture;
  std::vector<Painter::Point> points;
};

/// Whatever shows in a layout rectangle. Its fields may be written at any time: a graphic notices when it is next
/// drawn, and until something changes it is drawn from the points that it has kept.
class Graphic : public Behaviour {
 public:
  Color color = kWhite;
  bool raycastTarget = true;  ///< Whether pointers stop at its rectangle.
  Color tint = kWhite;        ///< Multiplies `color`. It belongs to the control that the graphic stands for.

  RectTransform& Rectangle() const { return RectTransform::Of(*this); }

  /// What to paint, in pixels; nothing when none of it would show.
  std::span<const Quads> Prepare(const PlacedGraphic& place);
  /// The box around what `Prepare` last gave.
  const Rect& PaintedBox() const { return painted_box_; }

  void Awake() override { Rectangle(); }

 protected:
  /// Whether the fields that the shape depends on have changed since the last call.
  virtual bool TakeChanges() = 0;
  /// Makes the shape by calls of `AddQuad`.
  virtual void Build(const Rect& rect, float pixels_per_unit) = 0;
  /// Whether the shape is made for whole pixels, so that its origin has to lie on one.
  virtual bool SnapsToPixels() const { return false; }

  void AddQuad(const Ref<Texture>& texture, const Rect& area, const Rect& uv);

  /// Brings `kept` up to date with `fields`, and tells whether that changed it.
  template <class... Fields>
  static bool Changed(std::optional<std::tuple<Fields...>>& kept, const std::type_identity_t<Fields>&... fields) {
    if (kept && *kept == std::tie(fields...)) return false;
    kept.emplace(fields...);
    return true;
  }

 private:
  void Rebuild(float pixels_per_unit);
  void Paint(const Matrix4x4& to_pixels, Vector2 shift, Color32 paint);

  std::vector<Quads> shape_, painted_;
  Vector2 shape_min_{0}, shape_max_{0};
  Rect painted_box_;
  std::optional<std::tuple<Rect, float>> built_for_;
  std::optional<std::tuple<Matrix4x4, Color32, Color32, Vector2>> painted_for_;
};

}  // namespace ostrada
