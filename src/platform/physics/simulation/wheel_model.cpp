#include "platform/physics/simulation/wheel_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

namespace ostrada::physics {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kSecondsPerMinute = 60;

/// How often a step goes round a vehicle's wheels, each answering what the others did.
constexpr int kPasses = 6;

/// Slip is a ratio to the rolling speed; slower wheels count as this fast, so that a tremor at rest is not a skid.
constexpr float kLeastRollingSpeed = 0.1f;

/// A wheel pushed past the end of its travel comes back by this share a step, and no faster than this.
constexpr float kBumpStopRecovery = 0.2f;
constexpr float kFastestRecovery = 0.3f;

/// Keeps a massless, undamped wheel's spin finite.
constexpr float kLeastSpinInertia = 1e-6f;

/// What is left of `momentum` after a brake has taken up to `impulse` from it.
float Braked(float momentum, float impulse) { return momentum - std::clamp(momentum, -impulse, impulse); }

}  // namespace

void WheelModel::Axis::Aim(const Chassis& chassis, const GroundContact& ground, Vector3 along) {
  direction = along;
  lever = glm::cross(ground.point - chassis.center_of_mass, along);
  turn = chassis.inverse_inertia * lever;
  inverse_mass = 1 / chassis.mass + glm::dot(lever, turn);
  ground_speed = glm::dot(ground.velocity, along);
}

float WheelModel::Axis::Speed(const Chassis& chassis) const {
  return glm::dot(chassis.velocity, direction) + glm::dot(chassis.angular_velocity, lever) - ground_speed;
}

void WheelModel::Axis::Push(Chassis& chassis, float amount) const {
  chassis.velocity += direction * (amount / chassis.mass);
  chassis.angular_velocity += turn * amount;
}

void WheelModel::Axis::SetImpulse(Chassis& chassis, float total) {
  Push(chassis, total - impulse);
  impulse = total;
}

Ray WheelModel::SuspensionRay() const {
  const Vector3 up = rest_.rotation * kUp;
  return {rest_.position + up * ((1 - settings.suspension.targetPosition) * Travel() + Radius()), -up};
}

void WheelModel::Reset() {
  ground_.reset();
  spin_ = lift_ = forward_slip_ = sideways_slip_ = 0;
  normal_ = forward_ = sideways_ = {};
}

float WheelModel::Rpm() const { return spin_ / kFullTurn * kSecondsPerMinute; }

Pose WheelModel::Hub() const { return {kUp * (lift_ * Travel()), Steering() * glm::angleAxis(angle_, kRight)}; }

void WheelModel::Step(Chassis& chassis, std::span<WheelModel* const> wheels, float gravity, float seconds) {
  ShareWeight(chassis, wheels, gravity);
  for (WheelModel* wheel : wheels) wheel->Prepare(chassis, seconds);
  for (WheelModel* wheel : wheels) {
    for (const Axis* axis : {&wheel->normal_, &wheel->forward_, &wheel->sideways_}) axis->Push(chassis, axis->impulse);
  }
  for (int pass = 0; pass < kPasses; ++pass) {
    for (WheelModel* wheel : wheels) {
      if (wheel->ground_) wheel->SolveSuspension(chassis, seconds);
    }
    for (WheelModel* wheel : wheels) {
      if (!wheel->ground_) continue;
      wheel->SolveSideways(chassis);
      wheel->SolveForward(chassis);
    }
  }
  for (WheelModel* wheel : wheels) wheel->Finish(chassis, seconds);
}

/// Gives the wheels the most even preloads that carry the weight and balance about the centre of mass.
void WheelModel::ShareWeight(const Chassis& chassis, std::span<WheelModel* const> wheels, float gravity) {
  const Vector3 right = chassis.rotation * kRight, forward = chassis.rotation * kForward;
  const auto seen_from_above = [&](const WheelModel* wheel) {
    const Vector3 offset = wheel->rest_.position - chassis.center_of_mass;
    return Vector2(glm::dot(offset, right), glm::dot(offset, forward));
  };
  const float even_share = 1.0f / static_cast<float>(wheels.size());
  Vector2 middle(0);
  for (const WheelModel* wheel : wheels) middle += seen_from_above(wheel) * even_share;

  glm::mat2 spread(0);
  for (const WheelModel* wheel : wheels) {
    const Vector2 offset = seen_from_above(wheel) - middle;
    spread += glm::outerProduct(offset, offset);
  }
  constexpr float kSlack = 1e-5f;  // Wheels in one line, or a single one, cannot balance every way.
  spread += glm::mat2(kSlack * (1 + spread[0][0] + spread[1][1]));

  const Vector2 slope = glm::inverse(spread) * -middle;
  for (WheelModel* wheel : wheels) {
    wheel->preload_ = chassis.mass * gravity * Clamp01(even_share + glm::dot(slope, seen_from_above(wheel) - middle));
  }
}

