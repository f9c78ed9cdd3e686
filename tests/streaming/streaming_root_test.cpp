/*
 * Runs the streaming root in a simulated game and compares what it shows, hides, keeps and
 * destroys with the notes that Lua scripts leave in told. A request made with OnShow or OnHide
 * waits for the root's next pass, which starts bundle loads where a prefab is needed; FinishLoads
 * waits for these, then returns and empties the notes. Some tests bring objects in through a world
 * file, others make the requests themselves.
 */
#include <gmock/gmock.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include "asset_bundles/asset_bundle_manager.h"
#include "framework/core/util.h"
#include "pack/world_files.h"
#include "platform/files.h"
#include "platform/scene_manager.h"
#include "streaming/data/quad_tree_data_behaviour.h"
#include "streaming/detectors/scene_transform_ex_detector.h"
#include "streaming/game_root.h"
#include "streaming/loading/quad_tree_mono_behaviour.h"
#include "streaming/loading/test_scene_object.h"
#include "support/stage.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kHouse = "Assets/Prafeb/World/house.prefab";

/// A camera at (1, 0, 0), a streaming root, and scripts that note what they are told: "+a" is shown, "-a" is hidden,
/// and "+a@World" is shown with the root's node.
class Streaming : public testing::Test {
 protected:
  Streaming() {
    game.camera->Node().SetPosition({1, 0, 0});
    game.camera->Owner().AddComponent<SceneTransformExDetector>();
    bundles.Init([] {});
    EXPECT_TRUE(game.RunUntil([&] { return bundles.InitState == AssetBundleManager::EnumInitState::Finish; }));
    game.SetGlobal("root", root);
    game.SetGlobal("data", root->Owner().AddComponent<QuadTreeDataBehaviour>());
    game.Lua(R"(
      told = {}
      Game = {
        quadTreeOnShow = function(object, node) told[#told + 1] = "+" .. object.m_name .. (node and "@" .. node.name or "") end,
        quadTreeOnHide = function(object) told[#told + 1] = "-" .. object.m_name end,
      }
      function Stream(name) data:LoadTreeData(name, function(file) root:SetObject(file:bounds(), file.Objs) end) end)");
  }

  /// Objects that the detector never meets, so that a test makes their requests itself.
  std::shared_ptr<TestSceneObject> Loose(const char* name, SharedText path, Vector3 position = Vector3(0)) {
    const auto object = std::make_shared<TestSceneObject>(Bounds{{0, 500, 0}}, position, Vector3(0), Vector3(1), path,
                                                          SharedText(), "Sign", 0, name);
    // Without objects a pass just logs, so the first loose object becomes the root's list. Later
    // ones need no place in it, since OnShow and OnHide queue their requests by themselves.
    if (!root->loadObjects) root->SetObject({}, {object});
    return object;
  }

  void PassOnly() {
    root->delay = 0;
    game.RunFrames(1);
  }

  /// Runs a pass and the loads that it starts, and returns what the scripts were told since the last time.
  std::string Pass() {
    PassOnly();
    return FinishLoads();
  }

  std::string FinishLoads() {
    EXPECT_TRUE(game.RunUntil([&] { return !bundles.isCurrentLoading(); }));
    return game.Lua<std::string>("local text = table.concat(told, ' ') told = {} return text");
  }

  static void Install(const std::string& name, const Bytes& content) { Files::Write(Util::DataPath() + name, content); }

  Stage game{{.files = {{kHouse, R"({"name": "house"})"},
                        {"Assets/tree.prefab", R"({"name": "tree", "children": [{"name": "crown"}]})"},
                        {"Assets/Scenes/Empty.scene", R"({"objects": []})"}}}};
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  Ref<QuadTreeMonoBehaviour> root = GameObject::New("World")->AddComponent<QuadTreeMonoBehaviour>();
};

TEST_F(Streaming, ScriptsHandOverAFileAndASecondLaterWhatIsNearAppears) {
  Install("object.bin", Files::Read(TestData("three_objects.bin")));
  root->Node().SetPositionAndRotation({100, 0, 0}, Euler({0, 45, 0}));
  game.camera->Node().SetPosition({-30, 0, 20});
  game.Lua("Stream(root.path)");
  EXPECT_EQ(game.Logged("四叉树数据量 = 3"), 1);
  // At sixty frames a second, 59 frames fall just short of the delay and 61 exceed it, so the pass
  // lies between the two checks.
  game.RunFrames(59);
  EXPECT_EQ(root->Node().ChildCount(), 0);
  game.RunFrames(2);
  // The object without a prefab appears during the pass and is told without a node. The other
  // waits for its bundle and so comes second. The file's third object does not appear.
  EXPECT_EQ(FinishLoads(), "+广州收费站 +first@World");

  ASSERT_EQ(root->Node().ChildCount(), 2);
  const Transform& house = root->Node().GetChild(1);
  EXPECT_EQ(root->Node().GetChild(0).Name(), "广州收费站");
  EXPECT_EQ(house.Name(), "house");
  // The position is relative to the root, the rotation is not: with the root turned by 45 degrees,
  // a local rotation of 90 would read 135 here.
  EXPECT_EQ(house.LocalPosition(), Vector3(1, -1, 1));
  EXPECT_NEAR(house.EulerAngles().y, 90, 1e-3) << "in the world, whatever the root's rotation";
}

TEST_F(Streaming, AHiddenInstanceIsReusedWhileNearAndDestroyedFromAHundredUnits) {
  const auto a = Loose("a", kHouse, {0, 0, 0});
  a->OnShow(nullptr);
  EXPECT_EQ(Pass(), "+a@World");
  const Ref<GameObject> instance = a->m_LoadedPrefab;
  a->OnHide();
  a->OnShow(nullptr);
  EXPECT_EQ(Pass(), "-a +a");
  EXPECT_TRUE(instance->ActiveSelf());

  a->OnHide();
  game.camera->Node().SetPosition({0, 0, 99.9f});
  EXPECT_EQ(Pass(), "-a");
  EXPECT_FALSE(instance->ActiveSelf());
  // The distance counts height as well: 60 * 60 + 80 * 80 = 100 * 100, so the camera is exactly at
  // the limit, where the instance goes. At 99.9 it was still kept.
  game.camera->Node().SetPosition({0, 60, 80});
  Pass();
  EXPECT_FALSE(instance);
  EXPECT_TRUE(root->hideCache.empty());
  a->OnShow(nullptr);
  EXPECT_EQ(Pass(), "+a@World");

  // Destroying the instance from outside leaves the object its template, so the next show needs no
  // load and is told without a node, unlike the show above, which followed a removal by the root.
  Destroy(a->m_LoadedPrefab);
  game.RunFrames(1);
  a->OnShow(nullptr);
  EXPECT_EQ(Pass(), "+a") << "copied from the template that it still holds";
  EXPECT_EQ(root->Node().ChildCount(), 1);
}

TEST_F(Streaming, TheLastRequestWins) {
  const auto marker = Loose("marker", {}), house = Loose("house", kHouse), tree = Loose("tree", "Assets/tree.prefab");
  marker->OnShow(nullptr);
  marker->OnHide();
  EXPECT_EQ(Pass(), "") << "shown and hidden before one pass";

  house->OnShow(nullptr);
  PassOnly();
  house->OnHide();
  EXPECT_EQ(FinishLoads(), "") << "hidden while its bundle was loading";
  EXPECT_EQ(root->Node().ChildCount(), 0);

  for (int request = 0; request < 2; ++request) {
    tree->OnShow(nullptr);
    // Update is called directly because no frame may pass: the first turn's load is then still
    // pending when the second request comes, and the two together make one instance.
    root->delay = 0;
    root->Update();
  }
  EXPECT_EQ(FinishLoads(), "+tree@World") << "asked for twice while loading";
  EXPECT_EQ(root->Node().ChildCount(), 1);

  tree->OnHide();
  EXPECT_EQ(Pass(), "-tree");
  tree->OnShow(nullptr);
  tree->OnHide();
  EXPECT_EQ(Pass(), "");
  EXPECT_FALSE(tree->m_LoadedPrefab->ActiveSelf());

  house->OnShow(nullptr);
  root->delay = 0;
  root->Update();
  // Loading a scene in the default mode replaces the present one and takes the root with it, so
  // the load ends with no parent for an instance and must make none.
  SceneManager::LoadScene("Empty");
  EXPECT_EQ(FinishLoads(), "") << "the root was destroyed while the bundle was loading";
  EXPECT_FALSE(GameObject::Find("house"));
}

TEST_F(Streaming, OneObjectsErrorCostsTheOthersNothing) {
  game.Lua(R"(
    for name, tell in pairs(Game) do
      Game[name] = function(object) assert(object.m_name ~= "bad", "no such sign") tell(object) end
    end)");
  const auto bad = Loose("bad", {}), missing = Loose("missing", "Assets/none.prefab"), good = Loose("good", {});
  for (const auto& object : {bad, missing, good}) object->OnShow(nullptr);
  EXPECT_EQ(Pass(), "+good");
  EXPECT_EQ(good->m_LoadedPrefab->Tag(), "Sign");
  for (const auto& object : {bad, missing, good}) object->OnHide();
  EXPECT_EQ(Pass(), "-good");
  // bad is put aside like good although its script failed, while missing never had an instance.
  // The two errors below come from bad's show and bad's hide.
  EXPECT_EQ(root->hideCache.size(), 2u);
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(HasSubstr("no such sign"), HasSubstr("no such sign")));

  root->IsLoadLua = false;
  bad->OnShow(nullptr);
  EXPECT_EQ(Pass(), "");
  EXPECT_TRUE(bad->m_LoadedPrefab->ActiveSelf());
}

TEST_F(Streaming, ALongDriveOutAndBackLeavesEverythingWhereItBegan) {
  Install("object.bin", BuildWorldFile(ParseJson(R"({"objects": [
    {"path": "Assets/Prafeb/World/house.prefab", "place": [{"along": [[200, 0, 5], [1000, 0, 5]], "every": 4}]},
    {"path": "Assets/tree.prefab", "place": [{"between": [[-150, 0, -30], [2000, 0, 30]], "count": 2000}]},
    {"name": "marker", "place": [{"along": [[-150, 0, 0], [2000, 0, 0]], "every": 1}]}]})",
                                                 "world"),
                                       "world"));
  root->IsLoadLua = false;
  game.Lua("Stream(root.path)");
  // The loop stops one step short of its target. drive(1900, -125) therefore ends at x = -100, the
  // single stop of drive(-100, -75), so the counts before and after are taken at the same place.
  const auto drive = [&](int from, int to) {
    for (int x = from; x != to; x += from < to ? 25 : -25) {
      game.camera->Node().SetPosition({x, 0, 1});
      game.RunSeconds(1.05);
      // About 0.93 trees, 1 marker and 0.25 houses stand on a unit of road, 2.2 together. With
      // instances kept up to 100 units away on both sides that makes some 440, below the bound.
      EXPECT_LT(root->Node().ChildCount(), 500) << x;
    }
  };
  const auto round_trip = [&] {
    drive(-100, 600);
    // Houses and trees have a bundle each, the markers none. Back at the start the nearest house,
    // at x = 200, is 300 away, so the house bundle must be gone again.
    EXPECT_EQ(bundles.LoadedCount(), 2u);
    drive(600, 1900);
    drive(1900, -125);
    game.RunSeconds(20);
    EXPECT_EQ(bundles.LoadedCount(), 1u) << "only trees stand at the start";
    return mallinfo2().uordblks;
  };
  drive(-100, -75);
  const int near_the_start = root->Node().ChildCount();
  const auto memory = round_trip();  // which also lets every list grow to its working size
  round_trip();
  // The tolerance allows about 8 bytes for each of these instances, so even a small leak in each
  // would show.
  EXPECT_NEAR(round_trip(), memory, 128 * 1024) << "after some 16,000 more instances came and went";
  const auto is_active = [](Transform* node) { return node->Owner().ActiveSelf(); };
  const int shown = std::ranges::count_if(root->Node().Children(), is_active);
  EXPECT_GE(shown, near_the_start);
  EXPECT_LT(shown, near_the_start + 25) << "so many may wait for removal";
  // An instance put aside is kept while it is less than 100 away, so with the camera at x = -100
  // none can stand at 0 or beyond.
  for (const auto& hidden : root->hideCache) EXPECT_LT(hidden->m_Position.x, 0);
  EXPECT_EQ(root->Node().ChildCount(), shown + std::ssize(root->hideCache));
}

