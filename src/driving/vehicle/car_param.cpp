/*
 * Carries out what callers ask of a vehicle: it writes torque, steering, suspension and friction
 * to the physics wheels, switches lamps, badge, mirror and container, and swaps visible parts for
 * copies of templates. Awake finds the rigid body and the dissolve effect that later calls use.
 * Wheel and body access goes through ColliderOf and Body, which turn a gap in the template into an
 * error. Part swaps end either in Replace, which puts a copy where the old model was, or in Hang,
 * which puts one under an anchor that stays.
 */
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

// The pointer is taken by value, so the CarLight outlives the loop even if a script that runs on
// SetActive replaces LLight or RLight.
void Switch(std::shared_ptr<CarLight> light, bool on) {
  if (!light) return;
  // The braces copy the three references before the first lamp is switched, so a script that
  // changes the CarLight meanwhile does not alter this walk.
  for (const Ref<Transform>& lamp : {light->Normal, light->Front, light->Yellow}) {
    if (lamp) lamp->Owner().SetActive(on);
  }
}

// The anchor itself stays, ready for the next part. Walking from the last child to the first keeps
// the places still to be visited unchanged, should a destroyed child drop out of the list at once.
void DestroyChildren(const Transform& anchor) {
  for (Transform* child : anchor.Children() | std::views::reverse) Destroy(child->Owner());
}

/// The copy keeps the size that the template has in the world.
Transform& Hang(const GameObject& part, Transform& anchor) {
  // Copied before anything is destroyed, so even a template that hangs under this anchor can still
  // be used.
  Transform& copy = Instantiate(part)->Node();
  // Has to come before SetParent: after it the copy would be a child of the anchor as well and
  // would be destroyed with the rest.
  DestroyChildren(anchor);
  copy.SetParent(anchor);
  // Position and rotation are reset to the anchor's own, but the local scale is left alone,
  // because it is what holds the world size.
  copy.SetLocalPosition(Vector3(0));
  copy.SetLocalRotation(kNoRotation);
  return copy;
}

}  // namespace

// The rigid body is overwritten with whatever the object has, even nothing. The effect is looked
// up only if Container is already set, so assigning Container later does not find its effect, and
// SetIsContainer then goes by whatever m_Container holds.
void CarParam::Awake() {
  _rigidbody = GetComponent<Rigidbody>();
  if (Container) m_Container = Container->GetComponent<BurningAblation>();
}

// Takes the render texture away from the mirror's cameras, so that none of them still refers to it
// while the vehicle is being destroyed.
void CarParam::OnDestroy() {
  if (!RearViewTransform) return;
  for (const Ref<Camera>& camera : RearViewTransform->Owner().GetComponentsInChildren<Camera>()) {
    camera->targetTexture = nullptr;
  }
}

// Raises instead of returning something empty, so callers can use the reference without a check of
// their own.
Rigidbody& CarParam::Body() const { return Anchor(*this, _rigidbody, "Rigidbody"); }

// The message names the vehicle but not the wheel, since the same text serves for the whole list.
WheelCollider& CarParam::ColliderOf(const WheelData& wheel) const {
  return Anchor(*this, wheel.collider, "collider for one of its wheels");
}

// Brakes are released on the whole list, not just where IsBrake is set, so here every wheel needs
// a collider. The torque is not shared out: with two powered wheels of four, Motor(100) puts 100
// on each of the two.
void CarParam::Motor(float moter) {
  for (const WheelData& wheel : wheels) {
    ColliderOf(wheel).SetBrakeTorque(0);
    if (wheel.IsPower) ColliderOf(wheel).SetMotorTorque(moter);
  }
}

// A wheel may be both braked and powered and then gets both lines: BrakeTorque(300) sets its brake
// to 300 and its motor torque to 0. A wheel that is neither is not looked up, so it may lack a
// collider here.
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
  // Reached only when the loop got through. If a steered wheel lacks its collider, Steer keeps the
  // earlier angle although the wheels before it have already turned. With no steered wheel at all,
  // the angle is still recorded.
  steer = angle;
}

// Moves the model only. The road wheels turn through the RefreshSteer that takes an angle, and
// neither calls the other, so the caller has to keep the two in step.
void CarParam::RefreshSteerWheel(Vector3 localEulerAngles) {
  if (SteerWheel) SteerWheel->SetLocalEulerAngles(localEulerAngles);
}

