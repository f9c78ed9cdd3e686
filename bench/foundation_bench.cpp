#include <cstring>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "asset_bundles/hash_util.h"
#include "pack/packer.h"
#include "platform/describe.h"
#include "ratio.h"
#include "support/game.h"
#include "support/stage.h"

namespace ostrada {

struct Counter : Behaviour {
  void Add(double amount) { total += amount; }

  double total = 0;
};

void Describe(TypeBuilder<Counter>& type) {
  type.Base<Behaviour>().Field("total", &Counter::total).Method("Add", &Counter::Add);
}
OSTRADA_REGISTER(Counter);

/// Counts the frames in which a camera sees its object.
struct SeenCounter : Behaviour, RendererListener {
  void OnWillRenderObject(Camera& /*camera*/) override { ++seen; }

  long seen = 0;
};

void Describe(TypeBuilder<SeenCounter>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(SeenCounter);

namespace {

constexpr const char* kMethodCalls = "return function(counter) for i = 1, 1000 do counter:Add(1) end end";
constexpr const char* kFieldReads =
    "return function(counter) local sum = 0 for i = 1, 1000 do sum = sum + counter.total end end";

void Bound(benchmark::State& state, const char* source) {
  Game game;
  const Ref<Counter> counter = GameObject::New("counter")->AddComponent<Counter>();
  const auto loop = game.Lua<ScriptFunction>(source);
  for (auto _ : state) loop(counter);
}

// The same class against the Lua C API, as a careful hand would write it: the method is kept in an upvalue.

int AddByHand(lua_State* L) {
  *static_cast<double*>(luaL_checkudata(L, 1, "Counter")) += luaL_checknumber(L, 2);
  return 0;
}

int IndexByHand(lua_State* L) {
  const double* total = static_cast<double*>(luaL_checkudata(L, 1, "Counter"));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "total") == 0) {
    lua_pushnumber(L, *total);
    return 1;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  return std::strcmp(key, "Add") == 0;
}

void ByHand(benchmark::State& state, const char* source) {
  lua_State* L = luaL_newstate();
  if (luaL_dostring(L, source)) return state.SkipWithError(lua_tostring(L, -1));
  new (lua_newuserdata(L, sizeof(double))) double(0);
  luaL_newmetatable(L, "Counter");
  lua_pushcfunction(L, AddByHand);
  lua_pushcclosure(L, IndexByHand, 1);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  for (auto _ : state) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pcall(L, 1, 0, 0);
  }
  lua_close(L);
}

BENCHMARK_CAPTURE(Bound, MethodCalls, kMethodCalls);
BENCHMARK_CAPTURE(ByHand, MethodCalls, kMethodCalls);
BENCHMARK_CAPTURE(Bound, FieldReads, kFieldReads);
BENCHMARK_CAPTURE(ByHand, FieldReads, kFieldReads);
const Ratio kMethodRatio("Bound/MethodCalls", "ByHand/MethodCalls", 1.1);
const Ratio kFieldRatio("Bound/FieldReads", "ByHand/FieldReads", 1.1);

void FindBundle(benchmark::State& state) {
  std::vector<AssetBundleData> records;
  for (int i = 0; i < state.range(); ++i) {
    const std::string path = fmt::format("Assets/Prafeb/World/House{:05}.prefab", i);
    records.push_back({.shortName = path, .fullName = HashUtil::BundleFileName(path), .debugName = path});
  }
  AssetBundleDataBinaryReader index;
  index.Read(WriteBundleIndex(records));
  constexpr std::size_t kStride = 7919;  // a prime: every record has its turn, and not in the order of memory
  std::size_t next = 0;
  for (auto _ : state) {
    next = (next + kStride) % records.size();
    benchmark::DoNotOptimize(index.GetAssetBundleDataByAssetPath(HashUtil::ConvertToABName(records[next].debugName)));
  }
}
BENCHMARK(FindBundle)->Arg(100)->Arg(10'000);
const Ratio kFindRatio("FindBundle/10000", "FindBundle/100", 2);

void FrameWithIdleComponents(benchmark::State& state) {
  Game game;
  for (int i = 0; i < state.range(); ++i) GameObject::New("idle")->AddComponent<Counter>();
  for (auto _ : state) game.RunFrames(1);
}
BENCHMARK(FrameWithIdleComponents)->Arg(0)->Arg(100'000);
const Ratio kIdleRatio("FrameWithIdleComponents/100000", "FrameWithIdleComponents/0", 1.1);

/// A frame in which 4,096 renderers are seen, each on an object with a listener of what its renderer sees and
/// `range` more behaviours that listen to nothing: what the frame tells a renderer's listeners must not grow with the
/// components that are not listening.
void FrameWithSeenRenderers(benchmark::State& state) {
  Stage stage({.draw = false});
  const Ref<Material> material = Stage::SampleMaterial("Unlit");
  std::vector<Ref<SeenCounter>> counters;
  for (int i = 0; i < Stage::kSize * Stage::kSize; ++i) {
    const Rect place{static_cast<float>(i % Stage::kSize), static_cast<float>(i / Stage::kSize), 1, 1};
    GameObject& object = Stage::AddSquare(place, material)->Owner();
    counters.push_back(object.AddComponent<SeenCounter>());
    for (int more = 0; more < state.range(); ++more) object.AddComponent<Counter>();
  }
  for (auto _ : state) stage.RunFrames(1);
  if (std::ranges::any_of(counters, [](const Ref<SeenCounter>& counter) { return counter->seen == 0; }))
    state.SkipWithError("a renderer was not seen");
}
BENCHMARK(FrameWithSeenRenderers)->Arg(0)->Arg(8);
const Ratio kListenerRatio("FrameWithSeenRenderers/8", "FrameWithSeenRenderers/0", 1.1);

}  // namespace
}  // namespace ostrada
