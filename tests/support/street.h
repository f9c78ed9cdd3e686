#pragma once

#include <vector>

#include "driving/traffic/ai_controller.h"

// Small driving scenes for tests and benchmarks. They are built in the running application.

namespace ostrada {

/// The car that all these scenes use: rear-wheel drive, its origin on the ground. Its wheels keep the engine's defaults
/// but for the grip that lets the traffic's default torque drive them without spinning.
struct StandardCar {
  static constexpr Vector3 kSize{0.23f, 0.19f, 0.63f};
  static constexpr Vector3 kBoxCenter{0, 0.125f, 0};
  static constexpr Vector3 kCenterOfMass{0, 0.05f, 0};
  static constexpr Vector3 kFrontRightHub{0.1f, 0.04f, 0.2f};
  static constexpr float kMass = 1800;
  static constexpr float kForwardStiffness = 1.3f;

  /// From its origin to its front.
  static constexpr float kNose = kSize.z / 2;
};

/// A trigger across the road and its two lamps.
struct TrafficLight {
  Ref<Transform> trigger;

  void SetGreen(bool green) const;
};

/// Level ground with the world root, and what can be put on it.
class Street {
 public:
  Street();

  /// A fixed box on the layer of roads.
  Ref<GameObject> AddBlock(Vector3 center, Vector3 size);

  /// A car that nobody drives, on the layer of the player's. Its wheels: front left, front right, rear left, rear
  /// right.
  Ref<CarParam> AddCar(Vector3 position = Vector3(0));

  /// A road with three lanes, on which cars start in the middle one. The straight one runs from `start` along z.
  Ref<GameObject> AddRoad(std::vector<Vector3> points, bool closed);
  Ref<GameObject> AddStraightRoad(Vector3 start = Vector3(0), float length = 200);

  /// A car that its controller drives, steered at its tracker's target the way the scripts do it. On a closed road it
  /// is sent round again.
  Ref<CarParam> AddTrafficCar(const Ref<GameObject>& road, float progress = 0);

  /// A red light whose trigger begins at `position`, for traffic that heads along `heading`.
  TrafficLight AddRedLight(Vector3 position, Vector3 heading = kForward);

  Ref<GameObject> ground;
};

/// In the speed units of traffic.
float SpeedUnits(const CarParam& car);

}  // namespace ostrada