void CarParam::WheelAllignment() {
  for (const WheelData& wheel : wheels) {
    // The pose is in world space and is written as such, so it does not matter what the model is
    // parented to. Nothing in this class calls the method, so the models follow only as often as
    // the caller does.
    const auto [position, rotation] = ColliderOf(wheel).GetWorldPose();
    Anchor(*this, wheel.wheel, "model for one of its wheels").SetPositionAndRotation(position, rotation);
  }
}

// Rotates the velocity about the up axis, which keeps the speed and the vertical part. With
// steerHelper at 0.8, a yaw going from 30 to 34 turns it by 4 x 0.8 x 0.5 = 1.6 degrees.
void CarParam::SteerHelper() {
  const float yaw = Node().EulerAngles().y;
  // Yaw going from 359 to 1 gives -358, far beyond the limit, so that call leaves the velocity
  // alone. The first call compares with 0, so a vehicle that starts at a yaw of 90 is skipped once
  // too.
  if (const float turn = yaw - currentRotation; std::abs(turn) < kYawJump) {
    Body().SetVelocity(AngleAxis(turn * steerHelper * kSteerHelp, kUp) * Body().Velocity());
  }
  // Updated even when the turn was ignored. Otherwise, after a teleport, later calls would go on
  // measuring from the old yaw and keep being skipped.
  currentRotation = yaw;
}

// Raises at the first wheel without a collider, by which time the wheels before it have the new
// value. The other setters that walk the list behave the same way.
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
    // The spring is written as a whole, so the target position is read back from the same collider
    // to carry it over.
    collider.SetSuspensionSpring({spring, damper, collider.SuspensionSpring().targetPosition});
  }
}

// These three differ only in the member of the curve they name; the walk over the wheels is
// shared.
void CarParam::SetStiffness(float stiffness) { SetOnForwardCurves(&WheelFrictionCurve::stiffness, stiffness); }
void CarParam::SetForwardExtremumValue(float value) { SetOnForwardCurves(&WheelFrictionCurve::extremumValue, value); }
void CarParam::RefreshAsymptoteValue(float value) { SetOnForwardCurves(&WheelFrictionCurve::asymptoteValue, value); }

void CarParam::SetOnForwardCurves(float WheelFrictionCurve::*member, float value) {
  for (const WheelData& wheel : wheels) {
    // This is a local copy, so changing it does nothing to the wheel until SetForwardFriction
    // writes it back. Reading each wheel's own curve also lets wheels with different slips keep
    // them.
    WheelFrictionCurve curve = ColliderOf(wheel).ForwardFriction();
    curve.*member = value;
    ColliderOf(wheel).SetForwardFriction(curve);
  }
}

// Both slips and the extremum value come from each wheel's present curve, so differences between
// front and rear wheels in those survive the call.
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
    // The curve takes its values in another order than the parameters, slip before value and
    // stiffness last. All are floats, so a mix-up would compile. RefreshForwardFriction(1, 2, 0.4,
    // 0.8, 1.5) becomes {0.4, 2, 0.8, 1.5, 1}.
    ColliderOf(wheel).SetForwardFriction({extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness});
  }
}

// The check comes first because FirstWheel takes the front of the list, which must not be done on
// an empty one. The property asymptoteValue relies on this check, while Stiffness makes its own to
// return 1 instead.
WheelFrictionCurve CarParam::forwardFriction() const {
  return wheels.empty() ? WheelFrictionCurve() : FirstWheel().ForwardFriction();
}

WheelFrictionCurve CarParam::sidewaysFriction() const {
  return wheels.empty() ? WheelFrictionCurve() : FirstWheel().SidewaysFriction();
}

void CarParam::SetLightState(EnumLightState state) {
  using enum EnumLightState;
  // Kept before the range check, so a value such as 7 reads back as 7 while the lamps stay as they
  // were.
  m_ligthState = state;
  if (state < None || state > All) return;
  // Both sides are always written, so going from Left to Right also turns the left lamps off, and
  // None turns off both.
  Switch(LLight, state == Left || state == All);
  Switch(RLight, state == Right || state == All);
}

// Asks the badge's own object rather than a stored flag, so it also notices when a script switches
// that object directly.
bool CarParam::IsShowBrand() const { return Anchor(*this, Brand, "Brand").Owner().ActiveSelf(); }

void CarParam::SetIsShowBrand(bool shown) {
  Log::Info("IsShowBrand = {}", Log::Flag(shown));
  Anchor(*this, Brand, "Brand").Owner().SetActive(shown);
}

