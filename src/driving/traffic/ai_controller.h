#pragma once

#include <array>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>

#include "driving/behavior_tree/behavior_tree.h"
#include "driving/traffic/ai_progress_tracker.h"
#include "driving/vehicle/car_param.h"
#include "platform/physics.h"

namespace ostrada {

/// Works a traffic car's pedals. Every frame it senses what lies ahead and ticks a behaviour tree (traffic_tree.cpp)
/// that drives, brakes, waits at lights, changes lane and reverses; neither allocates. Steering is the scripts'.
///
/// Its object needs a `CarParam`, an `AIProgressTracker` and a `BoxCollider`. A traffic light is a trigger that faces
/// the traffic it stops, beside two nodes "red" and "green" whose active flags are the lamps.
class AIController : public Behaviour {
 public:
  /// Speed units for each unit a second. Every speed here is in speed units.
  static constexpr float SPEED_UNIT = 27.37f;

  /// What `ColliderData::len` is when nothing was hit, and when it was a light for other traffic.
  static constexpr float kNothingAhead = -1;
  static constexpr float kOthersLight = -2;

  enum class ColliderType { None, Car, AICar, Traffic };
  enum class TrafficState { None, Work };  ///< `Work`: a green light has just let the car go.
  enum class AIState { None, Follow, Back };

  struct ColliderData {
    float len = kNothingAhead;
    ColliderType type = ColliderType::None;
    float Speed = 0;     ///< Of the car that was hit.
    Ref<Transform> hit;  ///< The light's trigger.
  };

  float Lenght = 1;        ///< How far it senses.
  float MinLenght = 0.3f;  ///< What is no further than this is close.
  ColliderData colliderData;
  Ref<Spline> spline;  ///< Only kept for the scripts.
  TrafficState trafficState = TrafficState::None;

  // Torques.
  float SteerBrake = 300;
  float MiniLenBrake = 1000;
  float LenBrake = 50;
  float TriafficMotor = 5;  ///< For creeping and reversing.
  float Motor = 200;

  void Awake() override;
  void Update() override;

  /// Senses now, and keeps the result in `colliderData`.
  ColliderData CheckHitDistance();
  bool CheckGreen() const { return IsLampOn("green"); }
  bool CheckRed() const { return IsLampOn("red"); }
  bool IsCarBackState() const { return State == AIState::Back; }

 private:
  class CarCondition;
  class CarReverseCondition;
  class CarBTAction;
  class TreeBuilder;

  /// Three parallel rays, in the car's space.
  struct Rays {
    std::array<Vector3, 3> origins;
    Vector3 direction;
  };

  static constexpr std::size_t kTreeBytes = 8 * 1024;

  static std::shared_ptr<NodeRoot> BuildTree(AIController& controller);
  static float SpeedOf(const CarParam& car) { return car.CurrentSpeed() * SPEED_UNIT; }

  void PlaceRays();
  std::optional<RaycastHit> Cast(const Rays& fan, Vector3 origin, float length, int layers) const;
  /// The hit of the first ray that has one, which need not be the nearest.
  std::optional<RaycastHit> FirstHit(const Rays& fan, float length, int layers) const;
  bool IsLampOn(std::string_view lamp) const;

  Ref<CarParam> car_param;
  Ref<AIProgressTracker> tracker;
  Rays rays{}, rays_road{}, rays_back{}, rays_road_back{}, rays_left{}, rays_right{};
  /// The tree's nodes, which it outlives. The first block has room for all of them.
  std::pmr::monotonic_buffer_resource tree_memory{kTreeBytes};
  std::shared_ptr<NodeRoot> root;
  AIState State = AIState::None;
};

}  // namespace ostrada
