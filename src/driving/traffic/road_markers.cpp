/*
 * Publishes the fields of the road markers to the scripts; the markers are plain values without
 * logic, and AIProgressTracker reads RoadOffset when it is given a road.
 */
#include "driving/traffic/road_markers.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<Limit>& type) {
  type.About("A road piece's speed limit, for the scripts.")
      .Base<Behaviour>()
      .Field("limit_speed", &Limit::limit_speed)
      .Field("isExpressway", &Limit::isExpressway);
}
OSTRADA_REGISTER(Limit);

void Describe(TypeBuilder<BrakeZone>& type) {
  type.About("A road piece's braking zone, with its speed, for the scripts.")
      .Base<Behaviour>()
      .Field("LimitSpeed", &BrakeZone::LimitSpeed);
}
OSTRADA_REGISTER(BrakeZone);

void Describe(TypeBuilder<SpeedLimit>& type) {
  type.About("A road piece's speed limit, as a whole number, for the scripts.")
      .Base<Behaviour>()
      .Field("limit", &SpeedLimit::limit);
}
OSTRADA_REGISTER(SpeedLimit);

// The tracker copies the offset and IsOffset, and uses Count, only when its road is set. A change
// made here later reaches a car when its road is next set.
void Describe(TypeBuilder<RoadOffset>& type) {
  type.About("Gives the spline on its object lanes, which the traffic's trackers keep to.")
      .Base<Behaviour>()
      .Field("Count", &RoadOffset::Count)
      .Note("2 lanes (right and middle) or 3; a random lane on another count is the middle one.")
      .Field("offset", &RoadOffset::offset)
      .Note("From lane to lane, in the spline's own units.")
      .Field("IsOffset", &RoadOffset::IsOffset)
      .Note("Each car that joins the road takes a random lane.");
}
OSTRADA_REGISTER(RoadOffset);

}  // namespace ostrada