// An empty list does nothing. An empty place raises midway, with the nodes before it already
// switched.
void CarParam::SetIsShowTrailerNumber(bool shown) { ShowAll(*this, TrailerNumbers, "TrailerNumbers", shown); }

bool CarParam::IsShowRealView() const {
  return Anchor(*this, RearViewTransform, "RearViewTransform").Owner().ActiveSelf();
}

// Switches the mirror's object only. The cameras below it keep their target textures, which this
// class takes away in OnDestroy alone.
void CarParam::SetIsShowRealView(bool shown) {
  Anchor(*this, RearViewTransform, "RearViewTransform").Owner().SetActive(shown);
}

void CarParam::SetIsContainer(bool shown) {
  if (m_Container) {
    // With an effect present, only its state changes and the object's active flag is left to
    // others, which is why IsContainer does not follow this call.
    m_Container->SetState(shown ? AblationState::ForwardWork : AblationState::BackWork);
  } else if (Container) {
    Container->Owner().SetActive(shown);
  }
}

// Walks by index and measures the list again on each pass, since a script that resizes it would
// leave iterators dangling. An index that fits no wheel, such as 9 with four wheels, changes
// nothing.
void CarParam::RefreshWheels(const Ref<Object>& part, int index) {
  for (int i = 0; i < std::ssize(wheels); ++i) {
    if (index != kAllWheels && index != i) continue;
    // Held in a local first, so that the list is indexed again only after the copy's scripts have
    // run. For an unusable template this is the old model, and storing it changes nothing.
    const Ref<Transform> model = Replace(wheels[i].wheel, "model for one of its wheels", part);
    if (i < std::ssize(wheels)) wheels[i].wheel = model;  // The copy's scripts may have changed the list.
  }
}

// Each of these stores what Replace returns, because after a swap the old reference would lead to
// a destroyed object.
void CarParam::RefreshBumper(const Ref<Object>& part) { dumper = Replace(dumper, "dumper", part); }
void CarParam::RefreshDashBoard(const Ref<Object>& part) { dashBoard = Replace(dashBoard, "dashBoard", part); }
void CarParam::RefreshSteer(const Ref<Object>& part) { SteerWheel = Replace(SteerWheel, "SteerWheel", part); }

// Unlike Hang, this gives the copy the old model's parent, place and local scale, so the part has
// to be built to the same scale as the one it replaces.
Ref<Transform> CarParam::Replace(Ref<Transform> model, std::string_view field, const Ref<Object>& part) {
  // Tested before the model is, so an unusable template raises nothing even on a vehicle that
  // lacks the part.
  const Ref<GameObject> original = part.As<GameObject>();
  if (!original) return model;
  const Transform& old = Anchor(*this, model, field);
  Transform& copy = Instantiate(*original)->Node();
  // The world transform is not kept, because the three local values set next replace it anyway.
  copy.SetParent(old.Parent(), /*keep_world_transform=*/false);
  copy.SetLocalPosition(old.LocalPosition());
  copy.SetLocalRotation(old.LocalRotation());
  copy.SetLocalScale(old.LocalScale());
  // Comes last, since the parent and the local values above are read from the old model.
  Destroy(old.Owner());
  return copy;
}

void CarParam::RefreshStrap(const Ref<Object>& part) {
  const Ref<GameObject> original = part.As<GameObject>();
  // Setting the local scale to 1 overrides the world size that Hang kept, so the strap follows its
  // anchor: under an anchor scaled by 2 it appears at twice its size. The member strap remains the
  // anchor and is not reassigned.
  if (strap && original) Hang(*original, *strap).SetLocalScale(Vector3(1));
}

void CarParam::RemoveStrap() {
  if (strap) DestroyChildren(*strap);
}

// Stickers and plates work alike: the list holds lasting anchors, and only what hangs below them
// is exchanged or destroyed.
void CarParam::RefreshStickerPoint(const Ref<Object>& part) { HangOnAll(stickerpoint, "anchor in stickerpoint", part); }
void CarParam::RemoveStickerPoint() { ClearAll(stickerpoint, "anchor in stickerpoint"); }
void CarParam::RefreshPlate(const Ref<Object>& part) { HangOnAll(CarNumbers, "anchor in CarNumbers", part); }
void CarParam::RemovePlate() { ClearAll(CarNumbers, "anchor in CarNumbers"); }

