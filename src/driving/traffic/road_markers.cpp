#include "driving/traffic/road_markers.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<Limit>& type) {
  type.Base<Behaviour>().Field("limit_speed", &Limit::limit_speed).Field("isExpressway", &Limit::isExpressway);
}
OSTRADA_REGISTER(Limit);

void Describe(TypeBuilder<BrakeZone>& type) { type.Base<Behaviour>().Field("LimitSpeed", &BrakeZone::LimitSpeed); }
OSTRADA_REGISTER(BrakeZone);

void Describe(TypeBuilder<SpeedLimit>& type) { type.Base<Behaviour>().Field("limit", &SpeedLimit::limit); }
OSTRADA_REGISTER(SpeedLimit);

void Describe(TypeBuilder<RoadOffset>& type) {
  type.Base<Behaviour>()
      .Field("Count", &RoadOffset::Count)
      .Field("offset", &RoadOffset::offset)
      .Field("IsOffset", &RoadOffset::IsOffset);
}
OSTRADA_REGISTER(RoadOffset);

}  // namespace ostrada
