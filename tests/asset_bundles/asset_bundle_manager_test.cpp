/*
 * Exercises the asset bundle manager from its index to the unloading of bundles, mostly with a
 * small game whose truck and van share a wheel. Init reads the index, Load queues a request, and
 * frames then admit, read and answer it, so tests must run frames before they look at answers.
 * Files come from the package and are kept in a cache folder, which several tests damage or delete
 * to see what is fetched again. Other tests move time forward to check that age, counts and owners
 * decide when a bundle goes.
 */
#include "asset_bundles/asset_bundle_manager.h"

#include <gmock/gmock.h>

#include "asset_bundles/hash_util.h"
#include "framework/core/util.h"
#include "pack/packer.h"
#include "platform/files.h"
#include "support/game.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Record = std::shared_ptr<AssetBundleInfo>;

// Must stay above 100, the number of bundles read at once, or the test of that limit would not
// reach it.
constexpr int kNoteCount = 120;

std::string PathOf(const std::string& name) { return "Assets/" + name; }
std::string FileOf(const std::string& name) {
  return HashUtil::BundleFileName(HashUtil::ConvertToABName(PathOf(name)));
}
std::string Note(int number) { return fmt::format("{}.txt", number); }

/// A truck and a van that both need the wheel, and many notes that need nothing.
GameOptions Garage() {
  // The template reference to the wheel is what makes it a dependency of both vehicles.
  const std::string vehicle = R"({"children": [{"template": "@Assets/Wheel.prefab"}]})";
  GameOptions options{
      .files = {{PathOf("Truck.prefab"), vehicle}, {PathOf("Van.prefab"), vehicle}, {PathOf("Wheel.prefab"), "{}"}}};
  for (int i = 0; i < kNoteCount; ++i) options.files[PathOf(Note(i))] = "note";
  return options;
}

class Bundles : public testing::Test {
 protected:
  static AssetBundleManager& Manager() { return AssetBundleManager::Instance(); }

  void Init() {
    Manager().Init(nullptr);
    // The index is not ready until a frame has run, and a Load made before that is dropped.
    game.RunFrames(1);
  }

  /// Notes the name in `answers` when the load has succeeded, and with a "!" when it has failed.
  AssetBundleManager::Loader Request(const std::string& name, int priority = 0) {
    return Manager().Load(PathOf(name), priority,
                          [this, name](Record record) { answers.push_back(record ? name : name + "!"); });
  }

  std::vector<std::string> Finish() {
    EXPECT_TRUE(game.RunUntil([] { return !Manager().isCurrentLoading(); }));
    // Handing the list over also empties it, so each Finish returns just the answers since the
    // last one.
    return std::exchange(answers, {});
  }

  // Replaces the index with one made of these records. No bundle files are written, so a name can
  // be loaded only if Garage has packed it.
  void UseIndex(const std::vector<std::pair<std::string, std::vector<std::string>>>& bundles) {
    std::vector<AssetBundleData> records;
    for (const auto& [name, dependencies] : bundles) {
      records.push_back({.fullName = FileOf(name), .debugName = PathOf(name)});
      for (const std::string& dependency : dependencies) records.back().dependencies.push_back(FileOf(dependency));
    }
    Manager().Init(WriteBundleIndex(records), nullptr);
  }

  static std::string Cached(const std::string& file) { return Util::DataPath() + "AssetBundles/" + file; }
  std::string Packaged(const std::string& file) const { return game.PackageFolder() + "/assets/AssetBundles/" + file; }

  std::vector<std::string> answers;
  // Declared after `answers` so that it is destroyed first: handlers still held by the game refer
  // to that list.
  Game game{Garage()};
};

TEST_F(Bundles, AScriptLoadsATemplateWithItsDependencyAndTheNextStartNeedsNoPackage) {
  for (int start = 0; start < 2; ++start) {
    game.Lua(R"(local manager = KV.AssetBundles.AssetBundleManager.Instance
      manager:Init(function()
        manager:Load("assets/truck.prefab", function(bundle) truck = bundle:Instantiate(Engine.Vector3.up, Engine.Quaternion.identity) end)
      end))");
    ASSERT_TRUE(game.RunUntil("truck"));
    // The truck is placed at Vector3.up, so its child wheel must stand at height 1.
    game.Lua("assert(truck.name == 'Truck' and truck.transform:Find('Wheel').position.y == 1)");
    EXPECT_THAT(Files::List(Cached("")),
                testing::UnorderedElementsAre("dep.all", FileOf("Truck.prefab"), FileOf("Wheel.prefab")));
    // The first pass has filled the cache, so with the package gone the second pass can succeed
    // from the cache alone.
    Files::Delete(Packaged(""));
    game.Restart();
  }
}

