/*
 * Checks how UIManager loads, shows, caches and releases contexts, for the most part on canvas 5.
 * The fixture starts the UI with two identical views and an asset that is no view. AddContext
 * returns a context at once, its Target follows when the bundle has loaded, and a removed context
 * normally waits in a cache until its path is opened again. The last two tests do without the
 * fixture: one has a root without a Canvas, the other packs a folder and clicks in a real window.
 */
#include <gmock/gmock.h>

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/files.h"
#include "support/program.h"
#include "support/ui_game.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

using testing::HasSubstr;

constexpr const char* kA = "Assets/A.prefab";
constexpr const char* kB = "Assets/B.prefab";
constexpr const char* kView = R"({"name": "View",
  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
  "children": [{"name": "Go", "template": "@Assets/Prafeb/UI/Button.prefab", "position": [480, 270, 0]}]})";

// The flush matters to the test in a real window, whose shell script waits for "opened" in the log
// while the game is still running. Quitting on the click is what ends that run early.
constexpr const char* kOpenAndListen = R"(UIView.UIManager.Instance:AddContext(5, "Assets/A.prefab", function(node)
    node:Find("Go"):GetComponent(Engine.Button).onClick:AddListener(function()
      print("clicked") Engine.Application.Quit()
    end)
    print("opened") io.flush()
  end, true))";

class ViewStack : public testing::Test, public UiGame {
 protected:
  ViewStack() : UiGame({.files = {{kA, kView}, {kB, kView}, {"Assets/Notes.txt", "no view"}}, .over_sample = true}) {
    StartUi(*this);
    ui = UIManager::Instance();
  }

  // Returns while the view may still be loading; a test that needs the Target uses OpenLoaded.
  std::shared_ptr<Context> Open(const char* path, bool show = true) { return ui->AddContext(5, path, nullptr, show); }
  std::shared_ptr<Context> OpenLoaded(const char* path) {
    const auto context = Open(path);
    EXPECT_TRUE(RunUntil([&] { return context->Target != nullptr; }));
    return context;
  }
  // Counts the objects under the canvas and not the contexts, so a context that is still loading
  // adds nothing.
  int ViewCount() const { return ui->GetCanvas(5)->canvas->Node().ChildCount(); }

  Ref<UIManager> ui;
};

TEST_F(ViewStack, AClickAtTheButtonsPlaceReachesTheScriptThatOpenedTheView) {
  Lua(kOpenAndListen);
  ASSERT_TRUE(RunUntil([&] { return Logged("opened") == 1; }));
  // 640, 360 misses and 960, 540 hits, which pins down where the prefab's offset of 480, 270 ends
  // up on the screen.
  Click({640, 360});
  EXPECT_EQ(Logged("clicked"), 0);
  Click({960, 540});
  EXPECT_EQ(Logged("clicked"), 1);
  EXPECT_EQ(RectTransform::Of(GameObject::Find("Canvas5/View")->Node()).OffsetMax(), Vector2(1, 1));
}

