/*
 * Fills an advert card in two stages. The texts are set at once from the manager's current record,
 * while the star sprites and the logo arrive later, through a callback and a routine. Both late
 * steps hold a reference to the card and test it before use, since the card may be gone by then.
 * RefreshUI and LoadLogo share a counter that tells a running download when a newer one has
 * replaced it.
 */
#include "adverts/in_house/ad_context.h"

#include "adverts/in_house/velk_manager.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "platform/describe.h"
#include "platform/http.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text/text.h"
#include "platform/web_request.h"

namespace ostrada {
namespace {

constexpr std::string_view kSpriteSheet = "Assets/Texture/AD/velkAd.png";
constexpr std::string_view kStarSprite = "ad_star";

// Empty entries in the list are skipped, so a card may leave some of its labels unset.
void ShowOnAll(const std::vector<Ref<Text>>& labels, const std::string& text) {
  for (const Ref<Text>& label : labels) {
    if (label) label->text = text;
  }
}

/// Null for bytes that are no picture.
Ref<Texture2D> DecodeLogo(const Bytes& file) {
  // A decoding error ends here as null, which LoadLogo treats like a failed download: the icons
  // keep the texture they had.
  try {
    const Ref<Texture2D> logo = Make<Texture2D>(Bitmap::Decode(file));
    logo->wrapMode = TextureWrapMode::Clamp;
    return logo;
  } catch (const Error& error) {
    Log::Warning("an advert's logo is damaged: {}", Log::Outside(error.what()));
    return nullptr;
  }
}

}  // namespace

void AdContext::RefreshUI() {
  const Ref<VelkManager> manager = VelkManager::Instance();
  const std::shared_ptr<VelkData> record = manager->Data();
  // A missing list of contexts leaves the whole card untouched, its stars, marks and logo
  // included.
  if (!record || !contexts) return;
  ShowOnAll(*contexts, record->videoTitile);
  if (!stars.empty()) FillStars(record->score);
  ShowOnAll(marks, fmt::format("{}.0", record->score));
  ShowOnAll(title, record->videoTitile);
  if (group) LayoutController::Rebuild(*group);
  // The manager hosts the routine, because hiding the card would end one of its own.
  if (!record->logo.empty()) manager->StartRoutine(LoadLogo(Ref(this), record->logo, ++logo_loads_));
}

void AdContext::FillStars(int score) {
  // The callback may run after this call has returned, so it captures the score by value and the
  // card as a reference that it can test.
  const auto fill = [card = Ref<AdContext>(this), score](const std::shared_ptr<AssetBundleInfo>& sheet) {
    if (!card || !sheet) return;
    // Bounded by the score and by the list: with five stars, a score of 3 fills indexes 0 to 2, a
    // score of 7 fills all five, and 0 fills none.
    for (int i = 0; i < score && i < std::ssize(card->stars); ++i) {
      if (card->stars[i]) card->stars[i]->sprite = sheet->LoadAsset<Sprite>(card, kStarSprite);
    }
  };
  AssetBundleManager::Instance().Load(kSpriteSheet, fill);
}

Routine AdContext::LoadLogo(Ref<AdContext> card, std::string url, int load) {
  // Ending drops the request, which ends its download: a host that holds its reply holds one of a card's at most.
  const auto wanted = [&] { return card && card->logo_loads_ == load; };
  WebRequest request(url, WebRequest::ServerOnly{Http::DownloadInMemoryLimit()});
  while (!request.IsDone()) {
    if (!wanted()) co_return;
    co_await NextFrame();
  }
  // Checked again because the request may have finished during the last wait, in the same frame in
  // which the card was destroyed or refreshed. If a second refresh raised the counter to 2, load 1
  // drops its picture here.
  const Ref<Texture2D> logo = wanted() && request.ErrorText().empty() ? DecodeLogo(request.Data()) : nullptr;
  if (!logo) co_return;
  for (const Ref<RawImage>& icon : card->icons) {
    if (icon) icon->texture = logo;
  }
}

void Describe(TypeBuilder<AdContext>& type) {
  type.About("A card of the advert panel about the advertised product: its name, icon, stars and mark.")
      .Base<Behaviour>()
      .Field("title", &AdContext::title)
      .Note("Each shows the product's name.")
      .Field("icons", &AdContext::icons)
      .Note("Each gets the product's logo, once it has been downloaded.")
      .Field("stars", &AdContext::stars)
      .Note("As many as the score are filled, once their sprite has loaded.")
      .Field("marks", &AdContext::marks)
      .Note("Each shows the score with one decimal: 4 shows \"4.0\".")
      .Field("contexts", &AdContext::contexts)
      .Note("Each shows the product's name; a card without this list is never filled.")
      .Field("group", &AdContext::group)
      .Note("A layout that is rebuilt once the texts are in; it may be nil.")
      .Method("RefreshUI", &AdContext::RefreshUI)
      .Note("Fills the card for VelkManager's current advert; nothing without one.");
}
OSTRADA_REGISTER(AdContext);

}  // namespace ostrada
