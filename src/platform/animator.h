#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation_curve.h"
#include "platform/event.h"
#include "platform/scene.h"

namespace ostrada {

/// A state machine of animations, as an asset. docs/packages.md shows one.
class AnimatorController : public Object {
 public:
  /// Drives one property of one component: a number by one curve, a vector or colour by one for each of its parts.
  struct Track {
    std::string node;  ///< The path below the animator's own node, which the empty path stands for.
    std::string component = "Transform";
    std::string property;
    std::vector<AnimationCurve> curves;
  };

  /// Calls a method with one text on the components of the animator's object that have it.
  struct Cue {
    float time = 0;
    std::string method;
    std::string text;
  };

  struct State {
    std::string name;
    float length = 0;  ///< In seconds.
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Cue> events;
  };

  /// Leads from any other state to `to` while the parameter has that value.
  struct Transition {
    std::string parameter;
    int equals = 0;
    std::string to;
  };

  std::map<std::string, int> parameters;  ///< With their first values.
  std::vector<State> states;              ///< The first is where an animator begins.
  std::vector<Transition> transitions;    ///< The first that holds is taken.
};

enum class IKGoal { LeftHand, RightHand };

/// A behaviour that tells the animator on its object where the hands belong.
class AnimatorIKListener {
 public:
  /// Every frame, after the tracks have posed the nodes.
  virtual void OnAnimatorIK() = 0;

 protected:
  ~AnimatorIKListener() = default;
};

/// Runs a controller on the nodes below its own, between the updates and the late updates. Enabling it starts over.
class Animator : public Behaviour {
 public:
  Ref<AnimatorController> controller;

  /// The ends of the arms: each hangs under a forearm, and that under an upper arm.
  Ref<Transform> leftHand, rightHand;

  /// A parameter that the controller does not have is an error.
  int GetInteger(const std::string& name) const;
  void SetInteger(const std::string& name, int value);

  /// Empty without a controller.
  std::string StateName() const;

  /// For `OnAnimatorIK`, and for that frame only: bends the arm until the hand is `weight` of the way to the position.
  void SetIKPosition(IKGoal goal, Vector3 position) { GoalOf(goal).position = position; }
  void SetIKPositionWeight(IKGoal goal, float weight) { GoalOf(goal).weight = weight; }

  void OnEnable() override;
  void OnDisable() override { each_frame_ = {}; }

 private:
  struct Goal {
    Vector3 position{0};
    float weight = 0;
  };

  Goal& GoalOf(IKGoal goal) { return goals_[goal == IKGoal::RightHand]; }
  void RunFrame();
  void TakeTransition();
  void Advance(const AnimatorController::State& state);
  void Apply(const AnimatorController::Track& track, float time);
  void Fire(const AnimatorController::Cue& cue);
  void ReachGoals();

  std::map<std::string, int> parameters_;  ///< Those that were set.
  std::size_t state_ = 0;
  std::optional<float> time_;  ///< In the state; nothing before its first frame.
  std::array<Goal, 2> goals_;
  Subscription each_frame_;
};

}  // namespace ostrada