TEST_F(Bundles, EachRequestIsAnsweredOnceLaterAndInOrderAndOneBeforeTheIndexNever) {
  // Without an index Load returns no loader and the handler is not called, which is why the
  // answers below hold two trucks from four requests: this one, the one that throws and the two
  // that are noted.
  EXPECT_FALSE(Request("Truck.prefab"));
  Init();
  const auto loader = Request("Truck.prefab");
  Manager().Load(PathOf("Truck.prefab"), [](Record) { throw Error("a careless handler"); });
  Request("Van.prefab");
  EXPECT_EQ(Request("Truck.prefab"), loader);
  // Requests for a known bundle share a loader while it loads, but each unknown name gets a loader
  // of its own.
  EXPECT_NE(Request("None"), Request("None"));
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_THAT(Finish(), ElementsAre("None!", "None!", "Truck.prefab", "Truck.prefab", "Van.prefab"));
  EXPECT_THAT(game.TakeUncaught(), ElementsAre("a careless handler"));
  // The truck and the van each count the wheel once.
  EXPECT_EQ(Manager().GetDepLoader(FileOf("Wheel.prefab"))->bundleInfo->refCount(), 2);

  Request("Truck.prefab");
  game.RunFrames(1);
  EXPECT_THAT(answers, ElementsAre("Truck.prefab"));
  EXPECT_FALSE(Manager().isCurrentLoading());
}

TEST_F(Bundles, AMistypedPathIsAnsweredWithNothingAndNamedInAWarningThatCannotForgeALine) {
  Init();
  game.Lua(R"(local manager = KV.AssetBundles.AssetBundleManager.Instance
    manager:Load("Assets/Truk.prefab", function(bundle) answer = bundle and "a bundle" or "nothing" end)
    manager:Load("Assets/Truck.prefab\nerror: forged", function(bundle) end)
    manager:Load("assets/truck.prefab", function(bundle) end))");
  ASSERT_TRUE(game.RunUntil("answer"));
  EXPECT_EQ(game.Lua<std::string>("return answer"), "nothing");
  EXPECT_EQ(game.Logged("no bundle holds Assets/Truk.prefab"), 1);
  EXPECT_EQ(game.Logged("no bundle holds Assets/Truck.prefab\\x0Aerror: forged"), 1);
  // The third path differs from the real one just in letter case. It is found, so the total stays
  // at two warnings.
  EXPECT_EQ(game.Logged("no bundle holds"), 2);
}

TEST_F(Bundles, FortyEightAreAdmittedAtATimeAndReadByPriority) {
  Init();
  std::vector<AssetBundleManager::Loader> loaders;
  for (int i = 0; i < 60; ++i) loaders.push_back(Request(Note(i), i == 5 || i == 55 ? 9 : 0));
  game.RunFrames(1);
  EXPECT_EQ(std::ranges::count(loaders, LoadState::State_Loading, &AssetBundleLoader::state), 48);
  const auto order = Finish();
  ASSERT_EQ(order.size(), 60u);
  // Notes 0 to 47 are admitted first, and among them note 5 is read ahead of note 0. Note 55 has
  // the same priority but waits outside, so it comes at position 48, ahead of note 48.
  EXPECT_THAT((std::vector{order[0], order[1], order[48], order[49]}),
              ElementsAre(Note(5), Note(0), Note(55), Note(48)));

  const auto truck = Request("Truck.prefab", 5);
  game.RunFrames(1);
  // A repeated request changes the priority of the truck's loader but does not pass it on to the
  // wheel's.
  Request("Truck.prefab", 1);
  EXPECT_EQ(truck->prority(), 1);
  EXPECT_EQ(Manager().GetDepLoader(FileOf("Wheel.prefab"))->prority(), 5);
}