/// The curve's rise to its extremum is a give in proportion to the rolling speed, so a standing tyre holds rigidly.
/// Past the extremum the slip only chooses the coefficient that caps the impulse.
WheelModel::Grip WheelModel::GripAt(const WheelFrictionCurve& curve, float slip, float rolling_speed) {
  float fall = 0;
  if (slip > curve.extremumSlip) {
    fall = slip >= curve.asymptoteSlip ? 1 : glm::smoothstep(curve.extremumSlip, curve.asymptoteSlip, slip);
  }
  constexpr float kLeastPeak = 1e-3f;
  const float peak = std::max(curve.extremumValue * curve.stiffness, kLeastPeak);
  return {.coefficient = Lerp(curve.extremumValue, curve.asymptoteValue, fall) * curve.stiffness,
          .give = curve.extremumSlip * rolling_speed / peak};
}

void WheelModel::Prepare(const Chassis& chassis, float seconds) {
  const float inertia = 0.5f * settings.mass * Radius() * Radius();
  spin_inertia_ = std::max(inertia + settings.dampingRate * seconds, kLeastSpinInertia);
  spin_momentum_ = inertia * spin_ + settings.motorTorque * seconds;
  brake_impulse_ = settings.brakeTorque * seconds;
  if (!ground_) {
    normal_ = forward_ = sideways_ = {};
    return;
  }

  compression_ = SuspensionRayLength() - ground_->distance - settings.suspension.targetPosition * Travel();
  const Vector3 heading = Normalized(glm::cross(rest_.rotation * (Steering() * kRight), ground_->normal));
  normal_.Aim(chassis, *ground_, ground_->normal);
  forward_.Aim(chassis, *ground_, heading);
  sideways_.Aim(chassis, *ground_, glm::cross(ground_->normal, heading));

  // The slower of tread and ground: gravity's share of the chassis's velocity must not pass for rolling.
  const float ground_speed = std::abs(forward_.Speed(chassis));
  const float rolling_speed = std::min(ground_speed, std::abs(spin_) * Radius());
  forward_grip_ = GripAt(settings.forwardFriction, forward_slip_, rolling_speed);
  sideways_grip_ = GripAt(settings.sidewaysFriction, sideways_slip_, rolling_speed);
}

void WheelModel::SolveSuspension(Chassis& chassis, float seconds) {
  const JointSpring& suspension = settings.suspension;
  const float rising = normal_.SpeedWithoutImpulse(chassis);

  const float resistance = (suspension.spring * seconds + suspension.damper) * seconds;
  const float sprung = ((preload_ + suspension.spring * compression_) * seconds - resistance * rising) /
                       (1 + resistance * normal_.inverse_mass);

  const float room = (1 - suspension.targetPosition) * Travel() - compression_;
  const float least_rising =
      room > 0 ? -room / seconds : std::min(-room * kBumpStopRecovery / seconds, kFastestRecovery);
  const float stopped = (least_rising - rising) / normal_.inverse_mass;

  normal_.SetImpulse(chassis, std::max({0.0f, sprung, stopped}));
}

void WheelModel::SolveSideways(Chassis& chassis) {
  const float load = normal_.impulse;
  if (load <= 0) return sideways_.SetImpulse(chassis, 0);
  const float wanted = -sideways_.SpeedWithoutImpulse(chassis) / (sideways_.inverse_mass + sideways_grip_.give / load);
  const float limit = sideways_grip_.coefficient * load;
  sideways_.SetImpulse(chassis, std::clamp(wanted, -limit, limit));
}

/// Solves tyre and brake together: a wheel is so light beside its vehicle that taking turns would never settle.
void WheelModel::SolveForward(Chassis& chassis) {
  const float load = normal_.impulse;
  if (load <= 0) return forward_.SetImpulse(chassis, 0);
  const float radius = Radius();
  const float speed = forward_.SpeedWithoutImpulse(chassis);
  const float softness = forward_.inverse_mass + forward_grip_.give / load;

  // The impulse that a locked wheel would give, less what the brake cannot hold of it.
  const float locked = -speed / softness;
  const float tread_speed = Braked(spin_momentum_ - locked * radius, brake_impulse_) / spin_inertia_ * radius;
  const float wanted = locked + tread_speed / (softness + radius * radius / spin_inertia_);

  const float limit = forward_grip_.coefficient * load;
  forward_.SetImpulse(chassis, std::clamp(wanted, -limit, limit));
}

void WheelModel::Finish(const Chassis& chassis, float seconds) {
  spin_ = Braked(spin_momentum_ - forward_.impulse * Radius(), brake_impulse_) / spin_inertia_;
  angle_ = std::remainder(angle_ + spin_ * seconds, kFullTurn);

  const float target = settings.suspension.targetPosition;
  if (!ground_) {
    lift_ = -target;
    forward_slip_ = sideways_slip_ = 0;
    return;
  }
  const float compression = compression_ - normal_.Speed(chassis) * seconds;
  lift_ = Travel() > 0 ? std::clamp(compression / Travel(), -target, 1 - target) : 0;

  const float speed = forward_.Speed(chassis);
  const float reference = std::max(std::abs(speed), kLeastRollingSpeed);
  forward_slip_ = std::abs(spin_ * Radius() - speed) / reference;
  sideways_slip_ = std::abs(sideways_.Speed(chassis)) / reference;
}

}  // namespace ostrada::physics
