/*
 * Decides which children each composite node ticks and what it answers. A tick runs down from the
 * root, and results come back up. Composites that can resume keep a raw pointer to the running
 * child, which their child list keeps alive.
 */
#include "driving/behavior_tree/behavior_tree.h"

#include <numeric>
#include <utility>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

namespace ostrada {
namespace {

std::vector<std::size_t> RandomOrder(std::size_t count) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  // Fisher-Yates shuffle: each step swaps the last open place with one in 0 to `left - 1`, so the
  // upper bound of `Range` has to be exclusive.
  for (int left = static_cast<int>(count); left > 1; --left) std::swap(order[left - 1], order[Random::Range(0, left)]);
  return order;
}

}  // namespace

NodeCombiner& NodeCombiner::AddNode(std::shared_ptr<NodeRoot> child) {
  // Set before the push, when the size is still the index the child will get.
  child->SetNodeIndex(static_cast<int>(nodeChildList.size()));
  nodeChildList.push_back(std::move(child));
  return *this;
}

ResultType NodeCombiner::TickInOrder(ResultType go_on, NodeRoot*& running) {
  // Clears the memory first, so only a child that answers `Running` now is resumed. If child 2 of
  // 4 was running, this tick starts at 2 and skips 0 and 1.
  const NodeRoot* resumed = std::exchange(running, nullptr);
  ResultType result = ResultType::Fail;
  for (std::size_t index = resumed ? resumed->NodeIndex() : 0; index < nodeChildList.size(); ++index) {
    result = nodeChildList[index]->Tick();
    if (result == ResultType::Running) running = nodeChildList[index].get();
    if (result != go_on) break;
  }
  return result;
}

ResultType NodeRandom::Tick() {
  std::vector<std::size_t> order = RandomOrder(nodeChildList.size());
  if (const NodeRoot* resumed = std::exchange(lastRunningNode, nullptr)) {
    // The index may not fit this list if another parent took the child later. Otherwise order {2,
    // 0, 1} with child 1 resumed becomes {1, 2, 0, 1}.
    if (std::cmp_less(resumed->NodeIndex(), order.size())) order.insert(order.begin(), resumed->NodeIndex());
  }
  for (const std::size_t index : order) {
    const ResultType result = nodeChildList[index]->Tick();
    if (result == ResultType::Running) lastRunningNode = nodeChildList[index].get();
    if (result != ResultType::Fail) return result;
  }
  return ResultType::Fail;
}

ResultType NodeParallel::Tick() {
  ResultType overall = nodeChildList.empty() ? ResultType::Fail : ResultType::Success;
  for (const auto& child : nodeChildList) {
    const ResultType result = child->Tick();
    // The children after a failed one are not ticked in this round.
    if (result == ResultType::Fail) return result;
    if (result == ResultType::Running) overall = result;
  }
  return overall;
}

ResultType NodeDecorator::Tick() {
  if (nodeChildList.empty()) {
    Log::Error("NodeDecorator nodeChildList = 0");
    return ResultType::Running;
  }
  return nodeChildList.front()->Tick() == untilResultType ? untilResultType : ResultType::Running;
}

ResultType NodeDelay::Tick() {
  time += Time::Delta();
  if (time >= delay) {
    // The surplus is dropped: with a delay of 1 and steps of 0.4, it fires on the third tick at
    // 1.2 and restarts from 0, not 0.2.
    time = 0;
    if (callback) callback();
    return ResultType::Success;
  }
  if (!nodeChildList.empty() && nodeChildList.front()->Tick() == ResultType::Fail) return ResultType::Fail;
  for (std::size_t body = 1; body < nodeChildList.size(); ++body) {
    if (nodeChildList[body]->Tick() != ResultType::Fail) break;
  }
  return ResultType::Running;
}

}  // namespace ostrada
