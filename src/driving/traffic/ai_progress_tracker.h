#pragma once

#include "driving/traffic/road_markers.h"
#include "platform/spline.h"

namespace ostrada {

/// Follows a traffic car along the spline of its road, keeps its lane, and holds a target ahead of it for the scripts
/// to steer at. It deactivates the car at the road's end. The world root must exist when it is created.
class AIProgressTracker : public Behaviour {
 public:
  enum EnumRoadOffset { Right = -1, Middle = 0, Left = 1 };

  bool IsSwitch = false;  ///< Set for a second by each lane change.

  void Awake() override;
  void Update() override;

  /// Moves neither the car nor its progress. An object without a spline is stored, but the car stays on the old one.
  const Ref<GameObject>& Road() const { return road; }
  void SetRoad(Ref<GameObject> object);

  /// It stands under the world root, and outlives the tracker.
  const Ref<GameObject>& Target() const { return target; }
  int RoadIndex() const { return road_offset_index; }

  /// Along the spline, in its own units.
  float ProgressDistance() const { return progressDistance; }
  void SetProgressDistance(float distance) { progressDistance = distance; }

  bool CheckSwitchLeft() const { return Road_Offset && road_offset_index != Left; }
  bool CheckSwitchRight() const { return Road_Offset && road_offset_index != Right; }
  void SwitchLeft() { SwitchTo(road_offset_index == Right ? Middle : Left); }
  void SwitchRight() { SwitchTo(road_offset_index == Left ? Middle : Right); }
  /// To the middle lane, or from it to the right.
  void SwitchIndex() { SwitchTo(road_offset_index == Middle ? Right : Middle); }

  /// Puts the car on its lane at its progress, facing along the road.
  void RereshCar();

 private:
  void SwitchTo(EnumRoadOffset lane);

  /// In the world, on the car's lane.
  Curve::Sample RouteAt(float distance) const;
  void PlaceOnRoute(Transform& node, float distance) const;
  void UpdateProgress();

  Ref<GameObject> road;
  Ref<Spline> spline;
  Ref<GameObject> target;
  float road_offsetx = 0;
  Ref<RoadOffset> Road_Offset;
  int road_offset_index = Middle;
  bool road_next_offset = false;
  float progressDistance = 0;
  float switch_time = 0;
};

}  // namespace ostrada