TEST_F(Bundles, AtMostAHundredAreReadAtOnce) {
  std::vector<std::pair<std::string, std::vector<std::string>>> bundles{{"Wheel.prefab", {}}};
  for (int i = 0; i < kNoteCount; ++i) {
    // The notes are dependencies of one request, so the limit of 48 admitted requests does not
    // hold them back, and the limit of 100 reads is what shows.
    bundles.front().second.push_back(Note(i));
    bundles.push_back({Note(i), {}});
  }
  UseIndex(bundles);
  Request("Wheel.prefab");
  game.RunFrames(2);
  EXPECT_EQ(Manager().LoadedCount(), 100u);
  EXPECT_THAT(Finish(), ElementsAre("Wheel.prefab"));
}

TEST_F(Bundles, ABundleLoadsOnceWithoutADependencyThatIsMissingOrClosesACycle) {
  UseIndex({{Note(0), {"Unknown"}}, {Note(1), {Note(2)}}, {Note(2), {Note(1), Note(2)}}});
  const auto loader = Request(Note(0));
  Request(Note(1));
  Request(Note(2));
  game.RunFrames(1);
  int writes = 0;
  Files::CreateFolder(Cached(""));
  Files::SetChangeHook([&](const std::string& path) { writes += path == Cached(FileOf(Note(0))); });
  // Note 1 needs note 2, whose own links to note 1 and to itself would both close a cycle. Both
  // are left out, which gives the two warnings, and note 2 finishes before note 1.
  EXPECT_THAT(Finish(), ElementsAre(Note(0), Note(2), Note(1)));
  Files::SetChangeHook(nullptr);
  EXPECT_EQ(writes, 3) << "one file: opened, filled and renamed";
  EXPECT_EQ(game.Logged("cycle"), 2);
}

/// A record holds what it depends on, so records in a cycle would never be freed.
TEST(BundleRecords, ADependencyThatWouldCloseACycleIsLeftOutAndEveryRecordIsFreed) {
  std::vector<std::weak_ptr<AssetBundleInfo>> records;
  {
    // The inner scope ends the game before the records are checked. Until then its script globals
    // own them.
    Game game;
    for (const char* name : {"a", "b", "c"}) {
      const auto record = std::make_shared<AssetBundleInfo>();
      record->bundleName = name;
      game.SetGlobal(name, record);
      records.push_back(record);
    }
    // Three of the five links are refused: a to a, b to a because a already needs b, and c to a
    // because a reaches c through b. That leaves a uncounted, and b and c counted once each.
    game.Lua("a:AddDependency(a) a:AddDependency(b) b:AddDependency(c) b:AddDependency(a) c:AddDependency(a)");
    EXPECT_EQ(game.Lua<std::vector<int>>("return {a.refCount, b.refCount, c.refCount}"), std::vector({0, 1, 1}));
    EXPECT_EQ(game.Logged("their dependencies would run in a cycle"), 3);
  }
  for (const auto& record : records) EXPECT_TRUE(record.expired()) << "a record outlived the game";
}

TEST_F(Bundles, WhatDoesNotOpenIsFetchedAgainAndNeverCached) {
  // Note 0 is damaged in the cache but whole in the package, so it can be repaired. Note 1 is
  // damaged in the package itself, so it must keep failing and leave no cached copy.
  Files::Write(Cached(FileOf(Note(0))), "half a bundle");
  Files::Write(Packaged(FileOf(Note(1))), "no bundle");
  for (const char* index : {"", "junk!", "ABDX1", "ABDB\x7f\x7f\x7f\x7f"}) {
    Files::Write(Cached("dep.all"), index);
    // The index is read at start-up, so each damaged one needs a restart to be noticed.
    game.Restart();
    EXPECT_TRUE(game.LoadBundle(PathOf(Note(0)))->mainObject()) << index;
    EXPECT_FALSE(game.LoadBundle(PathOf(Note(1))));
    EXPECT_FALSE(game.LoadBundle(PathOf(Note(1))));
  }
  EXPECT_THAT(Files::List(Cached("")), testing::UnorderedElementsAre("dep.all", FileOf(Note(0))));
  for (const std::string& file : Files::List(Cached("")))
    EXPECT_EQ(Files::Read(Cached(file)), Files::Read(Packaged(file)));
}