// The list is copied because the scripts of a new copy may change the member during the walk. An
// unusable template returns before anything is cleared, so passing none does not remove plates or
// stickers; ClearAll does that.
void CarParam::HangOnAll(std::vector<Ref<Transform>> anchors, std::string_view field, const Ref<Object>& part) {
  const Ref<GameObject> original = part.As<GameObject>();
  if (!original) return;
  for (const Ref<Transform>& anchor : anchors) Hang(*original, Anchor(*this, anchor, field));
}

// Needs no template, and raises at an empty anchor after clearing those before it.
void CarParam::ClearAll(const std::vector<Ref<Transform>>& anchors, std::string_view field) {
  for (const Ref<Transform>& anchor : anchors) DestroyChildren(Anchor(*this, anchor, field));
}

// The three flags are independent of each other, and all start false, so a wheel that sets none of
// them rolls freely and only takes tuning and brake release.
void Describe(TypeBuilder<WheelData>& type) {
  type.About("One physics wheel of a vehicle, with its model, and whether it is driven, steered and braked.")
      .Constructor<>()
      .Field("wheelTransform", &WheelData::wheelTransform)
      .Note("An anchor for the scripts: nothing native reads it.")
      .Field("wheel", &WheelData::wheel)
      .Note("The visible model, which WheelAllignment places and RefreshWheels replaces.")
      .Field("collider", &WheelData::collider)
      .Note("Without it, the CarParam members that reach this wheel raise \"… has no collider for one of its wheels\".")
      .Field("IsPower", &WheelData::IsPower)
      .Note("Motor drives it, and BrakeTorque takes its motor torque away.")
      .Field("IsSteer", &WheelData::IsSteer)
      .Note("RefreshSteer turns it.")
      .Field("IsBrake", &WheelData::IsBrake)
      .Note("BrakeTorque brakes it.");
}
OSTRADA_REGISTER(WheelData);

void Describe(TypeBuilder<CarLight>& type) {
  type.About("One side's lamps, which CarParam.lightState switches together; each of them may be nil.")
      .Constructor<>()
      .Field("Normal", &CarLight::Normal)
      .Field("Yellow", &CarLight::Yellow)
      .Field("Front", &CarLight::Front);
}
OSTRADA_REGISTER(CarLight);

// SetLightState uses None and All as the ends of its range check, so a new state has to be
// declared between them or it will switch nothing.
void Describe(TypeBuilder<EnumLightState>& type) {
  using enum EnumLightState;
  type.About("Which sides' lamps of a vehicle are on.")
      .Constant("None", None)
      .Constant("Left", Left)
      .Constant("Right", Right)
      .Constant("All", All);
}
OSTRADA_REGISTER(EnumLightState);

