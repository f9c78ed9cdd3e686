// The four spatial trees against Boost.Geometry's R-tree, on 100,000 objects of 4 x 2 x 6 over 3,200 x 3,200 units.
// The counter "x_rtree" is the tree's CPU time divided by the R-tree's, both taken turn by turn in the same loop.

#include <benchmark/benchmark.h>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "streaming/trees/separate_tree.h"
#include "support/scattered_boxes.h"
#include "yardstick.h"

namespace ostrada {
namespace {

using Point = boost::geometry::model::point<float, 3, boost::geometry::cs::cartesian>;
using Box = boost::geometry::model::box<Point>;
using RTree = boost::geometry::index::rtree<std::pair<Box, SceneObject*>, boost::geometry::index::quadratic<16>>;

constexpr int kObjectCount = 100'000;
constexpr int kQueryCount = 1000;
constexpr int kControllersDepth = 20;
constexpr Vector3 kObjectSize{4, 2, 6};
constexpr Bounds kGround{{0, 0, 0}, {1600, 0, 1600}};

Box ToBox(const Bounds& bounds) {
  const Vector3 min = bounds.Min(), max = bounds.Max();
  return {{min.x, min.y, min.z}, {max.x, max.y, max.z}};
}

/// Every object crosses the world's middle plane, which is the worst case for the octrees.
struct World {
  explicit World(const benchmark::State& state) : type(TreeType(state.range(0))), size(3200, state.range(1), 3200) {
    std::mt19937 random;
    for (int i = 0; i < kObjectCount; ++i) AddBox(items, RandomPoint(random, kGround), kObjectSize);
    for (int i = 0; i < kQueryCount; ++i) detectors.push_back(BoxDetector(RandomPoint(random, kGround)));
  }

  /// Trees index their crowded cells when they first query them, so building includes a query that reaches them all.
  std::unique_ptr<ISeparateTree> BuildTree() {
    auto tree = MakeTree(type, Vector3(0), size, kControllersDepth);
    for (SceneObject& item : items) tree->Add(item);
    tree->Trigger(EveryCell(), [](SceneObject&) {});
    return tree;
  }

  /// Bulk loading, the R-tree's quickest way to be built and the one that gives it its quickest queries.
  RTree BuildRTree() {
    std::vector<RTree::value_type> values;
    values.reserve(items.size());
    for (SceneObject& item : items) values.emplace_back(ToBox(item.Bounds()), &item);
    return RTree(values);
  }

  struct EveryCell : SceneDetectorBase {
    bool UseCameraCulling() const override { return false; }
    bool IsDetected(const Bounds& bounds) const override { return bounds.extents.x == kGround.extents.x; }
    std::int32_t GetDetectedCode(float, float, float, bool) const override { return ~0; }
  };

  TreeType type;
  Vector3 size;
  std::deque<SceneObject> items;
  std::vector<SceneTransformDetector> detectors;
};

void BuildTree(benchmark::State& state) {
  Yardstick yardstick(state, "x_rtree");
  for (auto _ : state) {
    World world(state);
    std::unique_ptr<ISeparateTree> tree;
    RTree rtree;
    yardstick.Compare([&] { tree = world.BuildTree(); }, [&] { rtree = world.BuildRTree(); });
  }
}

void QueryTree(benchmark::State& state) {
  World world(state);
  const auto tree = world.BuildTree();
  const RTree rtree = world.BuildRTree();
  std::size_t found = 0;
  const TriggerHandle count = [&](SceneObject&) { ++found; };
  const auto counter = boost::make_function_output_iterator([&](const RTree::value_type&) { ++found; });
  Yardstick yardstick(state, "x_rtree");
  for (auto _ : state) {
    yardstick.Compare(
        [&] {
          for (const auto& detector : world.detectors) tree->Trigger(detector, count);
        },
        [&] {
          for (const auto& detector : world.detectors) {
            const Box box = ToBox(Bounds::FromSize(detector.detectorCenter, detector.detectorSize));
            rtree.query(boost::geometry::index::intersects(box), counter);
          }
        });
  }
  benchmark::DoNotOptimize(found);
}

void EveryKindInALowAndATallWorld(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"treeType", "height"})->ArgsProduct({{0, 1, 2, 3}, {20, 50, 150, 400}});
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BuildTree)->Apply(EveryKindInALowAndATallWorld);
BENCHMARK(QueryTree)->Apply(EveryKindInALowAndATallWorld);

}  // namespace
}  // namespace ostrada