TEST_F(Bundles, ANameInTheIndexCannotLeadOutOfTheCache) {
  Manager().Init(WriteBundleIndex({{.fullName = "../builtin.bundle", .debugName = PathOf("Sly")}}), nullptr);
  Request("Sly");
  EXPECT_THAT(Finish(), ElementsAre("Sly!"));
  // The name climbs one level above the bundle cache, so the whole data folder is checked for
  // stray files.
  EXPECT_THAT(Files::List(game.DataFolder()), IsEmpty());
}

TEST_F(Bundles, StartUpCallbacksRunOnceEachWhateverTheyDo) {
  const auto note = [this](const char* text) { return [this, text] { answers.push_back(text); }; };
  Manager().Init([&] { Manager().Init(note("inner")); });
  Manager().Init([] { throw Error("a careless callback"); });
  Manager().Init(note("last"));
  game.RunFrames(1);
  Manager().Init(note("late"));
  // "inner" comes before "last" although it was registered later, so an Init made inside a
  // callback is answered at once. So is "late", as no frame runs after it.
  EXPECT_THAT(answers, ElementsAre("inner", "last", "late"));
  EXPECT_EQ(game.TakeUncaught().size(), 1u);
}

TEST_F(Bundles, APackagedIndexThatDoesNotReadEndsTheStartUpWithoutAnIndexAndIsNotCached) {
  int refusals = 0;
  for (const char* index : {"ABDX1", "ABDB\x7f\x7f\x7f\x7f"}) {
    Files::Write(Packaged("dep.all"), index);
    game.Restart();
    Manager().Init(nullptr);
    bool started = false;
    // The callback must run even though no index could be read, or a game waiting for it would
    // hang. Requests made afterwards go unanswered.
    Manager().Init([&] { started = true; });
    game.RunFrames(2);
    EXPECT_TRUE(started) << index;
    Request(Note(0));
    game.RunFrames(2);
    EXPECT_THAT(answers, IsEmpty()) << index;
    // The log is kept across restarts, so the expected count grows by one with each index.
    EXPECT_EQ(game.Logged("is error!_depInfoReader is null"), ++refusals) << index;
    EXPECT_FALSE(Files::IsFile(Cached("dep.all"))) << index;
    game.TakeUncaught();
  }
}

TEST_F(Bundles, AMissingIndexIsTriedFiveTimes) {
  Files::Delete(Packaged("dep.all"));
  // Unlike an unreadable index, a missing one must not run the callback, even after the last try.
  Manager().Init([] { FAIL(); });
  game.RunSeconds(1.2);
  EXPECT_EQ(game.Logged("not exist!"), 3);
  game.RunSeconds(5);
  // Five more seconds add just two tries to the first three, so the manager has given up.
  EXPECT_EQ(game.Logged("not exist!"), 5);
}

TEST_F(Bundles, ABundleGoesWhenItIsOldUncountedAndWithoutOwnersAndTakesItsDependency) {
  const Record truck = game.LoadBundle(PathOf("Truck.prefab"));
  const Ref<GameObject> instance = truck->Instantiate(false);
  EXPECT_FALSE(instance->ActiveSelf());
  EXPECT_FALSE(truck->bundle) << "a root bundle closes once its main object is out";
  game.RunSeconds(11);
  // The count takes over from the instance before that is destroyed. By now the bundle is old
  // enough to go, so the count alone keeps it and its wheel loaded.
  truck->Retain();
  Destroy(instance);
  game.RunSeconds(5);
  EXPECT_EQ(Manager().LoadedCount(), 2u);

  truck->Release();
  // Starts the bundle's age again. After five seconds it is uncounted and unowned but still too
  // young to go, and after ten it has gone together with the wheel.
  truck->ResetLifeTime();
  game.RunSeconds(5);
  EXPECT_EQ(Manager().GetBundleInfo("assets.truck.prefab"), truck);
  game.RunSeconds(5);
  EXPECT_EQ(Manager().LoadedCount(), 0u);
  EXPECT_TRUE(game.LoadBundle(PathOf("Truck.prefab"))->Instantiate()->Node().Find("Wheel"));
}

TEST_F(Bundles, ACheckRemovesAtMostFiveAndNoneDuringABatch) {
  Init();
  for (int i = 0; i < 12; ++i) Request(Note(i));
  Finish();
  game.RunSeconds(10);
  // One check has removed five of the twelve.
  EXPECT_EQ(Manager().LoadedCount(), 7u);
  // The unanswered request keeps a batch open, so even the explicit unload removes nothing. Once
  // it is answered, the next check takes five more and leaves two.
  Request("None");
  Manager().UnloadUnusedBundle(true);
  EXPECT_EQ(Manager().LoadedCount(), 7u);
  game.RunSeconds(5);
  EXPECT_EQ(Manager().LoadedCount(), 2u);
}

