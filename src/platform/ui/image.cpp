/*
 * Builds the quads of an image: one for a simple or filled image, up to nine for a sliced one.
 * Parts are worked out as fractions, which `PartOf` applies to the layout rectangle for the place
 * on screen, and to the sprite's rectangle for the piece of the sheet to show there. `TakeChanges`
 * compares copies of what `Build` reads from the fields, so that the base class knows when the
 * shape is out of date.
 */
#include "platform/ui/image.h"

#include <array>

#include "platform/describe.h"

namespace ostrada {
namespace {

constexpr Rect kWhole{0, 0, 1, 1};

/// The part of `rect` that `fractions` names.
Rect PartOf(const Rect& rect, const Rect& fractions) {
  // For example, the fractions (0.5, 0, 0.5, 1) of the rectangle (10, 0, 200, 100) are (110, 0,
  // 100, 100).
  const Vector2 min = rect.Min() + rect.Size() * fractions.Min(), size = rect.Size() * fractions.Size();
  return {min.x, min.y, size.x, size.y};
}

/// The four lines that cut a rectangle of that size into nine, as fractions of it. Borders that do not fit shrink.
std::array<Vector2, 4> Cuts(Vector2 size, Vector4 border) {
  // Dividing by at least the sum of the borders keeps the inner lines from crossing. With borders
  // of 20 and 40, a width of 100 gives cuts at 0.2 and 0.6; a width of 30 is divided by 60
  // instead, both cuts fall on one third, and the middle column is empty.
  const Vector2 low(border.x, border.y), high(border.z, border.w), room = glm::max(size, low + high);
  return {Vector2(0), low / room, 1.0f - high / room, Vector2(1)};
}

Rect CellOf(const std::array<Vector2, 4>& cuts, int column, int row) {
  return {cuts[column].x, cuts[row].y, cuts[column + 1].x - cuts[column].x, cuts[row + 1].y - cuts[row].y};
}

}  // namespace

bool Image::TakeChanges() {
  // The sprite's rectangle and border are compared by value, so an edit of the same sprite is
  // noticed too. `FilledPart` stands for both fill fields: on an image that is not Filled it stays
  // the whole, and a new amount causes no rebuild.
  return Changed(shown_, Sheet(), Sheet() ? sprite->TextureRect() : Rect(), sprite ? sprite->border : Vector4(0), type,
                 FilledPart());
}

void Image::Build(const Rect& rect, float) {
  // Without a sheet there are no borders to keep, so a sliced image then becomes one plain quad.
  if (type == ImageType::Sliced && Sheet()) return BuildSliced(rect);
  // The same fractions cut both the area and the sprite, so filling uncovers the picture instead
  // of squeezing it: a quarter from the left shows the sprite's left quarter at its usual scale.
  AddPart(PartOf(rect, FilledPart()), FilledPart());
}

void Image::BuildSliced(const Rect& rect) {
  // The same borders are measured against two sizes. A border of 10 is 0.1 of a rectangle 100 wide
  // but 0.25 of a sprite 40 wide, so the corners keep their size and the middle stretches.
  const auto shown = Cuts(rect.Size(), sprite->border), source = Cuts(sprite->TextureRect().Size(), sprite->border);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Cells without width or height, as where a border is 0, are dropped by `AddQuad`.
      AddPart(PartOf(rect, CellOf(shown, column, row)), CellOf(source, column, row));
    }
  }
}

void Image::AddPart(const Rect& area, const Rect& from) {
  const Ref<Texture2D> sheet = Sheet();
  if (!sheet) return AddQuad(nullptr, area, kWhole);
  // As a rectangle one sheet pixel in size, it lets `PartOf` turn pixels into texture coordinates:
  // on a sheet 256 wide, an x of 64 becomes 0.25.
  const Rect to_uv{0, 0, 1.0f / sheet->Width(), 1.0f / sheet->Height()};
  AddQuad(sheet, area, PartOf(to_uv, PartOf(sprite->TextureRect(), from)));
}

Rect Image::FilledPart() const {
  if (type != ImageType::Filled) return kWhole;
  switch (fillOrigin) {
    case FillOrigin::Right:
      // The part ends at the right edge, so its start moves as it grows: an amount of 0.25 begins
      // at 0.75.
      return {1 - fill_amount_, 0, fill_amount_, 1};
    case FillOrigin::Bottom:
      return {0, 0, 1, fill_amount_};
    case FillOrigin::Top:
      return {0, 1 - fill_amount_, 1, fill_amount_};
    default:
      return {0, 0, fill_amount_, 1};
  }
}

void Describe(TypeBuilder<ImageType>& type) {
  type.About("How an image lays its sprite over its rectangle.")
      .Constant("Simple", ImageType::Simple)
      .Constant("Sliced", ImageType::Sliced)
      .Note("The sprite's borders keep their size, a canvas unit for each of its pixels.")
      .Constant("Filled", ImageType::Filled)
      .Note("Only fillAmount of it shows.");
}
OSTRADA_REGISTER_ENGINE(ImageType);

void Describe(TypeBuilder<FillOrigin>& type) {
  using enum FillOrigin;
  type.About("The edge that a filled image grows from.")
      .Constant("Left", Left)
      .Constant("Right", Right)
      .Constant("Bottom", Bottom)
      .Constant("Top", Top);
}
OSTRADA_REGISTER_ENGINE(FillOrigin);

void Describe(TypeBuilder<Image>& type) {
  type.About("A sprite stretched over its rectangle; without one, a plain colour.")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // In a file, "type" names the component.
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Note("From 0 to 1, for a Filled image; what is set is held to that.");
}
OSTRADA_REGISTER_ENGINE(Image);

void Describe(TypeBuilder<RawImage>& type) {
  type.About("Any texture stretched over its rectangle, such as one that a camera or a video draws into.")
      .Base<Graphic>()
      .Field("texture", &RawImage::texture)
      .Field("uvRect", &RawImage::uvRect)
      .Note("The part of the texture that shows, from 0 to 1 across it.");
}
OSTRADA_REGISTER_ENGINE(RawImage);

}  // namespace ostrada
