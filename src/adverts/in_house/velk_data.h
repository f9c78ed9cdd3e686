#pragma once

#include <string>

namespace ostrada {

/// One of the maker's own adverts, as the scripts describe it.
struct VelkData {
  std::string videoUrl;     ///< The address of its bundle, which is also its key in the cache.
  std::string videoTitile;  ///< The product's name on the card.
  std::string logo;         ///< The address of the product's icon; empty for none.
  int score = 0;            ///< The product's rating, in stars.
  int adType = 0;           ///< Which of the panel's cards shows it, from 1.
  int jumpType = 0;         ///< 0 leads to a mini program, 1 to a service account, 2 to 4 to the web, others nowhere.
  std::string jumpContent;  ///< That program, account or web address.

  // Only kept for the scripts.
  std::string id;
  std::string videoContent;
  float videoTime = 0;
  int screenType = 0;
  int videoClose = 0;
};

}  // namespace ostrada
