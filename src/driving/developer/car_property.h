#pragma once

#include <vector>

#include "platform/scene.h"

namespace ostrada {

class WheelCollider;

/// For developers: tunes all the wheels below it while the game runs. Its fields start as those of the first wheel, and
/// are written to every wheel in every frame.
class CarProperty : public Behaviour {
 public:
  float mass = 50;
  float wheel_damping_rate = 0.25f;
  float suspension_distance = 0.3f;
  Vector3 center{0};
  float spring = 25000;
  float damper = 2000;
  float target_position = 0.2f;
  float forward_extremum_slip = 0.4f;
  float forward_extremum_value = 1;
  float forward_asymptote_slip = 0.8f;
  float forward_asymptote_value = 0.5f;
  float forward_stiffness = 1;
  float sideway_extremum_slip = 0.2f;
  float sideway_extremum_value = 1;
  float sideway_asymptote_slip = 0.5f;
  float sideway_asymptote_value = 0.75f;
  float sideway_stiffness = 1;

  void Start() override;
  void Update() override;

 private:
  void ReadFrom(const WheelCollider& wheel);
  void WriteTo(WheelCollider& wheel) const;

  std::vector<Ref<WheelCollider>> m_wheels;
};

}  // namespace ostrada