TEST_F(ViewStack, ViewsLoadInTurnAParentBeforeItsChildrenAndAFailureBlocksUntilItIsRemoved) {
  // Each note adds a name with + if the view is active and - if not. The parent is added hidden
  // and gives "parent-". The child is created hidden too, but Show is called before it loads, so
  // it gives "shown+" and "child+", with the callback of Show first.
  Lua(R"(ui, order = UIView.UIManager.Instance, ""
    function note(name) return function(node) order = order .. name .. (node.gameObject.activeSelf and "+" or "-") end end
    parent = ui:AddContext(5, "Assets/A.prefab", note("parent"), false)
    missing = ui:AddContext(5, "Assets/Missing.prefab", note("missing"), true)
    text = ui:AddContext(5, "Assets/Notes.txt", note("text"), true)
    ui:AddContext(5, "Assets/A.prefab", note("last"), true)
    child = UIView.UIManager.CreateContext(5, "Assets/B.prefab", note("child"), false)
    child:Show(note("shown"))
    parent:Add(child)
    child:Add(UIView.Context.New(5, "Assets/Prafeb/Truck.prefab")))");
  ASSERT_TRUE(RunUntil([&] { return Logged("Load = Assets/Missing.prefab") == 1; }));
  // Ten more frames change nothing: the failed load holds up the queue, so "last" is not noted
  // although its prefab exists.
  RunFrames(10);
  EXPECT_EQ(Lua<std::string>("return order"), "parent-shown+child+");
  // The lookup by path finds a child that was added through its parent, but not the child of that
  // child.
  EXPECT_TRUE(Lua<bool>("return ui:IsExsit(5, child.path) and not ui:IsExsit(5, child.childs[1].path)"));
  EXPECT_THAT(LuaError("child:Add(parent)"), HasSubstr("child of itself"));

  Lua("ui:RemoveContext(missing)");
  ASSERT_TRUE(RunUntil([&] { return Logged("Load = Assets/Notes.txt") == 1; }));
  // An asset that exists but is no view blocks the queue like a missing one. Its context stays in
  // state 2 without a bundle until it is removed.
  Lua("assert(text.State == 2 and not text.ab) ui:RemoveContext(text)");
  ASSERT_TRUE(RunUntil("order == 'parent-shown+child+last+'"));
  EXPECT_FALSE(ui->isExsitCache("Assets/Missing.prefab"));
  // Hiding the canvas switches off the parent's own flag and leaves that of the child alone.
  Lua("parent:Show() ui:Hide(5) assert(not parent.Target.activeSelf and child.Target.activeSelf)");
}

TEST_F(ViewStack, HoweverAViewGoesItsContextIsCachedOnceWithItsBundle) {
  // The fourth way names canvas 6 although the context is on 5, and the fifth destroys the object
  // without asking the manager. They all have to end in the same state.
  const std::function<void(const std::shared_ptr<Context>&)> removals[] = {
      [&](auto& context) { ui->RemoveContext(context); },
      [&](auto& context) { ui->RemoveContext(*context->Target); },
      [&](auto& context) { ui->RemoveContext(5, context); },
      [&](auto& context) { ui->RemoveContext(6, context); },
      [&](auto& context) { Destroy(context->Target); },
      [&](auto&) { ui->Pop(5); },
      [&](auto&) { ui->Clear(5); }};
  const auto context = OpenLoaded(kA);
  for (const auto& remove : removals) {
    remove(context);
    RunFrames(1);
    EXPECT_EQ(ViewCount(), 0);
    Lua("local ui = UIView.UIManager assert(#ui.dictContext['Assets/A.prefab'] == 1 and "
        "#ui.Instance.dictCanvas[5].childs == 0)");
    // Opening the path hands back the very same context, which is why one variable serves every
    // round. CreateContext must give another one while this one is in use.
    ASSERT_EQ(Open(kA), context);
    EXPECT_NE(UIManager::CreateContext(5, kA, nullptr, false), context);
    RunFrames(1);
    ASSERT_TRUE(context->Target) << "it needs no bundle request";
    // The count is 1 again in each round, so neither removing nor reopening a view piles up
    // references.
    EXPECT_EQ(context->ab()->refCount(), 1);
  }
}

TEST_F(ViewStack, AnOldViewsDestructionLeavesItsSuccessorAlone) {
  const auto context = OpenLoaded(kA);
  // The reopened context gets a new Target, so the old object is kept here to be removed by
  // itself, at a time when its context is in use again.
  const Ref<GameObject> old = context->Target;
  ui->RemoveContext(5, context);
  ASSERT_EQ(Open(kA), context);
  ui->RemoveContext(*old);
  RunFrames(3);
  EXPECT_FALSE(old);
  EXPECT_TRUE(context->Target && context->Target->ActiveSelf());
  EXPECT_EQ(ViewCount(), 1);
}