TEST_F(Streaming, WithoutObjectsAPassOnlyLogs) {
  game.Lua("Stream('missing.bin') assert(root.bounds.size.x == 0)");
  game.RunSeconds(2.1);
  EXPECT_EQ(game.Logged("SceneTransformDetector = 0 objects"), 2);
}

TEST_F(Streaming, AFileIsReadOnceAndACallbackMayLoadItAgain) {
  Install("object.bin", Files::Read(TestData("three_objects.bin")));
  Install("empty.bin", Files::Read(TestData("null_list.bin")));
  Install("bad.bin", Files::Read(TestData("two_road_groups.bin")));
  // Callbacks run before LoadTreeData returns, hence the assert on same right after it. The nested
  // call gets the very same file and objects. For the empty file, calls grows by one plus the
  // number of objects, so 1 after three loads means one callback with an empty list.
  game.Lua(R"(
    assert(not data:IsComplete("object.bin"))
    data:LoadTreeData("object.bin", function(outer)
      assert(data:IsComplete("object.bin") and outer.path == data:GetPath("object.bin"))
      data:LoadTreeData("object.bin", function(inner) same = inner == outer and inner.Objs[3] == outer.Objs[3] end)
    end)
    assert(same)
    local calls = 0
    for i = 1, 3 do data:LoadTreeData("empty.bin", function(file) calls = calls + 1 + #file.Objs end) end
    assert(calls == 1))");
  EXPECT_EQ(game.Logged("LoadPlayerData 0"), 2);
  EXPECT_THAT(game.LuaError("data:LoadTreeData('bad.bin', error)"), HasSubstr("bad.bin: the class"));
  EXPECT_FALSE(game.Lua<bool>("return data:IsComplete('bad.bin')"));
}

TEST_F(Streaming, ScriptsMakeConvertAndQueueObjects) {
  // The box reaches from (-1, -1, -2) to (3, 1, 4), so that last corner counts as inside and x =
  // 3.1 does not. Changes to the record show in the object made from it, and a record without a
  // center cannot be converted. In the cache a repeated object counts once, and Cache() hands its
  // list over, leaving nil for the next call.
  game.Lua(R"(
    local V = Engine.Vector3.New
    local object = require("TestSceneObject").New(Engine.Bounds.New(V(1, 0, 1), V(4, 2, 6)), V(1, 2, 3), V(0, 90, 0),
                                                  V(1, 1, 1), nil, "m", nil, "tag", 7, "name")
    assert(object:Contains(V(3, 1, 4)) and not object:Contains(V(3.1, 0, 0)) and object.guideBoard == nil)
    local record = SceneObjectSerializable.New(object)
    assert(record.size.z == 6 and record.m_ResPath == nil and record.m_sharedMaterialPath == "m")
    record.m_Position.x = 9
    record.m_Size = Vector3Serializable.New(V(2, 2, 2))
    local world = QuadTreeData.New()
    world.loadObjects = {record}
    local copy = world:GetLoadObjects()[1]
    assert(copy.m_Position.x == 9 and copy.m_Size.y == 2 and copy.Bounds.extents.z == 3 and copy.m_value == 7)
    record.center = nil
    assert(not pcall(record.SceneObject, record))
    assert(not pcall(root.SetObject, root, world:bounds(), {copy, false}))

    local lists = QuadDataCache.GetInstance()
    assert(not pcall(lists.Add, lists, nil))
    for _, each in ipairs{object, copy, object} do lists:Add(each) end
    assert(lists.Lenght == 2 and lists:Cache()[2] == copy and lists:Cache() == nil and lists:CacheHide() == nil))");
}

TEST_F(Streaming, InstancesKeepTheirOrderWhileOthersLeave) {
  Transform& parent = root->Node();
  std::vector<Ref<Transform>> nodes;
  for (const char name : std::string_view("abcdefgh")) {
    nodes.emplace_back(GameObject::New({name})->Node())->SetParent(parent);
  }
  // Step by step: without b, acdefgh; with h in front, hacdefg; without d, hacefg; then b comes
  // back at the end. Destroy takes effect when the frame ends, so one must run before the count.
  nodes[1]->SetParent(nullptr);
  nodes[7]->SetSiblingIndex(0);
  Destroy(nodes[3]->Owner());
  game.RunFrames(1);
  nodes[1]->SetParent(parent);
  EXPECT_EQ(parent.ChildCount(), 7);
  EXPECT_EQ(nodes[4]->SiblingIndex(), 3);
  std::string names;
  for (const Transform* child : parent.Children()) names += child->Name();
  EXPECT_EQ(names, "hacefgb");
}

TEST_F(Streaming, TheWorldRootAdoptsObjectsWhereTheyStand) {
  EXPECT_FALSE(GameRoot::Instance());
  GameObject::New("GameRoot")->AddComponent<GameRoot>()->Node().SetPosition({5, 0, 0});
  game.Lua("GameRoot.Instance:SetRootParent(root.gameObject)");
  EXPECT_EQ(root->Node().LocalPosition(), Vector3(-5, 0, 0));
}

}  // namespace
}  // namespace ostrada
