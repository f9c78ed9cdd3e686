#include "ui/language/mult_language.h"

#include "platform/describe.h"

namespace ostrada {

void MultLanguage::MultTextItem::Update(const std::string& value) const {
  if (!value.empty()) text->text = value;
}

void MultLanguage::MultItem::Update(const Ref<GameObject>& replacement) {
  if (!target || !replacement || replacement == target) return;
  const Transform& old = target->Node();
  Transform& node = replacement->Node();
  node.SetParent(old.Parent());
  node.SetPositionAndRotation(old.Position(), old.Rotation());
  node.SetLocalScale(old.LocalScale());
  Destroy(std::exchange(target, replacement));
}

void Describe(TypeBuilder<MultLanguage::MultTextItem>& type) {
  using Item = MultLanguage::MultTextItem;
  type.Constructor<>().Field("text", &Item::text).Field("id", &Item::id).Method("Update", &Item::Update, Defaults(""));
}
OSTRADA_REGISTER(MultLanguage::MultTextItem);

void Describe(TypeBuilder<MultLanguage::MultItem>& type) {
  using Item = MultLanguage::MultItem;
  type.Constructor<>().Field("target", &Item::target).Field("id", &Item::id).Method("Update", &Item::Update);
}
OSTRADA_REGISTER(MultLanguage::MultItem);

void Describe(TypeBuilder<MultLanguage>& type) {
  type.Base<Behaviour>()
      .Field("multTextItems", &MultLanguage::multTextItems)
      .Field("multItems", &MultLanguage::multItems);
}
OSTRADA_REGISTER(MultLanguage);

void Describe(TypeBuilder<MultFMTLanguageText>& type) {
  type.Base<MultLanguage>().Method("RefreshTextById", &MultFMTLanguageText::RefreshTextById);
}
OSTRADA_REGISTER(MultFMTLanguageText);

}  // namespace ostrada
