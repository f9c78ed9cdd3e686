#pragma once

#include <functional>
#include <memory>
#include <vector>

/// A behaviour tree is built once and then ticked, usually every frame, on the main thread. Whoever holds the root owns
/// it. Nothing resets it: a node that was running is resumed by the next tick, however much later that comes.
namespace ostrada {

enum class ResultType { Fail = 0, Success = 1, Running = 3 };

enum class NodeType { Select, Sequence, Decorator, Random, Parallel, Condition, Action };

class NodeRoot {
 public:
  virtual ~NodeRoot() = default;

  virtual ResultType Tick() = 0;

  NodeType Type() const { return nodeType; }

  /// The node's place among the children of the parent that took it last.
  int NodeIndex() const { return nodeIndex; }
  void SetNodeIndex(int index) { nodeIndex = index; }

 protected:
  explicit NodeRoot(NodeType type) : nodeType(type) {}

 private:
  NodeType nodeType;
  int nodeIndex = 0;
};

class NodeLeaf : public NodeRoot {
 protected:
  using NodeRoot::NodeRoot;
};

class NodeCondition : public NodeLeaf {
 protected:
  NodeCondition() : NodeLeaf(NodeType::Condition) {}
};

class NodeAction : public NodeLeaf {
 protected:
  NodeAction() : NodeLeaf(NodeType::Action) {}
};

/// A node with children. Several parents may share a child, but one that can be running should have only one, since it
/// is resumed by its `NodeIndex`.
class NodeCombiner : public NodeRoot {
 public:
  NodeCombiner& AddNode(std::shared_ptr<NodeRoot> child);
  /// Makes room for that many children at once, for a tree that is built once and ticked often.
  void Reserve(std::size_t count) { nodeChildList.reserve(count); }

 protected:
  using NodeRoot::NodeRoot;

  /// Ticks the children for as long as they answer `go_on`. It starts at `running` if there is one, without asking the
  /// children before it again, and leaves in `running` the child to resume next time.
  ResultType TickInOrder(ResultType go_on, NodeRoot*& running);

  std::vector<std::shared_ptr<NodeRoot>> nodeChildList;
};

/// Tries its children until one does not fail.
class NodeSelect : public NodeCombiner {
 public:
  NodeSelect() : NodeCombiner(NodeType::Select) {}
  ResultType Tick() override { return TickInOrder(ResultType::Fail, lastRunningNode); }

 private:
  NodeRoot* lastRunningNode = nullptr;
};

/// Runs its children until one does not succeed. Without children it fails.
class NodeSequence : public NodeCombiner {
 public:
  NodeSequence() : NodeCombiner(NodeType::Sequence) {}
  ResultType Tick() override { return TickInOrder(ResultType::Success, lastRunningNode); }

 private:
  NodeRoot* lastRunningNode = nullptr;
};

/// A selector that draws a new order for every tick. A running child goes first, and keeps its place in the order too.
class NodeRandom : public NodeCombiner {
 public:
  NodeRandom() : NodeCombiner(NodeType::Random) {}
  ResultType Tick() override;

 private:
  NodeRoot* lastRunningNode = nullptr;
};

/// Ticks all its children unless one fails, and succeeds when all of them do. Without children it fails.
class NodeParallel : public NodeCombiner {
 public:
  NodeParallel() : NodeCombiner(NodeType::Parallel) {}
  ResultType Tick() override;
};

/// Is running until its first child gives the awaited result, which is `Fail` at first.
class NodeDecorator : public NodeCombiner {
 public:
  NodeDecorator() : NodeCombiner(NodeType::Decorator) {}
  ResultType Tick() override;

  void SetResultType(ResultType awaited) { untilResultType = awaited; }

 private:
  ResultType untilResultType = ResultType::Fail;
};

/// A decorator that carries a count. The count does not change how it ticks.
class NodeRepeat : public NodeDecorator {
 public:
  explicit NodeRepeat(int count) : count_(count) {}

  int Count() const { return count_; }

 private:
  int count_;
};

using DelayDelegate = std::function<void()>;

/// Is running until it has been ticked for `delay` seconds in all; then it calls back, succeeds and starts afresh.
/// Meanwhile its first child is a guard that can fail the tick, though the time still counts, and the others are tried
/// as a selector's are.
class NodeDelay : public NodeCombiner {
 public:
  NodeDelay(float delay, DelayDelegate callback)
      : NodeCombiner(NodeType::Decorator), delay(delay), callback(std::move(callback)) {}
  ResultType Tick() override;

 private:
  float delay;
  float time = 0;
  DelayDelegate callback;
};

}  // namespace ostrada
