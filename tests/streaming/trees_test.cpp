/*
 * Compares the four scene trees with a plain scan over the same items, then checks single parts by
 * cases worked out by hand. In the random tests held is the set that the tree should contain:
 * Scatter adds to both, and removals are made in both. items is a deque that just grows, so the
 * pointers to its elements in held and in the trees stay valid.
 */
#include <limits>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>

#include "streaming/detectors/bounds_ex.h"
#include "streaming/detectors/matrix_ex.h"
#include "streaming/loading/priority_queue.h"
#include "streaming/trees/linear_scene_tree.h"
#include "streaming/trees/scene_tree.h"
#include "support/scattered_boxes.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kControllersDepth = 20;
constexpr Vector3 kOrigin{0};

// A camera whose GetDetectedCode returns the planes that a point lies beyond, not the mask of
// children that a box detector returns.
class FrustumDetector : public IDetector {
 public:
  FrustumDetector(Vector3 eye, Vector3 target)
      : matrix_(glm::perspective(1.0f, 1.5f, 0.3f, 150.0f) * glm::lookAt(eye, target, kUp)) {}

  bool UseCameraCulling() const override { return true; }
  bool IsDetected(const Bounds& bounds) const override { return !TreeCullingCode::Of(bounds, *this).IsCulled(); }
  std::int32_t GetDetectedCode(float x, float y, float z, bool) const override {
    return MatrixEx::ComputeOutCode({x, y, z, 1}, matrix_);
  }
  Vector3 Position() const override { return kOrigin; }

 private:
  Matrix4x4 matrix_;
};

std::vector<SceneObject*> Reported(ISeparateTree& tree, const IDetector& detector) {
  std::vector<SceneObject*> reported;
  tree.Trigger(detector, [&](SceneObject& item) { reported.push_back(&item); });
  return reported;
}

// A linear tree reports an item once for each met cell that stores it, so a comparison with a scan
// needs a set.
std::set<SceneObject*> ReportedOnce(ISeparateTree& tree, const IDetector& detector) {
  const std::vector<SceneObject*> reported = Reported(tree, detector);
  return {reported.begin(), reported.end()};
}

std::set<SceneObject*> Scan(const std::set<SceneObject*>& items, const IDetector& detector) {
  std::set<SceneObject*> met = items;
  std::erase_if(met, [&](SceneObject* item) { return !detector.IsDetected(item->Bounds()); });
  return met;
}

class EveryTree : public testing::TestWithParam<TreeType> {
 protected:
  /// On whole numbers, so that many boxes just touch a cell or a detector.
  void Scatter(ISeparateTree& tree, int count, float height) {
    // The largest boxes reach 30 from their centre, so centres that keep 31 from the sides leave
    // the boxes wholly within the tree.
    const Bounds within{tree.Bounds().center, {tree.Bounds().extents.x - 31, height, tree.Bounds().extents.z - 31}};
    for (int i = 0; i < count; ++i) {
      const Vector3 largest = i % 20 == 0 ? Vector3(30, 2, 30) : Vector3(3, 1, 3);
      // A whole half size doubled is even, so the faces lie on whole numbers like the centres: 3
      // gives sizes from 0 to 6, 30 gives 0 to 60.
      const Vector3 size = glm::round(RandomPoint(random, {largest / 2.0f, largest / 2.0f})) * 2.0f;
      SceneObject& item = AddBox(items, glm::round(RandomPoint(random, within)), size);
      tree.Add(item);
      held.insert(&item);
    }
  }

  void ExpectSameAsScan(ISeparateTree& tree, float height) {
    const Bounds within{tree.Bounds().center, {tree.Bounds().extents.x + 50, height, tree.Bounds().extents.z + 50}};
    std::size_t met = 0;
    for (int i = 0; i < 25; ++i) {
      const SceneTransformDetector box = BoxDetector(glm::round(RandomPoint(random, within)), {80, 40, 80});
      const std::set<SceneObject*> expected = Scan(held, box);
      ASSERT_EQ(ReportedOnce(tree, box), expected);
      met += expected.size();
    }
    EXPECT_GT(met, 0u);
  }

