/*
 * Poses nodes from curves once a frame, in the animation phase. RunFrame picks the state by the
 * parameters, moves the time on, writes each track's sample into a component found by name, and
 * calls the cues that the time has passed. After that the listeners may set goals for the hands,
 * and the arms are bent from the pose that the tracks have left. An error in a name or a curve
 * count is thrown out of the frame's turn.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

using Controller = AnimatorController;

// Makes a value of the property's own shape: a number from a single curve, or a fresh record whose
// stored variables take one curve each, in the order that StoredVariables gives. Any other
// pairing, such as two curves for a record of three parts, is an error.
Value Sample(const Controller::Track& track, const Shape& shape, float time) {
  if (shape.kind == Shape::Kind::Number && track.curves.size() == 1)
    return Value::Number(track.curves[0].Evaluate(time));
  if (shape.kind == Shape::Kind::Record && shape.type->create &&
      StoredVariables(*shape.type).size() == track.curves.size()) {
    const Value record = shape.type->create();
    for (std::size_t i = 0; const Variable* part : StoredVariables(*shape.type)) {
      const Value number = Value::Number(track.curves[i++].Evaluate(time));
      // Checked before the part is set, because the record's parts may have shapes other than
      // numbers.
      if (!number.Fits(*part->shape)) throw Error("{} is not made of numbers", track.property);
      part->set(record.Address(*part->owner), &number);
    }
    return record;
  }
  throw Error("{} curves cannot make {}, which is {}", track.curves.size(), track.property, shape.ToString());
}

// Turns the joint by the angle between the two directions, about the axis square to both. The turn
// multiplies from the left, so it comes on top of the rotation that the joint has already.
void Turn(Transform& joint, Vector3 from, Vector3 to) {
  joint.SetRotation(AngleAxis(Angle(from, to), glm::cross(Normalized(from), Normalized(to))) * joint.Rotation());
}

/// Bends the elbow until the arm is as long as the way to the goal, then swings the shoulder towards it.
void Reach(Transform& hand, Vector3 goal) {
  Transform* elbow = hand.Parent();
  Transform* shoulder = elbow ? elbow->Parent() : nullptr;
  if (!shoulder) throw Error("the hand {} needs a forearm and an upper arm above it", hand.Name());

  const Vector3 upper = shoulder->Position() - elbow->Position(), lower = hand.Position() - elbow->Position();
  const float a = glm::length(upper), b = glm::length(lower), c = glm::distance(goal, shoulder->Position());
  // A bone without length has no direction, and the divisions below would be by 0.
  if (a * b == 0) return;
  // The law of cosines gives the angle at the elbow: bones of 3 and 4 with a goal 5 away give (9 +
  // 16 - 25) / 24 = 0, so 90 degrees. The clamp handles goals out of range: at 10 away the
  // quotient is -3.125, which becomes -1, and the arm is stretched to 180 degrees.
  const float opening = glm::degrees(std::acos(glm::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0f, 1.0f)));
  Vector3 hinge = Normalized(glm::cross(upper / a, lower / b));
  if (hinge == Vector3(0)) hinge = LookRotation(upper) * kRight;  // a straight arm may bend any way
  // Both bones are measured from the elbow and the hinge is upper cross lower, so a positive angle
  // opens the arm. With 60 degrees now and 90 wanted it turns by 30.
  elbow->SetRotation(AngleAxis(opening - Angle(upper, lower), hinge) * elbow->Rotation());
  // The elbow has to be bent first: this reads the hand's position anew, and a swing about the
  // shoulder does not change the hand's distance from it.
  Turn(*shoulder, hand.Position() - shoulder->Position(), goal - shoulder->Position());
}

}  // namespace

// The controller's declaration is looked up first, so a name it lacks is an error even if a value
// was set under an earlier controller. A set value goes before the declared one.
int Animator::GetInteger(const std::string& name) const {
  const auto declared = controller->parameters.find(name);
  if (declared == controller->parameters.end()) throw Error("{} has no parameter \"{}\"", controller->ToString(), name);
  const auto set = parameters_.find(name);
  return (set == parameters_.end() ? declared : set)->second;
}

void Animator::SetInteger(const std::string& name, int value) {
  // Called for its error alone. The value is kept in the animator, so the controller's first
  // values stay as they were.
  GetInteger(name);
  parameters_[name] = value;
}

std::string Animator::StateName() const {
  // The index may lie past the end after a change to a controller with fewer states, until the
  // next frame brings it into range.
  return controller && state_ < controller->states.size() ? controller->states[state_].name : "";
}

// Goes back to the first state with no time spent in it. Parameters that were set are kept through
// disabling and enabling.
void Animator::OnEnable() {
  state_ = 0;
  time_.reset();
  each_frame_ = Application::On(FramePhase::Animation).Subscribe([this] { RunFrame(); });
}

void Animator::RunFrame() {
  if (const Ref<Controller> running = controller; running && !running->states.empty()) {
    // The controller may have been exchanged since the last frame: index 5 in one of three states
    // becomes 2.
    state_ = std::min(state_, running->states.size() - 1);
    // Before the advance, so that a newly entered state poses the nodes in this same frame.
    TakeTransition();
    Advance(running->states[state_]);
  }
  ReachGoals();
}

// Takes the first transition whose parameter has its value and looks no further, even if it leads
// to the present state. Order in the list is therefore priority.
void Animator::TakeTransition() {
  for (const Controller::Transition& transition : controller->transitions) {
    if (GetInteger(transition.parameter) != transition.equals) continue;
    const auto target = std::ranges::find(controller->states, transition.to, &Controller::State::name);
    if (target == controller->states.end())
      throw Error("{} has no state \"{}\"", controller->ToString(), transition.to);
    const std::size_t index = target - controller->states.begin();
    // A transition goes on matching for as long as the parameter keeps its value. Resetting the
    // time only on a real change keeps the state from starting over every frame.
    if (std::exchange(state_, index) != index) time_.reset();
    return;
  }
}

void Animator::Advance(const Controller::State& state) {
  const std::optional<float> before = time_;
  // An empty optional compares less than any number, so a state just entered gets past this and
  // poses the nodes at least once, even with a length of 0.
  if (!state.loop && before >= state.length) return;  // it holds its last pose, and leaves the nodes alone
  const float reached = before.value_or(0) + Time::Delta();
  // The length must be above 0 to wrap; a looped state without length stays at time 0 instead.
  const bool wrapped = state.loop && state.length > 0 && reached >= state.length;
  const float time = wrapped ? Repeat(reached, state.length) : std::min(reached, state.length);
  // Stored before the cues run, so that a cue's method which restarts the animator has the last
  // word on the time.
  time_ = time;
  for (const Controller::Track& track : state.tracks) Apply(track, time);
  for (const Controller::Cue& cue : state.events) {
    // The lower bound is open, so a cue at the last frame's time is not called twice; on the first
    // frame there is no bound, and a cue at 0 is called. With a length of 2, going from 1.9 by 0.2
    // wraps to 0.1: cues at 1.95 and 0.05 are called, one at 1.0 is not.
    const bool after_last_frame = !before || cue.time > *before;
    if (wrapped ? after_last_frame || cue.time <= time : after_last_frame && cue.time <= time) Fire(cue);
  }
}

// Finds node, component type, component and variable anew each frame. A miss at any step leaves
// the variable null, so a single check covers the whole chain, along with variables that cannot be
// set.
void Animator::Apply(const Controller::Track& track, float time) {
  const Ref<Transform> node = Node().Find(track.node);
  const TypeInfo* type = TypeInfo::Find(track.component);
  const Ref<Component> component = node && type ? node->Owner().GetComponent(*type) : nullptr;
  const Variable* variable = component ? FindVariable(component->Type(), track.property) : nullptr;
  if (!variable || !variable->set || !variable->owner) {
    throw Error("{} cannot animate {}.{} of \"{}\"", Name(), track.component, track.property, track.node);
  }
  const Value value = Sample(track, *variable->shape, time);
  variable->set(Value::Of(component).Address(*variable->owner), &value);
}

void Animator::Fire(const Controller::Cue& cue) {
  const Value text = Value::Of(cue.text);
  // The text goes to every behaviour on the animator's object that has the method; those without
  // it are passed over, and no receiver at all is no error.
  for (const Ref<Behaviour>& receiver : Owner().GetComponents<Behaviour>()) {
    if (receiver && FindMethod(receiver->Type(), cue.method))
      Guard([&] { CallMethod(Value::Of(receiver), cue.method, {&text, 1}); });
  }
}

void Animator::ReachGoals() {
  Owner().Notify<AnimatorIKListener>([](AnimatorIKListener& listener) { listener.OnAnimatorIK(); });
  for (const auto& [hand, goal] : {std::pair{leftHand, IKGoal::LeftHand}, {rightHand, IKGoal::RightHand}}) {
    // Taking a goal also clears it, whether or not the hand exists. A listener that sets no weight
    // in the next frame thus leaves the arm as the tracks pose it. A weight of 0.5 aims halfway
    // from the posed hand to the goal.
    const auto [position, weight] = std::exchange(GoalOf(goal), {});
    if (hand && weight > 0) Reach(*hand, Lerp(hand->Position(), position, weight));
  }
}

void Describe(TypeBuilder<AnimatorController::Track>& type) {
  using Track = AnimatorController::Track;
  // In these chains a Note or Parameters follows the member it speaks of, so they have to be moved
  // together.
  type.About(
          "What a state animates: one property of one component below the animator, by one curve for each of its parts.")
      .Field("node", &Track::node)
      .Note("A path of names below the animator's node; empty for that node itself.")
      .Field("component", &Track::component)
      .Field("property", &Track::property)
      .Field("curves", &Track::curves)
      .Note("One for a number; one for each part of a vector or a colour.");
}
OSTRADA_REGISTER_ENGINE(AnimatorController::Track);

void Describe(TypeBuilder<AnimatorController::Cue>& type) {
  using Cue = AnimatorController::Cue;
  type.About(
          "A call that a state makes at a time: a method with one text, on the components of the animator's object that have it.")
      .Field("time", &Cue::time)
      .Note("Seconds into the state.")
      .Field("method", &Cue::method)
      .Field("text", &Cue::text);
}
OSTRADA_REGISTER_ENGINE(AnimatorController::Cue);

void Describe(TypeBuilder<AnimatorController::State>& type) {
  using State = AnimatorController::State;
  type.About("One state of an animator controller: its tracks and calls over a length of time, once or looped.")
      .Field("name", &State::name)
      .Field("length", &State::length)
      .Note("In seconds.")
      .Field("loop", &State::loop)
      .Field("tracks", &State::tracks)
      .Field("events", &State::events);
}
OSTRADA_REGISTER_ENGINE(AnimatorController::State);

void Describe(TypeBuilder<AnimatorController::Transition>& type) {
  using Transition = AnimatorController::Transition;
  type.About("A way from any other state to one state, taken while a parameter has a value.")
      .Field("parameter", &Transition::parameter)
      .Field("equals", &Transition::equals)
      .Field("to", &Transition::to)
      .Note("The name of the state.");
}
OSTRADA_REGISTER_ENGINE(AnimatorController::Transition);

void Describe(TypeBuilder<AnimatorController>& type) {
  type.About("A state machine of animations, as an asset: integer parameters, states, and transitions between them.")
      .Base<Object>();
  type.Field("parameters", &AnimatorController::parameters).SceneOnly();
  type.Field("states", &AnimatorController::states).SceneOnly();
  type.Field("transitions", &AnimatorController::transitions).SceneOnly();
}
OSTRADA_REGISTER_ENGINE(AnimatorController);

void Describe(TypeBuilder<Animator>& type) {
  type.About("Plays an animator controller on the nodes below its own, between the updates and the late updates.")
      .Base<Behaviour>()
      .Field("controller", &Animator::controller)
      .Field("leftHand", &Animator::leftHand)
      .Field("rightHand", &Animator::rightHand)
      .ReadOnly("stateName", &Animator::StateName)
      .Note("Empty without a controller.")
      .Method("GetInteger", &Animator::GetInteger)
      .Parameters("name")
      .Note("Raises \"… has no parameter …\" for a name that the controller lacks; without a controller it raises too.")
      .Method("SetInteger", &Animator::SetInteger)
      .Parameters("name", "value")
      .Note(
          "A transition that it opens is taken at the animator's next turn, after the updates. Raises as GetInteger does.");
}
OSTRADA_REGISTER_ENGINE(Animator);

}  // namespace ostrada
