// The four spatial trees against Boost.Geometry's R-tree, on 100,000 objects of 4 x 2 x 6 over 3,200 x 3,200 units.
// A benchmark's two numbers are the tree type and the height of the world's box.

#include <benchmark/benchmark.h>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <fmt/core.h>

#include "ratio.h"
#include "streaming/trees/separate_tree.h"
#include "support/scattered_boxes.h"

namespace ostrada {
namespace {

using Point = boost::geometry::model::point<float, 3, boost::geometry::cs::cartesian>;
using Box = boost::geometry::model::box<Point>;
using RTree = boost::geometry::index::rtree<std::pair<Box, SceneObject*>, boost::geometry::index::quadratic<16>>;

constexpr int kObjectCount = 100'000;
constexpr int kQueryCount = 1000;
constexpr int kControllersDepth = 20;
constexpr Vector3 kObjectSize{4, 2, 6};
// Centre and extents, so the ground reaches from -1600 to 1600 in x and z. Its y extent is 0,
// which puts every centre at height 0.
constexpr Bounds kGround{{0, 0, 0}, {1600, 0, 1600}};

Box ToBox(const Bounds& bounds) {
  const Vector3 min = bounds.Min(), max = bounds.Max();
  return {{min.x, min.y, min.z}, {max.x, max.y, max.z}};
}

/// Every object crosses the world's middle plane, which is the worst case for the octrees.
struct Scenery {
  Scenery() {
    // The default seed gives the same boxes and detectors each time, so all trees are measured on
    // equal work.
    std::mt19937 random;
    for (int i = 0; i < kObjectCount; ++i) AddBox(items, RandomPoint(random, kGround), kObjectSize);
    for (int i = 0; i < kQueryCount; ++i) detectors.push_back(BoxDetector(RandomPoint(random, kGround)));
  }

  /// Trees index their crowded cells when they first query them, so building includes a query that reaches them all.
  std::unique_ptr<ISeparateTree> BuildTree(const benchmark::State& state) {
    // The arguments come from Args({type, height}): "TreeBuild/2/400" is tree type 2 in a world
    // 400 high.
    auto tree = MakeTree(TreeType(state.range(0)), Vector3(0), {3200, state.range(1), 3200}, kControllersDepth);
    for (SceneObject& item : items) tree->Add(item);
    tree->Trigger(EveryCell(), [](SceneObject&) {});
    return tree;
  }

  /// Bulk loading, the R-tree's quickest way to be built and the one that gives it its quickest queries.
  RTree BuildRTree() {
    std::vector<RTree::value_type> values;
    values.reserve(items.size());
    // The R-tree stores a pointer to the item beside its box, so the scenery must outlive the
    // tree.
    for (SceneObject& item : items) values.emplace_back(ToBox(item.Bounds()), &item);
    return RTree(values);
  }

  // Answers for the warming query in BuildTree. The code has all bits set, whatever point is asked
  // about. The box test accepts only an x extent of 1600, the whole world's; an object 4 wide has
  // an extent of 2 and is refused.
  struct EveryCell : SceneDetectorBase {
    bool UseCameraCulling() const override { return false; }
    bool IsDetected(const Bounds& bounds) const override { return bounds.extents.x == kGround.extents.x; }
    std::int32_t GetDetectedCode(float, float, float, bool) const override { return ~0; }
  };

  // A deque does not move its elements when it grows at the end, so references to items stay valid
  // while more are added.
  std::deque<SceneObject> items;
  std::vector<SceneTransformDetector> detectors;
};

// Times the call of `build` alone. Making the scenery happens while the clock is paused, and so
// does destroying it and the tree: both die at the inner closing brace, the tree first because it
// refers to the items. The clock must run again before the iteration ends, since the next one
// begins by pausing it.
template <class Build>
void TimeBuilding(benchmark::State& state, Build build) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Scenery scenery;
      state.ResumeTiming();
      const auto tree = build(scenery);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

void TreeBuild(benchmark::State& state) {
  TimeBuilding(state, [&](Scenery& scenery) { return scenery.BuildTree(state); });
}

void RTreeBuild(benchmark::State& state) {
  TimeBuilding(state, [](Scenery& scenery) { return scenery.BuildRTree(); });
}

void TreeQueries(benchmark::State& state) {
  Scenery scenery;
  const auto tree = scenery.BuildTree(state);
  std::size_t found = 0;
  const TriggerHandle count = [&](SceneObject&) { ++found; };
  for (auto _ : state) {
    for (const SceneTransformDetector& detector : scenery.detectors) tree->Trigger(detector, count);
  }
  // Average reports per query, in whole numbers. RTreeQueries shows the same figure, so the two
  // can be compared for the amount they find.
  state.counters["reports"] = found / state.iterations() / kQueryCount;
}

void RTreeQueries(benchmark::State& state) {
  Scenery scenery;
  const RTree rtree = scenery.BuildRTree();
  std::size_t found = 0;
  const auto count = boost::make_function_output_iterator([&](const RTree::value_type&) { ++found; });
  for (auto _ : state) {
    for (const SceneTransformDetector& detector : scenery.detectors) {
      // The R-tree is asked with the detector's own box, and the output iterator counts hits
      // without storing them.
      rtree.query(boost::geometry::index::intersects(ToBox(*detector.Box())), count);
    }
  }
  state.counters["reports"] = found / state.iterations() / kQueryCount;
}

// Adds the eight combinations of tree type and world height to one benchmark, each with its own
// Ratio against the same yardstick.
void EveryKindInALowAndATallWorld(benchmark::internal::Benchmark* benchmark, const char* measured,
                                  const char* yardstick, double at_most) {
  // A Ratio registers its own address. The deque keeps earlier elements in place as it grows,
  // where a vector would move them, and being static it lasts until the ratios are printed.
  static std::deque<Ratio> ratios;
  for (const int type : {0, 1, 2, 3}) {
    for (const int height : {20, 400}) {
      benchmark->Args({type, height});
      // Must match the key the reporter builds from name and arguments, such as
      // "TreeQueries/3/20".
      ratios.emplace_back(fmt::format("{}/{}/{}", measured, type, height), yardstick, at_most);
    }
  }
}

BENCHMARK(RTreeBuild);
BENCHMARK(TreeBuild)->Apply([](auto* each) { EveryKindInALowAndATallWorld(each, "TreeBuild", "RTreeBuild", 2); });
BENCHMARK(RTreeQueries);
BENCHMARK(TreeQueries)->Apply([](auto* each) { EveryKindInALowAndATallWorld(each, "TreeQueries", "RTreeQueries", 3); });

}  // namespace
}  // namespace ostrada