  std::mt19937 random{7};
  std::deque<SceneObject> items;
  std::set<SceneObject*> held;
};

INSTANTIATE_TEST_SUITE_P(, EveryTree,
                         testing::Values(TreeType::LinearQuadTree, TreeType::LinearOcTree, TreeType::QuadTree,
                                         TreeType::OcTree));

TEST_P(EveryTree, ReportsWhatAScanFindsForABoxWhileItemsComeAndGo) {
  for (const float height : {0.0f, 100.0f}) {
    held.clear();
    const auto tree = MakeTree(GetParam(), {100, 7, -300}, {1024, 2 * height + 16, 512}, kControllersDepth);
    for (const int count : {2000, 50, 1000}) {
      Scatter(*tree, count, height);
      ExpectSameAsScan(*tree, height);
    }
    for (const int kept_one_in : {2, 3}) {
      for (SceneObject& item : items) {
        // items also has the boxes of the former tree and those removed before; erase finds none
        // of them in held, so they are skipped. The random test comes first, so that a box that is
        // to stay is not erased.
        if (random() % kept_one_in == 0 || !held.erase(&item)) continue;
        EXPECT_TRUE(tree->Contains(item));
        tree->Remove(item);
        tree->Remove(item);
        EXPECT_FALSE(tree->Contains(item));
        EXPECT_THAT(item.GetNodes(), IsEmpty());
      }
      ExpectSameAsScan(*tree, height);
    }
  }
}

TEST_P(EveryTree, ReportsWhatAScanFindsForACamera) {
  const auto tree = MakeTree(GetParam(), kOrigin, {512, 128, 512}, kControllersDepth);
  Scatter(*tree, 2000, 60);
  std::size_t met = 0, spared = 0;
  for (int i = 0; i < 20; ++i) {
    const FrustumDetector camera(RandomPoint(random, tree->Bounds()), RandomPoint(random, tree->Bounds()));
    const std::set<SceneObject*> expected = Scan(held, camera), reported = ReportedOnce(*tree, camera);
    ASSERT_TRUE(std::ranges::includes(expected, reported));
    met += reported.size();
    for (SceneObject* item : expected) {
      if (reported.contains(item)) continue;
      // The box test lets some boxes beside the view pass. A linear tree may see better, since it tests them in pieces.
      ++spared;
      // Compares enum values: the two linear kinds come before the others. Just these may leave an
      // item out, and then 200 points picked inside its box must all lie outside the view.
      ASSERT_LE(GetParam(), TreeType::LinearOcTree);
      for (int probe = 0; probe < 200; ++probe) {
        ASSERT_FALSE(camera.IsDetected({RandomPoint(random, item->Bounds()), Vector3(0)}));
      }
    }
  }
  EXPECT_GT(met, 1000u);
  EXPECT_LT(spared, met / 100);
}

TEST_P(EveryTree, ForgetsEverythingWhenClearedAndTakesItAgain) {
  const auto tree = MakeTree(GetParam(), kOrigin, {256, 64, 256}, kControllersDepth);
  Scatter(*tree, 300, 0);
  const SceneTransformDetector everywhere = BoxDetector(kOrigin, Vector3(300));
  tree->Trigger(everywhere, nullptr);
  tree->Clear();
  EXPECT_THAT(Reported(*tree, everywhere), IsEmpty());
  tree->Add(items.back());
  tree->Remove(items.front());  // whose slot is now another item's
  EXPECT_FALSE(tree->Contains(items.front()));
  if (GetParam() <= TreeType::LinearOcTree) {
    EXPECT_THAT(items.front().GetNodes(), IsEmpty());
  }
  EXPECT_THAT(ReportedOnce(*tree, everywhere), ElementsAre(&items.back()));
}

