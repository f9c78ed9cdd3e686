/*
 * Runs animation curves, an animator's states with their events, and the reach of a hand, mostly
 * on prefabs given as JSON to a `Game`. The tests change a parameter or a goal, let the game run
 * for some time or frames, and then read node positions or what a script heard. `Reacher` stands
 * in for a game behaviour that steers the hand from the animator's callback.
 */
#include "platform/animator.h"

#include <gmock/gmock.h>

#include "platform/assets.h"
#include "platform/describe.h"
#include "support/game.h"

namespace ostrada {

struct Reacher : Behaviour, AnimatorIKListener {
  void OnAnimatorIK() override {
    GetComponent<Animator>()->SetIKPosition(IKGoal::RightHand, goal);
    GetComponent<Animator>()->SetIKPositionWeight(IKGoal::RightHand, 1);
  }

  Vector3 goal{0};
};

// Registration lets the prefab below name this type in its JSON; `goal` is not described, so the
// test sets it from C++.
void Describe(TypeBuilder<Reacher>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(Reacher);

namespace {

TEST(AnimationCurve, FollowsItsTangentsAndIsLevelOutsideItsKeys) {
  // The first curve has level tangents: at 1.5 a quarter of the way is done, and 3 * 0.25^2 - 2 *
  // 0.25^3 = 0.15625 of the rise of 10 gives 11.5625. The second has tangents of 2, equal to its
  // slope, and so is a straight line.
  const AnimationCurve eased{{{1, 10}, {3, 20}}}, straight{{{0, 0, 2, 2}, {2, 4, 2, 2}}};
  for (const auto& [time, value] : {std::pair{0.0f, 10.0f}, {1.5f, 11.5625f}, {2, 15}, {9, 20}})
    EXPECT_FLOAT_EQ(eased.Evaluate(time), value);
  EXPECT_FLOAT_EQ(straight.Evaluate(0.5), 1);
}

TEST(Animator, AScriptOpensAndClosesAViewAndHearsEachEventOnce) {
  Game game({.files = {{"Assets/Resources/Door.prefab", R"({"children": [{"name": "Leaf"}], "components": [
    {"type": "AnimEvents"},
    {"type": "Animator", "controller": {"type": "AnimatorController",
      "parameters": {"open_or_close": 0},
      "transitions": [{"parameter": "open_or_close", "equals": 0, "to": "Open"},
                      {"parameter": "open_or_close", "equals": 1, "to": "Close"}],
      "states": [
        {"name": "Open", "length": 1, "events": [[0, "OpenOrClose", "opening"], [1, "OpenOrClose", "open"]],
         "tracks": [{"node": "Leaf", "property": "localPosition", "curves": [{"keys": [[0, 0], [1, 2]]}, {}, {}]}]},
        {"name": "Close", "length": 0.5, "loop": true, "events": [[0.25, "OpenOrClose", "creak"]]}]}}]})"}}});
  const Ref<GameObject> door = Instantiate(*Resources::Load<GameObject>("Door"));
  game.SetGlobal("door", door);
  game.Lua("heard = {} relay = door:GetComponent(AnimEvents) relay.func = function(text) heard[#heard + 1] = text end");
  game.RunSeconds(0.5);
  EXPECT_NEAR(door->Node().Find("Leaf")->Position().x, 1, 1e-3);
  // `Open` does not loop: past its one second the leaf stays on the last key, and "open" is not
  // heard again.
  game.RunSeconds(2);
  EXPECT_EQ(door->Node().Find("Leaf")->Position().x, 2);
  game.Lua("relay.State = AnimEvents.AnimatorState.Close");
  // `Close` lasts 0.5 seconds and loops, so one second passes its event at 0.25 and again at 0.75.
  game.RunSeconds(1);
  EXPECT_THAT(game.Lua<std::vector<std::string>>("return heard"),
              testing::ElementsAre("opening", "open", "creak", "creak"));
}

TEST(Animator, AHandReachesItsGoalOrPointsAtOneTooFar) {
  Game game({.files = {{"Assets/Resources/Driver.prefab",
                        R"({"components": [{"type": "Animator", "rightHand": "#Hand"}, {"type": "Reacher"}],
    "children": [{"name": "Shoulder", "children": [{"position": [1, 0, 0], "children": [{"name": "Hand", "position": [1, 0, 0]}]}]}]})"}}});
  const Ref<GameObject> driver = Instantiate(*Resources::Load<GameObject>("Driver"));
  // Shoulder to elbow and elbow to hand are 1 each, so the arm reaches 2 from the origin. The
  // first two goals lie within that; the third, 5 up, leaves the arm stretched towards it at (0,
  // 2, 0).
  for (const auto& [goal, reached] : {std::pair<Vector3, Vector3>{{0.5, 0.5, 1}, {0.5, 0.5, 1}},
                                      {{-1, 0, 0.2}, {-1, 0, 0.2}},
                                      {{0, 5, 0}, {0, 2, 0}}}) {
    // The goal must be set before the frame, as `OnAnimatorIK` hands it to the animator while the
    // frame runs.
    driver->GetComponent<Reacher>()->goal = goal;
    game.RunFrames(1);
    const Vector3 hand = driver->GetComponent<Animator>()->rightHand->Position();
    EXPECT_LT(glm::distance(hand, reached), 1e-3) << ToString(hand);
  }
}

}  // namespace
}  // namespace ostrada
