/*
 * Checks how the language is chosen and kept, how the tables are read, and how texts, images and
 * swapped objects take their translation. Many checks go through Lua, so they cover the bindings
 * as well as the C++ classes. Tests that need the tables call StartUi() first.
 */
#include <gmock/gmock.h>

#include "platform/preferences.h"
#include "support/ui_game.h"
#include "ui/language/language_manager.h"
#include "ui/language/mult_language.h"
#include "ui/language/translated_elements.h"

namespace ostrada {
namespace {

using Language = LanguageManager::Language;

TEST(Language, ThePreferenceHoldsOverTheDevice) {
  for (SystemLanguage device : {SystemLanguage::Chinese, SystemLanguage::ChineseTraditional, SystemLanguage::English}) {
    Game game({.language = device});
    const bool chinese = device != SystemLanguage::English;
    // A stored 0 leaves the choice to the device, and other values are forced into 1 to 2: -1
    // gives 1 and 5 gives 2, whatever the device.
    for (auto [stored, expected] : {std::pair{0, chinese ? 1 : 2}, {1, 1}, {-1, 1}, {2, 2}, {5, 2}}) {
      PlayerPrefs::SetInt("language", stored);
      EXPECT_EQ(game.Lua<int>("return LanguageManager.GetLanguage()"), expected) << stored;
      EXPECT_EQ(LanguageManager::GetDecompressString(), expected == 1 ? "正在解压中 : " : "decompressed resource : ");
    }
    // Goes by the device alone: the preference is still 5 here.
    EXPECT_EQ(LanguageManager::isChineseVersion(), chinese);
  }
}

TEST(Language, SetOutlastsARestartAndSwitchLanguageDoesNot) {
  Game game;
  // Set() stores its choice, while SwitchLanguage() changes only the running game, so the restart
  // brings Chinese back.
  game.Lua("LanguageManager.Instance:Set(LanguageManager.Language.CN) LanguageManager.Instance:SwitchLanguage(2)");
  EXPECT_FALSE(LanguageManager::Instance().IsChinese());
  game.Restart();
  EXPECT_TRUE(LanguageManager::Instance().IsChinese());
}

TEST(Language, ATableIsEnteredUpToItsFirstDuplicate) {
  // Each row holds an id, the Chinese text and the English one. The second "a" ends the reading,
  // so "b" is never entered.
  Game game({.files = {{"Assets/Language/MultTextLanguage.asset", R"({"type": "LanguageItemManager", "dataArray": [
                          ["a", "甲", "A"], ["a", "乙", "again"], ["b", "丙", "B"]]})"}},
             .over_sample = true});
  StartUi(game);
  LanguageManager& manager = LanguageManager::Instance();
  // "A" from the first row and nothing for "b"; joined, they show both at once.
  EXPECT_EQ(manager.GetItemLanguage("a") + manager.GetItemLanguage("b"), "A");
  EXPECT_EQ(game.Logged("the id \"a\" is taken"), 1);
  EXPECT_EQ(game.Lua<std::string>("return LanguageManager.Instance:GetImageLanguage('Title').name"), "Title_en");
  // A language that has no column yields an empty text and no image, rather than an error.
  game.Lua("LanguageManager.Instance:Set(3)");
  EXPECT_EQ(manager.GetItemLanguage("a"), "");
  EXPECT_FALSE(manager.GetImageLanguage("Title").Id);
}

TEST(Language, TextsTranslateThemselvesButDoNotFollowASwitchUnasked) {
  UiGame game({.language = SystemLanguage::Chinese});
  StartUi(game);
  Ref<TextEx> text;
  // An empty id, "0" and an unknown one leave the written text alone. "Cancel" must come last,
  // since `text` keeps that element for the checks after the loop.
  for (auto [id, expected] : {std::pair{"", "written"}, {"0", "written"}, {"unknown", "written"}, {"Cancel", "取消"}}) {
    text = game.Add<TextEx>({});
    text->text = "written";
    text->m_Id = id;
    game.RunFrames(1);
    EXPECT_EQ(text->text, expected) << id;
  }
  LanguageManager::Instance().SwitchLanguage(Language::EN);
  // The switch does not touch texts already shown; assigning Id translates at once, in the new
  // language.
  EXPECT_EQ(text->text, "取消");
  game.SetGlobal("text", text);
  EXPECT_EQ(game.Lua<std::string>("text.Id = 'Notice' return text.text"), "Notice");
}

TEST(Language, AnImageLoadsItsSpriteUnlessItIsGoneByThen) {
  UiGame game({.language = SystemLanguage::Chinese});
  StartUi(game);
  const Ref<ImageEx> gone = game.Add<ImageEx>({}), image = game.Add<ImageEx>({});
  gone->SetId("Title");
  // Destroyed right after its request, so the sprite may arrive for an object that is gone. The
  // frames run for the other image must get past that.
  Destroy(gone->Owner());
  // Written to the field directly, so the image has to begin loading by itself.
  image->m_Id = "Title";
  ASSERT_TRUE(game.RunUntil([&] { return image->sprite != nullptr; }));
  EXPECT_EQ(image->sprite->Name(), "Title_cn");
}

TEST(Language, AnItemSwapsItsObjectForAnother) {
  UiGame game;
  const Ref<GameObject> old = game.AddRectangle({10, 20, 20, 20}).Owner(), fresh = GameObject::New("fresh");
  old->Node().SetLocalScale(Vector3(2));
  game.SetGlobal("old", old);
  game.SetGlobal("fresh", fresh);
  // The nil update must change nothing, and the repeated one must not destroy the object that has
  // just been put in place.
  game.Lua(
      "item = MultLanguage.MultItem.New() item.target = old item:Update(nil) item:Update(fresh) item:Update(fresh)");
  // The old object's destruction has taken effect after a frame.
  game.RunFrames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(fresh->Node().Parent(), &game.canvas->Node());
  // The middle of the old rectangle: (10, 20) plus half its size of 20.
  EXPECT_EQ(fresh->Node().Position(), Vector3(20, 30, 0));
  EXPECT_EQ(fresh->Node().LocalScale(), Vector3(2));
  EXPECT_NE(game.LuaError("item:Update('text')"), "");
}

}  // namespace
}  // namespace ostrada
