/*
 * Shows the user agreement and the privacy policy as dialogs. `CreateGameUser` opens a template
 * through `AgreementScreen::Open`, which hands the callback to the screen in the created view. The
 * screen's `Start` then loads the text for the current language and lays it out under `content`,
 * one text item for each block. `Close` runs the callback and takes the view away.
 */
#include "startup/agreement_screens.h"

#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/text.h"
#include "platform/ui/text/text.h"
#include "ui/language/language_manager.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

constexpr int kDialogOrder = 2;
// Counted in UTF-16 units, not bytes.
constexpr std::size_t kBlockLimit = 2048;
constexpr int kFontSize = 26;

/// Both screens open alike, through `AgreementScreen::Open`.
constexpr std::string_view kCreateNote =
    "Opens the screen on the dialogs' canvas, order 2; OnComplete runs when it is closed.";

std::vector<std::string> SplitIntoBlocks(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // Held apart because no line break follows it. That way the blocks, joined in order, give back
  // the exact text. `Split` must return at least one piece for this.
  const std::string_view last = lines.back();
  lines.pop_back();

  std::vector<std::string> blocks(1);
  std::size_t length = 0;
  for (const std::string_view line : lines) {
    // Leaves space for the line break: a line joins a block only up to 2047 units, 2048 with its
    // break. After a line of 1500 the length is 1501, so a line of 600 would make 2101 and starts
    // a new block. Lines are never cut, so one that is longer than the limit makes a block that is
    // too.
    if (length + Utf16Length(line) >= kBlockLimit) {
      blocks.emplace_back();
      length = 0;
    }
    blocks.back().append(line).push_back('\n');
    length += Utf16Length(line) + 1;
  }
  blocks.back().append(last);
  return blocks;
}

void AddBlock(const std::string& block, Transform& parent) {
  // The text goes in as an argument, so braces in it are not taken for placeholders.
  Log::Info("{}", block);
  const Ref<GameObject> item = GameObject::New("item", kTypeOf<RectTransform>);
  item->Node().SetParent(parent, false);
  item->Node().SetLocalPosition(parent.LocalPosition());
  const Ref<Text> label = item->AddComponent<Text>();
  label->fontSize = kFontSize;
  label->color = kBlack;
  label->text = block;
  item->AddComponent<ContentSizeFitter>()->fitHeight = true;
}

}  // namespace

void AgreementScreen::Open(const std::string& template_path, std::function<void()> on_complete) {
  // Captures the callback by value, so it stays valid if the view is handed over after `Open` has
  // returned.
  const auto hand_over = [on_complete](const Ref<Transform>& view) {
    // Looks for the base class, so one function serves both screens. Without a view, or without
    // such a component on it, the callback is dropped.
    if (const auto screen = view ? view->GetComponent<AgreementScreen>() : nullptr) screen->OnComplete = on_complete;
  };
  UIManager::Instance()->AddContext(kDialogOrder, template_path, hand_over, true)->IsRemove = true;
}

void AgreementScreen::Close() {
  // `OnComplete` is emptied before it runs, so a second `Close`, even one made from inside the
  // callback, does not run it again. `Guard` keeps an error in the callback from stopping the
  // removal below.
  if (const auto on_complete = std::exchange(OnComplete, nullptr)) Guard(on_complete);
  UIManager::Instance()->RemoveContext(Owner());
}

void GameUserProtocol::CreateGameUser(std::function<void()> on_complete) {
  Open("Assets/Prafeb/User/GameUserProtocol_KV.prefab", std::move(on_complete));
}

// `content` is dereferenced unchecked, so the template has to set it.
void GameUserProtocol::Start() { FillContent(LanguageManager::GetGameUserProtocelPath(), *content); }

void GameUserProtocol::FillContent(const std::string& path, Transform& parent) {
  const Ref<TextAsset> asset = Resources::Load<TextAsset>(path);
  if (!asset) throw Error("the package has no built-in text \"{}\"", path);
  // The byte order mark goes before the split, or it would end up in the first block. The blocks
  // are strings of their own and do not depend on the asset's text while the loop runs.
  for (const std::string& block : SplitIntoBlocks(WithoutByteOrderMark(asset->Text()))) AddBlock(block, parent);
}

void PrivacyPreservingProtocol::CreateGameUser(std::function<void()> on_complete) {
  Open("Assets/Prafeb/User/PrivacyPreservingProtocol_KV.prefab", std::move(on_complete));
}

void PrivacyPreservingProtocol::Start() {
  // `FillContent` is static and takes path and parent, so this screen can use it without deriving
  // from `GameUserProtocol`.
  GameUserProtocol::FillContent(LanguageManager::GetPPProtocelPath(), *content);
}

void Describe(TypeBuilder<AgreementScreen>& type) {
  type.About("A dialog that shows a long text of the built-in resources, in the current language.")
      .Base<UIContext>()
      .Field("content", &AgreementScreen::content)
      .Note("Where the text goes, in blocks.")
      .Property("OnComplete", &AgreementScreen::OnComplete)
      .Note("Runs once, when Close closes the screen.")
      .Method("Close", &AgreementScreen::Close)
      .Note("The close button's handler: runs OnComplete, then removes the view.");
}
OSTRADA_REGISTER(AgreementScreen);

void Describe(TypeBuilder<GameUserProtocol>& type) {
  type.About("The user agreement's screen.")
      .Base<AgreementScreen>()
      .StaticMethod("CreateGameUser", GameUserProtocol::CreateGameUser)
      .Parameters("OnComplete()")
      .Note(kCreateNote)
      .StaticMethod("FillContent", GameUserProtocol::FillContent)
      .Parameters("path", "parent")
      .Note(
          "Puts that built-in text under parent, as text items of whole lines under {} characters where they can be; a missing text raises.",
          kBlockLimit);
}
OSTRADA_REGISTER(GameUserProtocol);

void Describe(TypeBuilder<PrivacyPreservingProtocol>& type) {
  type.About("The privacy policy's screen.")
      .Base<AgreementScreen>()
      .StaticMethod("CreateGameUser", PrivacyPreservingProtocol::CreateGameUser)
      .Parameters("OnComplete()")
      .Note(kCreateNote);
}
OSTRADA_REGISTER(PrivacyPreservingProtocol);

}  // namespace ostrada
