#pragma once

#include <memory>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene.h"

namespace ostrada {

class BurningAblation;
class CarDamage;

struct WheelData {
  Ref<Transform> wheelTransform;  ///< An anchor for the scripts.
  Ref<Transform> wheel;           ///< The visible model.
  Ref<WheelCollider> collider;
  bool IsPower = false;
  bool IsSteer = false;
  bool IsBrake = false;
};

/// One side's lamps, each optional.
struct CarLight {
  Ref<Transform> Normal;
  Ref<Transform> Yellow;
  Ref<Transform> Front;
};

enum class EnumLightState { None, Left, Right, All };

/// Sits on the root of every vehicle, the player's and the traffic's, and gathers what its template is made of. It has
/// no driving model: torques, angles and tuning all come from the caller and stay on the wheels until changed. An
/// operation that needs something the template left out is an error that names it.
class CarParam : public Behaviour {
 public:
  /// The tag of the player's vehicle.
  static constexpr std::string_view kPlayerTag = "car";

  std::vector<WheelData> wheels;  ///< Values are read back from the first.
  Ref<Rigidbody> _rigidbody;
  Ref<Transform> DriveTransform, BackTransform, FirstTransform, LookAtTransform;
  std::shared_ptr<CarLight> LLight, RLight;
  Ref<Transform> RearViewTransform;  ///< The mirror, with its cameras below it.
  Ref<Transform> Container;
  Ref<BurningAblation> m_Container;
  Ref<Transform> Brand;
  std::vector<Ref<Transform>> CarNumbers;  ///< Anchors of the licence plates.
  std::vector<Ref<Transform>> TrailerNumbers;
  std::vector<Ref<Transform>> EffectWheels;
  Ref<Transform> EffectSmoke;
  Ref<Transform> SteerWheel;
  Ref<Transform> dumper;  ///< The bumper.
  Ref<Transform> dashBoard;
  Ref<Transform> strap;
  std::vector<Ref<Transform>> stickerpoint;
  Ref<CarDamage> damage;
  Vector3 refitEffectPosition{0};
  Vector3 localLoadEffectPos{0};
  float steerHelper = 0.8f;  ///< The strength of `SteerHelper`.
  float MaxSpeed = 0;        ///< Only kept for the scripts.

  void Awake() override;
  void OnDestroy() override;

  /// Releases every brake and drives the powered wheels.
  void Motor(float moter);
  /// Brakes the braked wheels and stops driving the powered ones.
  void BrakeTorque(float brake);
  /// Degrees to the right.
  void RefreshSteer(float angle);
  float Steer() const { return steer; }
  void RefreshSteerWheel(Vector3 localEulerAngles);
  /// Puts each wheel's model where its physics wheel is.
  void WheelAllignment();
  /// Turns the velocity part of the way after the vehicle's turn since the last call, which tames a slide.
  void SteerHelper();

  /// Units a second.
  float CurrentSpeed() const { return glm::length(Body().Velocity()); }
  bool IsForward() const { return glm::dot(Normalized(Body().Velocity()), Node().Forward()) > 0; }
  float rpm() const { return wheels.empty() ? 0 : FirstWheel().Rpm(); }
  /// Not an angle: the x component of the local rotation, negative uphill when facing along z.
  float GetUpslopeValue() const { return Node().LocalRotation().x; }

  // Tuning. What concerns wheels is written to every one.
  float Mass() const { return Body().Mass(); }
  void SetMass(float mass) { Body().SetMass(mass); }
  void SetDrag(float drag) { Body().SetDrag(drag); }
  void SetWheelMass(float mass);
  void SetWheelDampingRate(float rate);
  void SetupWheelCollider(float mass, float spring, float damper);
  float Stiffness() const { return wheels.empty() ? 1 : forwardFriction().stiffness; }
  void SetStiffness(float stiffness);
  void SetForwardExtremumValue(float value);
  float asymptoteValue() const { return forwardFriction().asymptoteValue; }
  void RefreshAsymptoteValue(float value);
  void RefreshSidewaysFriction(float stiffness, float asymptoteValue);
  void RefreshForwardFriction(float stiffness, float extremumValue, float extremumSlip, float asymptoteSlip,
                              float asymptoteValue);
  WheelFrictionCurve forwardFriction() const;
  WheelFrictionCurve sidewaysFriction() const;

  /// A number that names no state is kept, and switches nothing.
  EnumLightState lightState() const { return m_ligthState; }
  void SetLightState(EnumLightState state);
  bool IsShowBrand() const;
  void SetIsShowBrand(bool shown);
  void SetIsShowTrailerNumber(bool shown);
  bool IsShowRealView() const;
  void SetIsShowRealView(bool shown);
  /// A container that can dissolve does so instead of being deactivated, and so still reads as there.
  bool IsContainer() const { return Container && Container->Owner().ActiveSelf(); }
  void SetIsContainer(bool shown);

  // Refitting. Each takes the template of a part; none, or an asset that is no scene object, changes nothing.
  static constexpr int kAllWheels = -1;
  void RefreshWheels(const Ref<Object>& part, int index);
  void RefreshBumper(const Ref<Object>& part);
  void RefreshDashBoard(const Ref<Object>& part);
  void RefreshSteer(const Ref<Object>& part);
  void RefreshStrap(const Ref<Object>& part);
  void RemoveStrap();
  void RefreshStickerPoint(const Ref<Object>& part);
  void RemoveStickerPoint();
  void RefreshPlate(const Ref<Object>& part);
  void RemovePlate();

 private:
  Rigidbody& Body() const;
  WheelCollider& ColliderOf(const WheelData& wheel) const;
  WheelCollider& FirstWheel() const { return ColliderOf(wheels.front()); }
  void SetOnForwardCurves(float WheelFrictionCurve::*member, float value);

  /// Returns the model that is in place afterwards.
  Ref<Transform> Replace(Ref<Transform> model, std::string_view field, const Ref<Object>& part);
  void HangOnAll(std::vector<Ref<Transform>> anchors, std::string_view field, const Ref<Object>& part);
  void ClearAll(const std::vector<Ref<Transform>>& anchors, std::string_view field);

  float currentRotation = 0;  ///< The yaw at the last `SteerHelper`.
  EnumLightState m_ligthState = EnumLightState::None;
  float steer = 0;
};

}  // namespace ostrada
