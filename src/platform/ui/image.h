#pragma once

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace ostrada {

enum class ImageType {
  Simple,
  Sliced,  ///< The sprite's borders keep their size, a canvas unit for each of its pixels.
  Filled,  ///< Only `fillAmount` of it shows.
};

/// The edge that a filled image grows from.
enum class FillOrigin { Left, Right, Bottom, Top };

/// A sprite stretched over its rectangle; without one, a plain colour.
class Image : public Graphic {
 public:
  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillOrigin fillOrigin = FillOrigin::Left;

  /// From 0 to 1; what is set is clamped to that.
  float FillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount) { fill_amount_ = Clamp01(amount); }

 private:
  bool TakeChanges() override;
  void Build(const Rect& rect, float pixels_per_unit) override;
  void BuildSliced(const Rect& rect);
  /// Shows the part `from` of the sprite, in fractions of it, at `area`.
  void AddPart(const Rect& area, const Rect& from);
  Rect FilledPart() const;
  Ref<Texture2D> Sheet() const { return sprite ? sprite->texture : nullptr; }

  float fill_amount_ = 1;
  std::optional<std::tuple<Ref<Texture2D>, Rect, Vector4, ImageType, Rect>> shown_;
};

/// Any texture stretched over its rectangle, such as one that a camera or a video draws into.
class RawImage : public Graphic {
 public:
  Ref<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

 private:
  bool TakeChanges() override { return Changed(shown_, texture, uvRect); }
  void Build(const Rect& rect, float) override { AddQuad(texture, rect, uvRect); }

  std::optional<std::tuple<Ref<Texture>, Rect>> shown_;
};

}  // namespace ostrada