// RefreshSteer is registered twice under one name, once for an angle and once for a template; Pick
// selects the overload, as the bare member name would be ambiguous. Some values are split by
// direction: asymptoteValue is read as a property but written through RefreshAsymptoteValue, and
// ForwardExtremumValue is write-only, to be read from forwardFriction.
void Describe(TypeBuilder<CarParam>& type) {
  type.About("The vehicle component: wheels, lights and parts, driven by motor and brake torque and by steering.")
      .Base<Behaviour>()
      .Field("wheels", &CarParam::wheels)
      .Note("The physics wheels; the values that it reads back come from the first.")
      .Field("_rigidbody", &CarParam::_rigidbody)
      .Note("Found on the object when the component is created: a Rigidbody added later is not, unless set here.")
      .Field("DriveTransform", &CarParam::DriveTransform)
      .Note(
          "An anchor for the scripts, like BackTransform, FirstTransform and LookAtTransform: nothing native reads them.")
      .Field("BackTransform", &CarParam::BackTransform)
      .Field("FirstTransform", &CarParam::FirstTransform)
      .Field("LookAtTransform", &CarParam::LookAtTransform)
      .Field("LLight", &CarParam::LLight)
      .Note("nil unless the template or a script sets it, like RLight; lightState then leaves that side alone.")
      .Field("RLight", &CarParam::RLight)
      .Field("RearViewTransform", &CarParam::RearViewTransform)
      .Note("The rear-view mirror, with the cameras below it that draw its picture.")
      .Field("Container", &CarParam::Container)
      .Note("The cargo container's model.")
      .Field("m_Container", &CarParam::m_Container)
      .Note("The container's dissolve effect, found on Container when the component is created.")
      .Field("Brand", &CarParam::Brand)
      .Note("The brand badge's model.")
      .Field("CarNumbers", &CarParam::CarNumbers)
      .Note("The anchors of the licence plates, for RefreshPlate.")
      .Field("TrailerNumbers", &CarParam::TrailerNumbers)
      .Field("EffectWheels", &CarParam::EffectWheels)
      .Note("Anchors for the scripts' effects, like EffectSmoke: nothing native reads them.")
      .Field("EffectSmoke", &CarParam::EffectSmoke)
      .Field("SteerWheel", &CarParam::SteerWheel)
      .Note("The steering wheel's model.")
      .Field("dumper", &CarParam::dumper)
      .Note("The bumper's model.")
      .Field("dashBoard", &CarParam::dashBoard)
      .Field("strap", &CarParam::strap)
      .Note("The anchor that the cargo strap hangs under.")
      .Field("stickerpoint", &CarParam::stickerpoint)
      .Note("The anchors of the stickers.")
      .Field("damage", &CarParam::damage)
      .Field("refitEffectPosition", &CarParam::refitEffectPosition)
      .Note("Kept for the scripts' effects, like localLoadEffectPos: nothing native reads them.")
      .Field("localLoadEffectPos", &CarParam::localLoadEffectPos)
      .Field("steerHelper", &CarParam::steerHelper)
      .Note("The strength of SteerHelper.")
      .Property("MaxSpeed", &CarParam::MaxSpeed)
      .Note("Only kept for the scripts: nothing limits the speed.")
      .Property("Mass", &CarParam::Mass, &CarParam::SetMass)
      .Note(
          "The rigid body's mass. Without a Rigidbody on the object when the component was created, it raises \"… has no Rigidbody\".")
      .Property("Stiffness", &CarParam::Stiffness, &CarParam::SetStiffness)
      .Note("Every wheel's forward stiffness; it reads the first wheel's, and 1 without wheels.")
      .Property("lightState", &CarParam::lightState, &CarParam::SetLightState)
      .Note(
          "Turns on the lamps of the sides it names and off the others; a number that names no state is kept and switches nothing.")
      .Property("IsShowBrand", &CarParam::IsShowBrand, &CarParam::SetIsShowBrand)
      .Note("Without a Brand it raises \"… has no Brand\"; setting it logs \"IsShowBrand = True\" or False first.")
      .Property("IsShowRealView", &CarParam::IsShowRealView, &CarParam::SetIsShowRealView)
      .Note("Whether the mirror shows; without a RearViewTransform it raises \"… has no RearViewTransform\".")
      .Property("IsContainer", &CarParam::IsContainer, &CarParam::SetIsContainer)
      .Note(
          "A container that can dissolve does so instead of hiding, and so still reads true; false without a Container.")
      .ReadOnly("Steer", &CarParam::Steer)
      .Note("The last angle given to RefreshSteer, in degrees to the right; 0 at first.")
      .ReadOnly("CurrentSpeed", &CarParam::CurrentSpeed)
      .Note(
          "In units a second, forward or back. Without a Rigidbody on the object when the component was created, it raises \"… has no Rigidbody\".")
      .ReadOnly("IsForward", &CarParam::IsForward)
      .Note(
          "Whether it moves forward; false while it stands. Without a Rigidbody on the object when the component was created, it raises \"… has no Rigidbody\".")
      .ReadOnly("rpm", &CarParam::rpm)
      .Note("The first wheel's revolutions a minute, negative backwards; 0 without wheels.")
      .ReadOnly("asymptoteValue", &CarParam::asymptoteValue)
      .Note("The first wheel's forward asymptote value; 0 without wheels.")
      .ReadOnly("forwardFriction", &CarParam::forwardFriction)
      .Note("The first wheel's curve, like sidewaysFriction; all zeros without wheels.")
      .ReadOnly("sidewaysFriction", &CarParam::sidewaysFriction)
      .WriteOnly("drag", &CarParam::SetDrag)
      .Note(
          "The rigid body's drag. Without a Rigidbody on the object when the component was created, it raises \"… has no Rigidbody\".")
      .WriteOnly("WheelMass", &CarParam::SetWheelMass)
      .Note("Every wheel's mass, which resists changes of its spin and adds nothing to the vehicle's weight.")
      .WriteOnly("wheelDampingRate", &CarParam::SetWheelDampingRate)
      .Note("Every wheel's torque against its spin, for each radian a second.")
      .WriteOnly("ForwardExtremumValue", &CarParam::SetForwardExtremumValue)
      .Note("On every wheel's forward curve; its other values stay.")
      .WriteOnly("IsShowTrailerNumber", &CarParam::SetIsShowTrailerNumber)
      .Note(
          "Shows or hides every node of TrailerNumbers; an empty place raises \"… has an empty place in TrailerNumbers\".")
      .Method("Motor", &CarParam::Motor)
      .Parameters("moter")
      .Note(
          "Torque on each powered wheel, in newton-metres with a unit taken as a metre; it also releases every brake.")
      .Method("BrakeTorque", &CarParam::BrakeTorque)
      .Parameters("brake")
      .Note(
          "Brakes the braked wheels and zeroes the powered ones' motor: Motor(5) then BrakeTorque(0) leaves it standing.")
      .Method("RefreshSteer", Pick<float>(&CarParam::RefreshSteer))
      .Parameters("steer")
      .Note("In degrees to the right, on each steered wheel.")
      .Method("RefreshSteer", Pick<const Ref<Object>&>(&CarParam::RefreshSteer))
      .Parameters("steer")
      .Note("Puts a copy of the template in the place of SteerWheel; without one it raises \"… has no SteerWheel\".")
      .Method("RefreshSteerWheel", &CarParam::RefreshSteerWheel)
      .Parameters("localEulerAngles")
      .Note("Turns the steering wheel's model; nothing without one.")
      .Method("WheelAllignment", &CarParam::WheelAllignment)
      .Note("Puts each wheel's model where its physics wheel is; a wheel without a model raises.")
      .Method("SteerHelper", &CarParam::SteerHelper)
      .Note(
          "Turns the velocity by steerHelper x half the yaw turned since the last call; a turn of {} degrees or more is ignored.",
          kYawJump)
      .Method("GetUpslopeValue", &CarParam::GetUpslopeValue)
      .Note("Not an angle: the x part of the local rotation's quaternion, negative uphill when facing along z.")
      .Method("SetupWheelCollider", &CarParam::SetupWheelCollider)
      .Parameters("mass", "spring", "damper")
      .Note("On every wheel; the suspension keeps its target position.")
      .Method("RefreshAsymptoteValue", &CarParam::RefreshAsymptoteValue)
      .Parameters("value")
      .Note("On every wheel's forward curve; its other values stay.")
      .Method("RefreshSidewaysFriction", &CarParam::RefreshSidewaysFriction)
      .Parameters("stiffness", "asymptoteValue")
      .Note("On every wheel's sideways curve; its other values stay.")
      .Method("RefreshForwardFriction", &CarParam::RefreshForwardFriction)
      .Parameters("stiffness", "extremumValue", "extremumSlip", "asymptoteSlip", "asymptoteValue")
      .Note("Every wheel's whole forward curve.")
      .Method("RefreshWheels", &CarParam::RefreshWheels)
      .Parameters("wheel", "index")
      .Note(
          "A copy of the template for that wheel's model, or every wheel's for -1; a template that is no scene object changes nothing.")
      .Method("RefreshBumper", &CarParam::RefreshBumper)
      .Parameters("bumper")
      .Note("Puts a copy of the template in the place of dumper; without one it raises \"… has no dumper\".")
      .Method("RefreshDashBoard", &CarParam::RefreshDashBoard)
      .Parameters("board")
      .Note("Puts a copy of the template in the place of dashBoard; without one it raises \"… has no dashBoard\".")
      .Method("RefreshStrap", &CarParam::RefreshStrap)
      .Parameters("strap")
      .Note("Hangs a copy of the template under strap, in the place of what hung there; nothing without the anchor.")
      .Method("RemoveStrap", &CarParam::RemoveStrap)
      .Note("Destroys what hangs under strap.")
      .Method("RefreshStickerPoint", &CarParam::RefreshStickerPoint)
      .Parameters("stickerpoint")
      .Note("A copy of the template on each anchor of stickerpoint, in the place of what was there.")
      .Method("RemoveStickerPoint", &CarParam::RemoveStickerPoint)
      .Method("RefreshPlate", &CarParam::RefreshPlate)
      .Parameters("plate")
      .Note("A copy of the template on each anchor of CarNumbers, in the place of what was there.")
      .Method("RemovePlate", &CarParam::RemovePlate);
}
OSTRADA_REGISTER(CarParam);

}  // namespace ostrada
