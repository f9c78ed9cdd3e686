#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace ostrada {

class Image;
class RawImage;
class RectTransform;
class Text;

/// A card of the advert panel, about the advertised product.
class AdContext : public Behaviour {
 public:
  std::vector<Ref<Text>> title;
  std::vector<Ref<RawImage>> icons;
  std::vector<Ref<Image>> stars;  ///< The template shows them unfilled.
  std::vector<Ref<Text>> marks;
  std::optional<std::vector<Ref<Text>>> contexts;  ///< A card without this list is never filled.
  Ref<RectTransform> group;                        ///< A layout that depends on the texts; may be missing.

  /// Fills the card for the manager's current advert. The stars and the logo follow when they have been loaded, also
  /// while the card is hidden, unless it has been destroyed by then. A card waits for one logo at a time: a later call
  /// ends the download of the last one.
  void RefreshUI();

 private:
  void FillStars(int score);
  /// The `load`th logo of the card, until the card is destroyed or a later load begins.
  static Routine LoadLogo(Ref<AdContext> card, std::string url, int load);

  int logo_loads_ = 0;
};

}  // namespace ostrada