TEST_F(Bundles, AssetsAreTakenOutForAUserWhoThenOwnsTheBundle) {
  game.SetGlobal("bundle", game.LoadBundle(PathOf(Note(0))));
  game.Lua(R"(user = Engine.GameObject.New("user")
    bundle.minLifeTime = -1
    assert(bundle:Require(nil) == nil and bundle:Require(user, Engine.GameObject) == nil and bundle:Instantiate() == nil)
    assert(bundle:LoadAsset(user, "other") == nil and bundle.isUnused)
    assert(bundle:LoadAsset(user, "0").text == "note" and bundle:Require(user.transform, true) and not bundle.isUnused)
    bundle:Release(user)
    assert(bundle.isUnused))");
  EXPECT_THAT(game.LuaError("bundle:Retain(nil)"), testing::HasSubstr("Please set the user!"));

  // Disposing twice must unload once. The script does not release the count it took here, yet the
  // manager still drops the disposed record and a later load gives a fresh one.
  game.Lua(
      "KV.AssetBundles.AssetBundleManager.enableLog = true bundle:Retain() bundle.onUnloaded = nil bundle:Dispose() "
      "bundle:Dispose()");
  EXPECT_EQ(game.Logged("Unload : Standalone >> Assets/0.txt"), 1);
  Manager().UnloadUnusedBundle();
  EXPECT_EQ(Manager().LoadedCount(), 0u);
  EXPECT_TRUE(game.LoadBundle(PathOf(Note(0)))->bundle);
}

TEST_F(Bundles, RemovingAllAtAnyMomentOfABatchAnswersEveryRequestAndLeavesLoadingIntact) {
  Init();
  // Running 0 to 4 frames moves the removal through successive stages of the truck's load.
  for (int frames = 0; frames < 5; ++frames) {
    Request("Truck.prefab");
    game.RunFrames(frames);
    Request(Note(0));
    Manager().RemoveAll();
    // The truck may be answered with or without a bundle, depending on the stage, but the note
    // must succeed.
    EXPECT_THAT(Finish(), testing::AllOf(testing::SizeIs(2), testing::Contains(Note(0)))) << frames;
    EXPECT_TRUE(game.LoadBundle(PathOf("Truck.prefab"))->Instantiate()) << frames;
    Destroy(GameObject::Find("Truck"));
    game.RunSeconds(11);
    // A count left behind by the interrupted load would keep the truck or its wheel here for good.
    EXPECT_EQ(Manager().LoadedCount(), 0u) << frames;
  }
}

TEST_F(Bundles, RemovingAllFromAHandlerLeavesTheOtherRequestsOfThatFrameTheirAnswer) {
  ASSERT_TRUE(game.LoadBundle(PathOf("Truck.prefab")));
  Manager().Load(PathOf("Truck.prefab"), [this](Record record) {
    answers.push_back(record ? "Truck.prefab" : "Truck.prefab!");
    // Clears the manager while it is still answering this frame's requests, so the ones queued
    // behind must survive the change.
    Manager().RemoveAll();
  });
  Request("None");
  Request(Note(0));
  EXPECT_THAT(Finish(), ElementsAre("Truck.prefab", "None!", Note(0)));
  // Further frames must not answer a request a second time.
  game.RunFrames(2);
  EXPECT_THAT(answers, IsEmpty());
}

TEST_F(Bundles, TwoManagersOpenOneFileIndependently) {
  const Record shared = game.LoadBundle(PathOf("Truck.prefab"));
  const auto second = GameObject::New("second")->AddComponent<AssetBundleManager>();
  Record own;
  second->Init([&] { second->Load(PathOf("Truck.prefab"), [&](Record record) { own = record; }); });
  ASSERT_TRUE(game.RunUntil([&] { return own != nullptr; }));
  Manager().RemoveAll();
  // Each manager has its own record for the same file, so emptying the first must not close the
  // bundle held by the second.
  EXPECT_TRUE(own != shared && own->Instantiate());
}

}  // namespace
}  // namespace ostrada
