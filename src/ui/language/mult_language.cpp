/*
 * Holds the native side of views whose language-dependent parts are updated by scripts. A script
 * walks the two lists, looks each id up itself and hands the result to the item's Update, which
 * either sets a text or swaps one object for another. Nothing here asks for a translation or
 * reacts to a change of language.
 */
#include "ui/language/mult_language.h"

#include "platform/describe.h"

namespace ostrada {

void MultLanguage::MultTextItem::Update(const std::string& value) const {
  if (!value.empty()) text->text = value;
}

void MultLanguage::MultItem::Update(const Ref<GameObject>& replacement) {
  // The comparison with the target matters: handing in the object that is already shown would
  // otherwise destroy it and leave the item pointing at it.
  if (!target || !replacement || replacement == target) return;
  const Transform& old = target->Node();
  Transform& node = replacement->Node();
  // The parent comes first, because the local scale copied below means the same size only under
  // the same parent.
  node.SetParent(old.Parent());
  node.SetPositionAndRotation(old.Position(), old.Rotation());
  node.SetLocalScale(old.LocalScale());
  // The item already holds the replacement when the old object is handed to Destroy. This has to
  // stay the last step, since `old` refers to the transform of that object.
  Destroy(std::exchange(target, replacement));
}

void Describe(TypeBuilder<MultLanguage::MultTextItem>& type) {
  using Item = MultLanguage::MultTextItem;
  type.About("A text of a MultLanguage list, with the id that scripts look its translation up by.")
      .Constructor<>()
      .Field("text", &Item::text)
      .Field("id", &Item::id)
      .Method("Update", &Item::Update, Defaults(""))
      .Parameters("text")
      .Note("Sets the text element's text; an empty one changes nothing. Without a text element it raises.");
}
OSTRADA_REGISTER(MultLanguage::MultTextItem);

void Describe(TypeBuilder<MultLanguage::MultItem>& type) {
  using Item = MultLanguage::MultItem;
  type.About(
          "An object of a MultLanguage list that is swapped for another in each language, with the id to find it by.")
      .Constructor<>()
      .Field("target", &Item::target)
      .Field("id", &Item::id)
      .Method("Update", &Item::Update)
      .Parameters("target")
      .Note(
          "Puts the object where the old target is, destroys the old one and keeps the new; nothing unless both exist.");
}
OSTRADA_REGISTER(MultLanguage::MultItem);

void Describe(TypeBuilder<MultLanguage>& type) {
  type.About("Lists the parts of a view that depend on the language; scripts look the ids up and update the items.")
      .Base<Behaviour>()
      .Field("multTextItems", &MultLanguage::multTextItems)
      .Field("multItems", &MultLanguage::multItems);
}
OSTRADA_REGISTER(MultLanguage);

// Adds no fields of its own: the two lists come with the base.
void Describe(TypeBuilder<MultFMTLanguageText>& type) {
  type.About("A MultLanguage whose texts the scripts format themselves.")
      .Base<MultLanguage>()
      .Method("RefreshTextById", &MultFMTLanguageText::RefreshTextById)
      .Parameters("id")
      .Note("Does nothing: there is nothing to refresh natively.");
}
OSTRADA_REGISTER(MultFMTLanguageText);

}  // namespace ostrada
