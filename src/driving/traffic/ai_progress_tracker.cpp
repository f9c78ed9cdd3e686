/*
 * Tracks how far a traffic car has come along its road's spline and keeps a target on the lane
 * ahead of it. SetRoad picks the spline and the lane; each Update then places the target from the
 * current progress and afterwards corrects that progress towards the car's real position. RouteAt
 * turns a distance into a world point on the lane for the target, the progress and RereshCar
 * alike, so they agree. Apart from RereshCar nothing here moves the car: a lane change alters just
 * an index, which shifts the target sideways on the next update.
 */
#include "driving/traffic/ai_progress_tracker.h"

#include "platform/describe.h"
#include "platform/random.h"
#include "platform/singleton.h"
#include "platform/time.h"
#include "streaming/game_root.h"

namespace ostrada {
namespace {

/// How far ahead the target is. Roads with random lanes look further, so that a lane change is a gentle one.
constexpr float kLookOffset = 0.3f;
// On a straight road with lanes 0.35 apart, a lane change turns the direction from the progress
// point to a target 2 ahead by about 10 degrees; at 0.3 ahead it would be about 49.
constexpr float kLongLookOffset = 2;

constexpr float kSwitchSeconds = 1;

/// Progress goes this share of the way to the car in a frame: on when it is behind, back when it is too far ahead.
constexpr float kCatchUp = 0.5f;
// Between a lead of 0 and this one progress stands still and waits for the car.
constexpr float kTooFarAhead = 5;

/// Numbers the targets of all trackers.
struct TargetCounter {
  int Index = 0;
};

// Two lanes give -1 or 0, three give -1, 0 or 1.
int RandomLane(int lane_count) {
  if (lane_count != 2 && lane_count != 3) return AIProgressTracker::Middle;
  return AIProgressTracker::Right + Random::Range(0, lane_count);
}

}  // namespace

void AIProgressTracker::Awake() {
  target = GameObject::New("Tracker" + std::to_string(Singleton<TargetCounter>().Index++));
  const Ref<GameRoot> world_root = GameRoot::Instance();
  if (!world_root) throw Error("{} needs a GameRoot in the scene for its target", ToString());
  world_root->SetRootParent(*target);
}

void AIProgressTracker::Update() {
  // Runs before the test for a spline, so the flag also clears on a car without a road.
  if (IsSwitch) {
    switch_time -= Time::Delta();
    if (switch_time <= 0) IsSwitch = false;
  }
  if (!spline) return;
  PlaceOnRoute(target->Node(), progressDistance + (road_next_offset ? kLongLookOffset : kLookOffset));
  UpdateProgress();
}

void AIProgressTracker::UpdateProgress() {
  const Curve::Sample route = RouteAt(progressDistance);
  const Vector3 to_route = route.point - Node().Position();
  // The sign tells whether the route point lies behind the car (negative) or ahead of it. On a
  // straight, unscaled spline, a car 2 past the point at progress 10 moves progress to 11, and to
  // 11.5 in the next frame if it stands still.
  if (const float lead = glm::dot(route.tangent, to_route); lead < 0) {
    progressDistance += glm::length(to_route) * kCatchUp;
  } else if (lead > kTooFarAhead) {
    progressDistance -= glm::length(to_route) * kCatchUp;
  }

  // The rest beyond the end is kept for the next road: on a length of 100, progress 100.4 becomes
  // 0.4.
  if (progressDistance >= spline->Length()) {
    // First, since the scripts that hear of the deactivation may give the car its next road and progress.
    progressDistance -= spline->Length();
    Owner().SetActive(false);
  }
}

void AIProgressTracker::SetRoad(Ref<GameObject> object) {
  road = std::move(object);
  const Ref<Spline> found = road ? road->GetComponent<Spline>() : nullptr;
  if (!found) return;
  spline = found;
  Road_Offset = road->GetComponent<RoadOffset>();
  road_next_offset = Road_Offset && Road_Offset->IsOffset;
  // A road without lanes puts the car back in the middle, so no old index is left for a later
  // road.
  if (!Road_Offset) {
    road_offset_index = Middle;
    return;
  }
  road_offsetx = Road_Offset->offset;
  // Where IsOffset is false the index carries over: a car on the left lane of the old road joins
  // the left lane of this one.
  if (Road_Offset->IsOffset) road_offset_index = RandomLane(Road_Offset->Count);
}

void AIProgressTracker::SwitchTo(EnumRoadOffset lane) {
  IsSwitch = true;
  // A further change within the second starts the time anew.
  switch_time = kSwitchSeconds;
  if (Road_Offset) road_offset_index = lane;
}

void AIProgressTracker::RereshCar() {
  if (spline) PlaceOnRoute(Node(), progressDistance);
}

// Needs a spline; the callers test for it.
Curve::Sample AIProgressTracker::RouteAt(float distance) const {
  auto [point, tangent] = spline->At(distance);
  // The cross product points left: for a tangent along +z and up along +y it is -x, so index 1
  // with an offset of 0.35 moves the point 0.35 to the left. The shift comes before ToWorld, so
  // the spline's own scale applies to the lanes too.
  if (Road_Offset) point += glm::cross(tangent, kUp) * (road_offsetx * static_cast<float>(road_offset_index));
  return {spline->ToWorld(point), spline->Node().TransformDirection(tangent)};
}

void AIProgressTracker::PlaceOnRoute(Transform& node, float distance) const {
  const Curve::Sample route = RouteAt(distance);
  node.SetPositionAndRotation(route.point, LookRotation(route.tangent));
}

// Scripts can set the progress but not read it, and can read the lane but not set it directly;
// they ask for another through the Switch methods.
void Describe(TypeBuilder<AIProgressTracker>& type) {
  using Tracker = AIProgressTracker;
  type.About(
          "Follows a traffic car along its road's spline, keeps its lane, and holds a target ahead for the scripts to steer at.")
      .Base<Behaviour>()
      .Field("IsSwitch", &Tracker::IsSwitch)
      .Note("Set for a second by each lane change.")
      .Property("Road", &Tracker::Road, &Tracker::SetRoad)
      .Note(
          "Moves neither the car nor its progress; an object without a Spline is kept, but the car stays on the old one.")
      .ReadOnly("Target", &Tracker::Target)
      .Note(
          "Under the GameRoot, which must be there when the tracker is created; {} ahead on the lane, {} on random lanes.",
          kLookOffset, kLongLookOffset)
      .ReadOnly("RoadIndex", &Tracker::RoadIndex)
      .Note("The lane: 1 left, 0 middle, -1 right.")
      .WriteOnly("ProgressDistance", &Tracker::SetProgressDistance)
      .Note("Along the spline, in its own units; past the road's end the car is deactivated.")
      .Method("CheckSwitchLeft", &Tracker::CheckSwitchLeft)
      .Note("Whether the road has lanes and the car is not on the left one.")
      .Method("CheckSwitchRight", &Tracker::CheckSwitchRight)
      .Note("Whether the road has lanes and the car is not on the right one.")
      .Method("SwitchLeft", &Tracker::SwitchLeft)
      .Note("One lane to the left, where the road has lanes; it sets IsSwitch all the same.")
      .Method("SwitchRight", &Tracker::SwitchRight)
      .Note("One lane to the right, where the road has lanes; it sets IsSwitch all the same.")
      .Method("SwitchIndex", &Tracker::SwitchIndex)
      .Note("To the middle lane, or from it to the right.")
      .Method("RereshCar", &Tracker::RereshCar)
      .Note("Puts the car on its lane at its progress, facing along the road.");
}
OSTRADA_REGISTER(AIProgressTracker);

}  // namespace ostrada
