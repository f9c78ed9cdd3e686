#include "driving/vehicle/car_param.h"

#include <cmath>
#include <ranges>

#include "driving/effects/burning_ablation.h"
#include "driving/vehicle/anchor.h"
#include "driving/vehicle/car_damage.h"
#include "platform/describe.h"
#include "platform/render/camera.h"

namespace ostrada {
namespace {

/// A change of yaw of this many degrees is a wrap past 360 or a teleport, not a turn.
constexpr float kYawJump = 10;

/// The share of a turn that the velocity follows at full strength.
constexpr float kSteerHelp = 0.5f;

void Switch(std::shared_ptr<CarLight> light, bool on) {
  if (!light) return;
  for (const Ref<Transform>& lamp : {light->Normal, light->Front, light->Yellow}) {
    if (lamp) lamp->Owner().SetActive(on);
  }
}

void DestroyChildren(const Transform& anchor) {
  for (Transform* child : anchor.Children() | std::views::reverse) Destroy(child->Owner());
}

/// The copy keeps the size that the template has in the world.
Transform& Hang(const GameObject& part, Transform& anchor) {
  Transform& copy = Instantiate(part)->Node();
  DestroyChildren(anchor);
  copy.SetParent(anchor);
  copy.SetLocalPosition(Vector3(0));
  copy.SetLocalRotation(kNoRotation);
  return copy;
}

}  // namespace

void CarParam::Awake() {
  _rigidbody = GetComponent<Rigidbody>();
  if (Container) m_Container = Container->GetComponent<BurningAblation>();
}

void CarParam::OnDestroy() {
  if (!RearViewTransform) return;
  for (const Ref<Camera>& camera : RearViewTransform->Owner().GetComponentsInChildren<Camera>()) {
    camera->targetTexture = nullptr;
  }
}

Rigidbody& CarParam::Body() const { return Anchor(*this, _rigidbody, "Rigidbody"); }

WheelCollider& CarParam::ColliderOf(const WheelData& wheel) const {
  return Anchor(*this, wheel.collider, "collider for one of its wheels");
}

void CarParam::Motor(float moter) {
  for (const WheelData& wheel : wheels) {
    ColliderOf(wheel).SetBrakeTorque(0);
    if (wheel.IsPower) ColliderOf(wheel).SetMotorTorque(moter);
  }
}

void CarParam::BrakeTorque(float brake) {
  for (const WheelData& wheel : wheels) {
    if (wheel.IsBrake) ColliderOf(wheel).SetBrakeTorque(brake);
    if (wheel.IsPower) ColliderOf(wheel).SetMotorTorque(0);
  }
}

void CarParam::RefreshSteer(float angle) {
  for (const WheelData& wheel : wheels) {
    if (wheel.IsSteer) ColliderOf(wheel).SetSteerAngle(angle);
  }
  steer = angle;
}

void CarParam::RefreshSteerWheel(Vector3 localEulerAngles) {
  if (SteerWheel) SteerWheel->SetLocalEulerAngles(localEulerAngles);
}

void CarParam::WheelAllignment() {
  for (const WheelData& wheel : wheels) {
    const auto [position, rotation] = ColliderOf(wheel).GetWorldPose();
    Anchor(*this, wheel.wheel, "model for one of its wheels").SetPositionAndRotation(position, rotation);
  }
}

void CarParam::SteerHelper() {
  const float yaw = Node().EulerAngles().y;
  if (const float turn = yaw - currentRotation; std::abs(turn) < kYawJump) {
    Body().SetVelocity(AngleAxis(turn * steerHelper * kSteerHelp, kUp) * Body().Velocity());
  }
  currentRotation = yaw;
}

void CarParam::SetWheelMass(float mass) {
  for (const WheelData& wheel : wheels) ColliderOf(wheel).SetMass(mass);
}

void CarParam::SetWheelDampingRate(float rate) {
  for (const WheelData& wheel : wheels) ColliderOf(wheel).SetWheelDampingRate(rate);
}

void CarParam::SetupWheelCollider(float mass, float spring, float damper) {
  for (const WheelData& wheel : wheels) {
    WheelCollider& collider = ColliderOf(wheel);
    collider.SetMass(mass);
    collider.SetSuspensionSpring({spring, damper, collider.SuspensionSpring().targetPosition});
  }
}

void CarParam::SetStiffness(float stiffness) { SetOnForwardCurves(&WheelFrictionCurve::stiffness, stiffness); }
void CarParam::SetForwardExtremumValue(float value) { SetOnForwardCurves(&WheelFrictionCurve::extremumValue, value); }
void CarParam::RefreshAsymptoteValue(float value) { SetOnForwardCurves(&WheelFrictionCurve::asymptoteValue, value); }

void CarParam::SetOnForwardCurves(float WheelFrictionCurve::*member, float value) {
  for (const WheelData& wheel : wheels) {
    WheelFrictionCurve curve = ColliderOf(wheel).ForwardFriction();
    curve.*member = value;
    ColliderOf(wheel).SetForwardFriction(curve);
  }
}

void CarParam::RefreshSidewaysFriction(float stiffness, float asymptoteValue) {
  for (const WheelData& wheel : wheels) {
    WheelFrictionCurve curve = ColliderOf(wheel).SidewaysFriction();
    curve.stiffness = stiffness;
    curve.asymptoteValue = asymptoteValue;
    ColliderOf(wheel).SetSidewaysFriction(curve);
  }
}

void CarParam::RefreshForwardFriction(float stiffness, float extremumValue, float extremumSlip, float asymptoteSlip,
                                      float asymptoteValue) {
  for (const WheelData& wheel : wheels) {
    ColliderOf(wheel).SetForwardFriction({extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness});
  }
}

WheelFrictionCurve CarParam::forwardFriction() const {
  return wheels.empty() ? WheelFrictionCurve() : FirstWheel().ForwardFriction();
}

WheelFrictionCurve CarParam::sidewaysFriction() const {
  return wheels.empty() ? WheelFrictionCurve() : FirstWheel().SidewaysFriction();
}

void CarParam::SetLightState(EnumLightState state) {
  using enum EnumLightState;
  m_ligthState = state;
  if (state < None || state > All) return;
  Switch(LLight, state == Left || state == All);
  Switch(RLight, state == Right || state == All);
}

bool CarParam::IsShowBrand() const { return Anchor(*this, Brand, "Brand").Owner().ActiveSelf(); }

void CarParam::SetIsShowBrand(bool shown) {
  Log::Info("IsShowBrand = {}", Log::Flag(shown));
  Anchor(*this, Brand, "Brand").Owner().SetActive(shown);
}

void CarParam::SetIsShowTrailerNumber(bool shown) { ShowAll(*this, TrailerNumbers, "TrailerNumbers", shown); }

bool CarParam::IsShowRealView() const {
  return Anchor(*this, RearViewTransform, "RearViewTransform").Owner().ActiveSelf();
}

void CarParam::SetIsShowRealView(bool shown) {
  Anchor(*this, RearViewTransform, "RearViewTransform").Owner().SetActive(shown);
}

void CarParam::SetIsContainer(bool shown) {
  if (m_Container) {
    m_Container->SetState(shown ? AblationState::ForwardWork : AblationState::BackWork);
  } else if (Container) {
    Container->Owner().SetActive(shown);
  }
}

void CarParam::RefreshWheels(const Ref<Object>& part, int index) {
  for (int i = 0; i < std::ssize(wheels); ++i) {
    if (index != kAllWheels && index != i) continue;
    const Ref<Transform> model = Replace(wheels[i].wheel, "model for one of its wheels", part);
    if (i < std::ssize(wheels)) wheels[i].wheel = model;  // The copy's scripts may have changed the list.
  }
}

void CarParam::RefreshBumper(const Ref<Object>& part) { dumper = Replace(dumper, "dumper", part); }
void CarParam::RefreshDashBoard(const Ref<Object>& part) { dashBoard = Replace(dashBoard, "dashBoard", part); }
void CarParam::RefreshSteer(const Ref<Object>& part) { SteerWheel = Replace(SteerWheel, "SteerWheel", part); }

Ref<Transform> CarParam::Replace(Ref<Transform> model, std::string_view field, const Ref<Object>& part) {
  const Ref<GameObject> original = part.As<GameObject>();
  if (!original) return model;
  const Transform& old = Anchor(*this, model, field);
  Transform& copy = Instantiate(*original)->Node();
  copy.SetParent(old.Parent(), /*keep_world_transform=*/false);
  copy.SetLocalPosition(old.LocalPosition());
  copy.SetLocalRotation(old.LocalRotation());
  copy.SetLocalScale(old.LocalScale());
  Destroy(old.Owner());
  return copy;
}

void CarParam::RefreshStrap(const Ref<Object>& part) {
  const Ref<GameObject> original = part.As<GameObject>();
  if (strap && original) Hang(*original, *strap).SetLocalScale(Vector3(1));
}

void CarParam::RemoveStrap() {
  if (strap) DestroyChildren(*strap);
}

void CarParam::RefreshStickerPoint(const Ref<Object>& part) { HangOnAll(stickerpoint, "anchor in stickerpoint", part); }
void CarParam::RemoveStickerPoint() { ClearAll(stickerpoint, "anchor in stickerpoint"); }
void CarParam::RefreshPlate(const Ref<Object>& part) { HangOnAll(CarNumbers, "anchor in CarNumbers", part); }
void CarParam::RemovePlate() { ClearAll(CarNumbers, "anchor in CarNumbers"); }

void CarParam::HangOnAll(std::vector<Ref<Transform>> anchors, std::string_view field, const Ref<Object>& part) {
  const Ref<GameObject> original = part.As<GameObject>();
  if (!original) return;
  for (const Ref<Transform>& anchor : anchors) Hang(*original, Anchor(*this, anchor, field));
}

void CarParam::ClearAll(const std::vector<Ref<Transform>>& anchors, std::string_view field) {
  for (const Ref<Transform>& anchor : anchors) DestroyChildren(Anchor(*this, anchor, field));
}

void Describe(TypeBuilder<WheelData>& type) {
  type.Constructor<>()
      .Field("wheelTransform", &WheelData::wheelTransform)
      .Field("wheel", &WheelData::wheel)
      .Field("collider", &WheelData::collider)
      .Field("IsPower", &WheelData::IsPower)
      .Field("IsSteer", &WheelData::IsSteer)
      .Field("IsBrake", &WheelData::IsBrake);
}
OSTRADA_REGISTER(WheelData);

void Describe(TypeBuilder<CarLight>& type) {
  type.Constructor<>()
      .Field("Normal", &CarLight::Normal)
      .Field("Yellow", &CarLight::Yellow)
      .Field("Front", &CarLight::Front);
}
OSTRADA_REGISTER(CarLight);

void Describe(TypeBuilder<EnumLightState>& type) {
  using enum EnumLightState;
  type.Constant("None", None).Constant("Left", Left).Constant("Right", Right).Constant("All", All);
}
OSTRADA_REGISTER(EnumLightState);

void Describe(TypeBuilder<CarParam>& type) {
  type.Base<Behaviour>()
      .Field("wheels", &CarParam::wheels)
      .Field("_rigidbody", &CarParam::_rigidbody)
      .Field("DriveTransform", &CarParam::DriveTransform)
      .Field("BackTransform", &CarParam::BackTransform)
      .Field("FirstTransform", &CarParam::FirstTransform)
      .Field("LookAtTransform", &CarParam::LookAtTransform)
      .Field("LLight", &CarParam::LLight)
      .Field("RLight", &CarParam::RLight)
      .Field("RearViewTransform", &CarParam::RearViewTransform)
      .Field("Container", &CarParam::Container)
      .Field("m_Container", &CarParam::m_Container)
      .Field("Brand", &CarParam::Brand)
      .Field("CarNumbers", &CarParam::CarNumbers)
      .Field("TrailerNumbers", &CarParam::TrailerNumbers)
      .Field("EffectWheels", &CarParam::EffectWheels)
      .Field("EffectSmoke", &CarParam::EffectSmoke)
      .Field("SteerWheel", &CarParam::SteerWheel)
      .Field("dumper", &CarParam::dumper)
      .Field("dashBoard", &CarParam::dashBoard)
      .Field("strap", &CarParam::strap)
      .Field("stickerpoint", &CarParam::stickerpoint)
      .Field("damage", &CarParam::damage)
      .Field("refitEffectPosition", &CarParam::refitEffectPosition)
      .Field("localLoadEffectPos", &CarParam::localLoadEffectPos)
      .Field("steerHelper", &CarParam::steerHelper)
      .Property("MaxSpeed", &CarParam::MaxSpeed)
      .Property("Mass", &CarParam::Mass, &CarParam::SetMass)
      .Property("Stiffness", &CarParam::Stiffness, &CarParam::SetStiffness)
      .Property("lightState", &CarParam::lightState, &CarParam::SetLightState)
      .Property("IsShowBrand", &CarParam::IsShowBrand, &CarParam::SetIsShowBrand)
      .Property("IsShowRealView", &CarParam::IsShowRealView, &CarParam::SetIsShowRealView)
      .Property("IsContainer", &CarParam::IsContainer, &CarParam::SetIsContainer)
      .ReadOnly("Steer", &CarParam::Steer)
      .ReadOnly("CurrentSpeed", &CarParam::CurrentSpeed)
      .ReadOnly("IsForward", &CarParam::IsForward)
      .ReadOnly("rpm", &CarParam::rpm)
      .ReadOnly("asymptoteValue", &CarParam::asymptoteValue)
      .ReadOnly("forwardFriction", &CarParam::forwardFriction)
      .ReadOnly("sidewaysFriction", &CarParam::sidewaysFriction)
      .WriteOnly("drag", &CarParam::SetDrag)
      .WriteOnly("WheelMass", &CarParam::SetWheelMass)
      .WriteOnly("wheelDampingRate", &CarParam::SetWheelDampingRate)
      .WriteOnly("ForwardExtremumValue", &CarParam::SetForwardExtremumValue)
      .WriteOnly("IsShowTrailerNumber", &CarParam::SetIsShowTrailerNumber)
      .Method("Motor", &CarParam::Motor)
      .Method("BrakeTorque", &CarParam::BrakeTorque)
      .Method("RefreshSteer", Pick<float>(&CarParam::RefreshSteer))
      .Method("RefreshSteer", Pick<const Ref<Object>&>(&CarParam::RefreshSteer))
      .Method("RefreshSteerWheel", &CarParam::RefreshSteerWheel)
      .Method("WheelAllignment", &CarParam::WheelAllignment)
      .Method("SteerHelper", &CarParam::SteerHelper)
      .Method("GetUpslopeValue", &CarParam::GetUpslopeValue)
      .Method("SetupWheelCollider", &CarParam::SetupWheelCollider)
      .Method("RefreshAsymptoteValue", &CarParam::RefreshAsymptoteValue)
      .Method("RefreshSidewaysFriction", &CarParam::RefreshSidewaysFriction)
      .Method("RefreshForwardFriction", &CarParam::RefreshForwardFriction)
      .Method("RefreshWheels", &CarParam::RefreshWheels)
      .Method("RefreshBumper", &CarParam::RefreshBumper)
      .Method("RefreshDashBoard", &CarParam::RefreshDashBoard)
      .Method("RefreshStrap", &CarParam::RefreshStrap)
      .Method("RemoveStrap", &CarParam::RemoveStrap)
      .Method("RefreshStickerPoint", &CarParam::RefreshStickerPoint)
      .Method("RemoveStickerPoint", &CarParam::RemoveStickerPoint)
      .Method("RefreshPlate", &CarParam::RefreshPlate)
      .Method("RemovePlate", &CarParam::RemovePlate);
}
OSTRADA_REGISTER(CarParam);

}  // namespace ostrada