TEST_P(EveryTree, IsNotThrownByBoxesThatAreVastOrNotNumbers) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const auto tree = MakeTree(GetParam(), kOrigin, Vector3(1e6f), kControllersDepth);
  for (int i = 0; i < 1200; ++i) held.insert(&AddBox(items, {i, 0, 0}, Vector3(1)));
  held.insert(&AddBox(items, kOrigin, Vector3(kInfinity)));
  held.insert(&AddBox(items, Vector3(kInfinity), Vector3(1)));
  held.insert(&AddBox(items, Vector3(std::nanf("")), Vector3(1)));
  for (SceneObject& item : items) tree->Add(item);
  for (const Vector3 place : {kOrigin, Vector3(90, 0, 0), Vector3(4e5f)}) {
    EXPECT_EQ(ReportedOnce(*tree, BoxDetector(place)), Scan(held, BoxDetector(place)));
  }
  // A quadtree grid of depth 6 has 4^6 = 4096 cells, an octree grid of depth 5 has 8^5 = 32768.
  // Even a box of infinite size must not be stored in more than that.
  const std::size_t cells = GetParam() == TreeType::LinearOcTree ? 32768 : 4096;
  for (const SceneObject& item : items) EXPECT_LE(item.GetNodes().size(), cells);
}

TEST(SceneTree, ReportsChildrenInOrderAndTheNewestItemOfANodeFirst) {
  SceneTree tree(kOrigin, Vector3(16), 1, false);
  std::deque<SceneObject> items;
  SceneObject* across = &AddBox(items, kOrigin, Vector3(2));
  SceneObject* child2 = &AddBox(items, {4, 0, -4}, {8, 16, 8});
  SceneObject* child1 = &AddBox(items, {-4, 0, 4}, Vector3(1));
  SceneObject* on_plane = &AddBox(items, {0, 0, 4}, {0, 1, 1});
  SceneObject* too_tall = &AddBox(items, {-4, 0, -4}, {1, 17, 1});
  for (int round = 0; round < 2; ++round) {
    for (SceneObject& item : items) tree.Add(item);
  }
  // In a child's number x counts 2 and z counts 1. on_plane touches children 1 and 3 and goes to
  // 1, where it precedes the older child1. across spans the middle and too_tall is higher than the
  // tree, so both stay in the root, which a box query reports last and a camera query first.
  // Adding the items twice causes no repeats.
  EXPECT_THAT(Reported(tree, BoxDetector(kOrigin)), ElementsAre(on_plane, child1, child2, too_tall, across));
  EXPECT_THAT(Reported(tree, FrustumDetector({0, 0, -50}, kOrigin)),
              ElementsAre(too_tall, across, on_plane, child1, child2));

  // Enough in child 3 that a box query walks down to it.
  std::vector<SceneObject*> expected = {on_plane, child1, child2};
  for (int i = 0; i < 20; ++i) {
    tree.Add(AddBox(items, {2 + i % 4, 0, 2 + i / 4}, Vector3(0.5f)));
    expected.insert(expected.begin() + 3, &items.back());
  }
  expected.insert(expected.end(), {too_tall, across});
  EXPECT_THAT(Reported(tree, BoxDetector(kOrigin)), ElementsAreArray(expected));
}

TEST(SceneTree, KeepsTheOrderInACrowdedNode) {
  SceneTree tree(kOrigin, Vector3(80), 0, true);
  std::mt19937 random;
  std::deque<SceneObject> items;
  std::vector<SceneObject*> newest_first;
  for (int i = 1; i <= 1200; ++i) {
    tree.Add(AddBox(items, RandomPoint(random, {kOrigin, {30, 0, 30}}), Vector3(1)));
    newest_first.insert(newest_first.begin(), &items.back());
    if (i % 100 == 0) {
      ASSERT_THAT(Reported(tree, BoxDetector(kOrigin)), ElementsAreArray(newest_first));
    }
  }
}

