/*
 * Checks the tick rules of the combiner nodes by running them over scripted children. The children
 * share one trace string, which each signs when ticked and to which the combiner's result is
 * added, so one expected string fixes which children ran, in what order and with what outcome.
 */
#include "driving/behavior_tree/behavior_tree.h"

#include <set>

#include <gtest/gtest.h>

#include "support/game.h"

namespace ostrada {
namespace {

constexpr std::string_view kLetters = "FS?R";  // By the results' numbers.

/// Gives the results that its letters stand for, the last one for ever, and signs the trace at each tick.
class Scripted final : public NodeAction {
 public:
  Scripted(std::string results, std::string& trace) : results_(std::move(results)), trace_(trace) {}

  ResultType Tick() override {
    trace_ += static_cast<char>('a' + NodeIndex());
    // A letter's index in kLetters is the enum's value: 'F' gives 0, 'R' gives 3. A script needs
    // at least one letter, or size() - 1 would wrap.
    return static_cast<ResultType>(kLetters.find(results_[std::min(ticks_++, results_.size() - 1)]));
  }

 private:
  std::string results_;
  std::string& trace_;
  std::size_t ticks_ = 0;
};

/// For each tick, the children that were ticked and the result: "abR bcS ".
std::string Trace(NodeCombiner&& node, const std::vector<std::string>& children, int ticks) {
  std::string trace;
  for (const std::string& results : children) node.AddNode(std::make_shared<Scripted>(results, trace));
  for (int tick = 0; tick < ticks; ++tick) {
    const ResultType result = node.Tick();
    trace += {kLetters[static_cast<int>(result)], ' '};
  }
  return trace;
}

TEST(BehaviorTree, SelectorsAndSequencesResumeARunningChildAndParallelsStartOver) {
  // Tick 2 goes straight to b, which was running; tick 4 starts again at a, with a and b repeating
  // their last S.
  EXPECT_EQ(Trace(NodeSequence(), {"S", "RRS", "SF"}, 4), "abR bR bcS abcF ");
  EXPECT_EQ(Trace(NodeSelect(), {"F", "RF", "SF"}, 4), "abR bcS abcF abcF ");
  EXPECT_EQ(Trace(NodeParallel(), {"RSRF", "SSF"}, 4), "abR abS abF aF ");
  EXPECT_EQ(Trace(NodeSequence(), {}, 1) + Trace(NodeSelect(), {}, 1) + Trace(NodeParallel(), {}, 1), "F F F ");
}

TEST(BehaviorTree, ADecoratorRunsUntilItsFirstChildGivesTheAwaitedResult) {
  Game game;
  EXPECT_EQ(Trace(NodeDecorator(), {"SRF", "F"}, 3), "aR aR aF ");
  NodeRepeat until_success(1);
  until_success.SetResultType(ResultType::Success);
  EXPECT_EQ(Trace(std::move(until_success), {"FS"}, 2), "aR aS ");
  EXPECT_EQ(Trace(NodeDecorator(), {}, 1), "R ");
  EXPECT_TRUE(game.Logged("NodeDecorator nodeChildList = 0"));
}

TEST(BehaviorTree, ADelayCountsEveryTickEvenThoseItsGuardFails) {
  Game game;
  game.RunFrames(1);
  int completions = 0;
  // No frame runs between ticks, so each adds the same frame time. The fourth passes 3.5 frames
  // and succeeds without ticking a child, then the count restarts.
  EXPECT_EQ(Trace(NodeDelay(3.5f / 60, [&] { ++completions; }), {"FFS", "F", "S", "S"}, 8),
            "aF aF abcR S abcR abcR abcR S ");
  EXPECT_EQ(completions, 2);
}

TEST(BehaviorTree, ARandomNodeTriesEveryOrderButResumesARunningChildFirst) {
  Game game;
  std::set<std::string> orders;
  for (int i = 0; i < 100; ++i) {
    orders.insert(Trace(NodeRandom(), {"F", "F", "F"}, 1));
    const std::string resumed = Trace(NodeRandom(), {"F", "RF"}, 2);
    // On the second tick b resumes and fails, then both are tried in a new order, so b signs
    // twice.
    EXPECT_TRUE(resumed.ends_with("bR babF ") || resumed.ends_with("bR bbaF ")) << resumed;
  }
  EXPECT_EQ(orders, (std::set<std::string>{"abcF ", "acbF ", "bacF ", "bcaF ", "cabF ", "cbaF "}));
}

}  // namespace
}  // namespace ostrada
