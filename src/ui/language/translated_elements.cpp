/*
 * Lets a text and an image translate themselves through the LanguageManager by an id they carry.
 * The text takes its translation at once, while the image first looks up a bundle path and a
 * sprite name, then asks for the bundle and sets the sprite in the callback. Both start this in
 * Start and again in SetId.
 */
#include "ui/language/translated_elements.h"

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/describe.h"
#include "ui/language/language_manager.h"

namespace ostrada {

void TextEx::SetId(std::string id) {
  m_Id = std::move(id);
  Refresh();
}

void TextEx::RefreshTextById(const std::string& id) {
  // These two ids mean that there is nothing to translate, so the written text stays.
  if (id.empty() || id == "0") return;
  if (std::string translation = LanguageManager::Instance().GetItemLanguage(id); !translation.empty()) {
    text = std::move(translation);
  }
}

void ImageEx::SetId(std::string id) {
  m_Id = std::move(id);
  Refresh();
}

void ImageEx::Refresh() {
  if (m_Id.empty()) return;
  const LanguageManager::ImageData image = LanguageManager::Instance().GetImageLanguage(m_Id);
  // An unknown image has none of its three values, so this one test also covers the path and the
  // name dereferenced below.
  if (!image.Id) return;
  // The callback keeps its own copy of the sprite name, as `image` is gone once Refresh returns.
  AssetBundleManager::Instance().Load(*image.path,
                                      [self = Ref(this), request = ++requests_, name = *image.name](auto bundle) {
                                        // If a second request starts while the first is loading,
                                        // requests_ goes from 1 to 2. The first answer still
                                        // carries 1 and is dropped, so a slow old bundle cannot
                                        // replace a newer sprite.
                                        if (bundle && self && self->requests_ == request)
                                          self->sprite = bundle->LoadAssetSprite(self, name);
                                      });
}

void Describe(TypeBuilder<TextEx>& type) {
  type.About(
          "A text that translates itself by its id, in its first frame and whenever it gets an id; without a translation it keeps its text.")
      .Base<Text>()
      .Field("m_Id", &TextEx::m_Id)
      .SceneOnly()
      .Property("Id", &TextEx::Id, [](TextEx& self, std::optional<std::string> id) { self.SetId(id.value_or("")); })
      .Note("Setting it translates at once; an empty id or \"0\" leaves the text as it is.")
      .Method("RefreshTextById", &TextEx::RefreshTextById, Defaults(""))
      .Parameters("id")
      .Note("Translates by that id without keeping it.")
      .Method("Refresh", &TextEx::Refresh)
      .Note("Translates again by Id: after a change of language, scripts call it.");
}
OSTRADA_REGISTER(TextEx);

void Describe(TypeBuilder<ImageEx>& type) {
  type.About("An image that loads its sprite for the current language by its id, in its first frame.")
      .Base<Image>()
      .Field("m_Id", &ImageEx::m_Id)
      .SceneOnly();
}
OSTRADA_REGISTER(ImageEx);

}  // namespace ostrada