TEST(SceneTree, FindsAnItemOutsideItsBoxOnlyWhileTheDetectorMeetsTheBox) {
  SceneTree tree(kOrigin, Vector3(16), kControllersDepth, true);
  std::deque<SceneObject> items;
  tree.Add(AddBox(items, {30, 0, 0}, Vector3(1)));
  // The tree ends at x = 8 and the detector reaches 40 to each side. From 48 it touches the tree;
  // from 49 it starts at 9, and the item at 30 goes unreported though the detector covers it.
  EXPECT_THAT(Reported(tree, BoxDetector({48, 0, 0})), ElementsAre(&items[0]));
  EXPECT_THAT(Reported(tree, BoxDetector({49, 0, 0})), IsEmpty());
}

TEST(LinearSceneTree, StoresAnItemUnderTheKeyOfEveryCellItTouches) {
  struct Case {
    bool octree;
    int depth;
    Vector3 center;
    std::vector<std::uint32_t> keys;
  };
  // Keys interleave the cell's coordinates with x in the lowest bit. At depth 2 a cell is 4 wide:
  // x = 6 gives (6 + 8) / 4 = 3.5, so column 3, and z = -2 gives row 1. A box from x = 0 to 1
  // touches the middle plane and lies in cells 2 and 3. One at height 9 is above the tree and gets
  // no key, even in the quadtree.
  for (const auto& [octree, depth, center, keys] : {
           Case{false, 0, {4, 0, 4}, {0}},
           Case{false, 1, {-4, 0, 4}, {2}},
           Case{false, 1, {4, 0, -4}, {1}},
           Case{false, 1, {0.5f, 0, 4}, {2, 3}},
           Case{false, 2, {6, 0, -2}, {Morton2(3, 1)}},
           Case{false, 1, {4, 9, 4}, {}},
           Case{true, 1, {-4, 4, -4}, {2}},
           Case{true, 2, {6, -6, 2}, {0b101'001}},
       }) {
    LinearSceneQuadTree quad(kOrigin, Vector3(16), depth);
    LinearSceneOcTree oc(kOrigin, Vector3(16), depth);
    ISeparateTree& tree = octree ? static_cast<ISeparateTree&>(oc) : quad;
    std::deque<SceneObject> items;
    tree.Add(AddBox(items, center, Vector3(1)));
    std::vector<std::uint32_t> stored;
    for (const auto& node : items[0].GetNodes()) stored.push_back(node.morton);
    EXPECT_EQ(stored, keys) << ToString(center);
    EXPECT_EQ(Reported(tree, BoxDetector(kOrigin, Vector3(40))).size(), keys.size());
  }
}

TEST(LinearSceneTree, HasADepthThatItsKeysAndItsWorldCanBear) {
  // Keys have 32 bits: two a level allow 16 levels, three allow 10. MakeTree also limits linear
  // trees by the size of the world, here to cells 1000 / 64 = 15.6 wide or 64 / 4 = 16 high. The
  // tree of nodes keeps the depth asked for.
  EXPECT_EQ(LinearSceneQuadTree(kOrigin, Vector3(1), kControllersDepth).MaxDepth(), 16);
  EXPECT_EQ(LinearSceneOcTree(kOrigin, Vector3(1), kControllersDepth).MaxDepth(), 10);
  EXPECT_EQ(MakeTree(TreeType::LinearQuadTree, kOrigin, {1000, 20, 1000}, kControllersDepth)->MaxDepth(), 6);
  EXPECT_EQ(MakeTree(TreeType::LinearOcTree, kOrigin, {1000, 64, 1000}, kControllersDepth)->MaxDepth(), 2);
  EXPECT_EQ(MakeTree(TreeType{9}, kOrigin, Vector3(0), kControllersDepth)->MaxDepth(), 0);
  EXPECT_EQ(MakeTree(TreeType::OcTree, kOrigin, Vector3(1), kControllersDepth)->MaxDepth(), kControllersDepth);
}

TEST(BoxDetector, MeetsWhatTouchesItAndNamesTheChildrenOnItsSide) {
  const SceneTransformDetector detector = BoxDetector(kOrigin);
  EXPECT_TRUE(detector.IsDetected(Bounds::FromSize({-41, 0, 0}, Vector3(2))));
  EXPECT_FALSE(detector.IsDetected(Bounds::FromSize({0, -4, 0}, Vector3(2))));
  struct Case {
    Vector3 centre;
    int quad, oc;
  };
  // Bit n stands for child n. Seen from x = -41 the detector, which reaches to -40, is wholly on
  // the higher side: children 2 and 3 give 4 + 8 = 12, and 4 to 7 in the octree give 240. From (0,
  // 2, 41) it is lower in y and z: children 0 and 2 give 5, and in the octree 0 and 4 give 17.
  // Touching at 40 counts for both sides.
  for (auto [centre, quad, oc] : {Case{{40, 1, -40}, 15, 255}, Case{{-41, 0, 0}, 12, 240}, Case{{0, 2, 41}, 5, 17}}) {
    EXPECT_EQ(detector.GetDetectedCode(centre.x, centre.y, centre.z, true), quad);
    EXPECT_EQ(detector.GetDetectedCode(centre.x, centre.y, centre.z, false), oc);
  }
}

TEST(MatrixEx, SetsABitForEachPlaneThatAPointIsStrictlyBeyond) {
  const Matrix4x4 identity(1);
  EXPECT_EQ(MatrixEx::ComputeOutCode({1, -1, 1, 1}, identity), 0);
  EXPECT_EQ(MatrixEx::ComputeOutCode({-2, 2, -2, 1}, identity), 1 + 8 + 16);
  EXPECT_EQ(MatrixEx::ComputeOutCode({2, -2, 2, 1}, identity), 2 + 4 + 32);
  // The last four numbers shift the left, right, lower and upper limits. Shifts of -1 and 1 move
  // the limits to -2 and 2, which the point just touches. Next, the right limit drops to 0.5 and
  // the lower rises to -0.5, so 0.6 and -0.6 are beyond.
  EXPECT_EQ(MatrixEx::ComputeOutCodeEx({-2, 2, 0, 1}, identity, -1, 0, 0, 1), 0);
  EXPECT_EQ(MatrixEx::ComputeOutCodeEx({0.6f, -0.6f, 0, 1}, identity, 0, -0.5f, 0.5f, 0), 2 + 4);
}

TEST(PriorityQueue, GivesTheGreatestFirstAndEqualsInTheOrderOfItsSlots) {
  std::mt19937 random;
  PriorityQueue<unsigned> numbers(1);
  std::multiset<unsigned, std::greater<>> sorted;
  for (int i = 0; i < 100; ++i) numbers.Push(*sorted.insert(random() % 50));
  for (const unsigned number : sorted) ASSERT_EQ(numbers.Pop(), number);
  EXPECT_THAT([&] { numbers.Pop(); }, testing::ThrowsMessage<Error>("优先队列为空"));

  const auto capitals_first = [](char a, char b) { return std::isupper(a) && !std::isupper(b); };
  // Equals need not leave in the order in which they came: three small letters pushed as abc come
  // out as acb, because their order follows the slots that they hold.
  for (auto [pushed, expected] : {std::pair{"abc", "acb"}, {"abCDe", "CDabe"}}) {
    PriorityQueue<char, decltype(capitals_first)> letters;
    for (const char letter : std::string_view(pushed)) letters.Push(letter);
    std::string popped;
    while (letters.Count() > 0) popped += letters.Pop();
    EXPECT_EQ(popped, expected);
  }
}

}  // namespace
}  // namespace ostrada