TEST_F(ViewStack, AViewRemovedWhileItLoadsNeverAppears) {
  const auto context = ui->AddContext(
      5, kA, [](auto) { ADD_FAILURE(); }, true);
  RunFrames(1);
  ASSERT_EQ(context->State, ContextState::Loading);
  ui->Clear(5);
  // Loading B and then the bundle of A leaves the abandoned request time to finish. Even so the
  // removed context gets neither a Target nor a bundle.
  OpenLoaded(kB);
  LoadBundle(kA);
  EXPECT_FALSE(context->Target || context->ab());
  EXPECT_EQ(ViewCount(), 1);
}

TEST_F(ViewStack, DroppedContextsAndTheManagersEndReleaseTheBundles) {
  // A context marked with IsRemove is not cached: ClearButLast destroys it and the count of its
  // bundle falls to 0, while the unmarked one of B keeps its bundle at 1. No variable holds the
  // context of A, since a shared pointer here would keep it alive.
  OpenLoaded(kA)->IsRemove = true;
  const auto dropped = ui->GetExsitContext(5, kA)->ab(), cached = OpenLoaded(kB)->ab();
  const auto last = OpenLoaded("Assets/Prafeb/Truck.prefab");
  ui->ClearButLast(5);
  RunFrames(1);
  EXPECT_EQ(ViewCount(), 1);
  EXPECT_EQ(Logged("~Context() path = Assets/A.prefab"), 1);
  EXPECT_EQ(dropped->refCount(), 0);
  EXPECT_EQ(cached->refCount(), 1);

  Destroy(ui->Owner());
  RunFrames(1);
  EXPECT_EQ(cached->refCount(), 0);
  EXPECT_FALSE(UIManager::Instance());
}

TEST(UIRootTemplate, WithoutAUsableOneNoViewOpens) {
  // The bare root prefab has no components. The first attempt fails because no root was loaded
  // yet, the second because the loaded one is of no use.
  Game game({.files = {{"Assets/Prafeb/UI/UIRoot2.prefab", R"({"name": "Bare"})"}}});
  const std::string open = "UIView.UIManager.Instance:AddContext(1, 'Assets/A.prefab', nil, true)";
  EXPECT_THAT(game.LuaError(open), HasSubstr("before LoadRoot"));
  StartUi(game);
  EXPECT_THAT(game.LuaError(open), HasSubstr("has no Canvas"));
}

TEST(RealWindow, AClickReachesTheScript) {
  if (RunProgram("command -v xvfb-run && command -v xdotool").status != 0) GTEST_SKIP() << "needs xvfb and xdotool";
  const TemporaryFolder folder;
  Files::Write(folder / "A.prefab", kView);
  Files::Write(folder / "Main.lua", fmt::format(R"(function Main() KV.AssetBundles.AssetBundleManager.Instance:Init(
    function() UIView.UIManager.Instance:LoadRoot(function() {} end) end) end)",
                                                kOpenAndListen));
  // The loop also ends when the game has died, and the timeout bounds a game that gets no click.
  // xdotool counts y from the top: in a window 720 high, 180 is the 540 from the bottom that the
  // fixture's test clicks.
  Files::Write(folder / "play.sh", R"(timeout 30 ostrada --package package --data data > log & game=$!
    until grep -q opened log || ! kill -0 $game; do sleep 0.1; done
    xdotool search --name Ostrada mousemove --window %1 960 180 click 1
    wait $game; cat log)");
  // Copying with -L resolves links, so the view and the Main.lua go into a real copy and leave the
  // sample as it is. A step that fails stops the chain, and "clicked" is then missing from the
  // output.
  const ProgramRun run = RunProgram(fmt::format(
      "cd {} && cp -rL {}/sample-source source && cp A.prefab source/Assets && cp Main.lua source/Assets/Lua "
      "&& ostrada-pack source package && xvfb-run -a -s '-screen 0 1600x900x24' sh play.sh",
      folder.Path(), Files::ProgramFolder()));
  EXPECT_THAT(run.output, HasSubstr("clicked"));
}

}  // namespace
}  // namespace ostrada
