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
  if (!image.Id) return;
  AssetBundleManager::Instance().Load(*image.path,
                                      [self = Ref(this), request = ++requests_, name = *image.name](auto bundle) {
                                        if (bundle && self && self->requests_ == request)
                                          self->sprite = bundle->LoadAssetSprite(self, name);
                                      });
}

void Describe(TypeBuilder<TextEx>& type) {
  type.Base<Text>()
      .Field("m_Id", &TextEx::m_Id)
      .SceneOnly()
      .Property("Id", &TextEx::Id, [](TextEx& self, std::optional<std::string> id) { self.SetId(id.value_or("")); })
      .Method("RefreshTextById", &TextEx::RefreshTextById, Defaults(""))
      .Method("Refresh", &TextEx::Refresh);
}
OSTRADA_REGISTER(TextEx);

void Describe(TypeBuilder<ImageEx>& type) { type.Base<Image>().Field("m_Id", &ImageEx::m_Id).SceneOnly(); }
OSTRADA_REGISTER(ImageEx);

}  // namespace ostrada
