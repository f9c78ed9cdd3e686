/*
 * Checks how a car's commands reach its wheels, lights, damage models, container and exchangeable
 * parts. The fixture gives each test its own game, street and car; a test hangs named nodes under
 * the car, calls the car and then reads back wheel values or the names of the visible nodes.
 * Replaced and destroyed objects disappear with the next frame, so tests run one before they look
 * at the result.
 */
#include <gmock/gmock.h>

#include "driving/effects/burning_ablation.h"
#include "driving/vehicle/car_damage.h"
#include "driving/vehicle/wheel.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "support/game.h"
#include "support/street.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The dissolve effect is observed through this one property, so the shader has nothing to draw.
constexpr std::string_view kDissolveShader = R"(
@property float _Threshold = 0.5
@pass
@vertex
void main() {}
@fragment
void main() {}
)";

class Vehicle : public testing::Test {
 protected:
  // Without a parent the node goes directly under the car. The world transform is not kept, so the
  // new node lies exactly on its parent, and offsets in a test are purely local.
  Ref<Transform> AddNode(std::string name, Ref<Transform> parent = nullptr) {
    Transform& node = GameObject::New(std::move(name))->Node();
    node.SetParent(parent ? parent : Ref<Transform>(car->Node()), /*keep_world_transform=*/false);
    return node;
  }

  // Takes a getter as a member pointer and returns one value per wheel in wheel order, front pair
  // first.
  template <class Read>
  std::vector<float> OfWheels(Read read) const {
    std::vector<float> values;
    for (const WheelData& wheel : car->wheels) values.push_back(std::invoke(read, *wheel.collider));
    return values;
  }

  /// The names of the node's active children, joined.
  static std::string Shown(const Transform& parent) {
    std::string names;
    // Looks at a child's own flag, so the result does not depend on whether the parent is active.
    for (const Transform* child : parent.Children()) names += child->Owner().ActiveSelf() ? child->Name() : "";
    return names;
  }

  Game game;
  Street street;
  Ref<CarParam> car = street.AddCar();
};

// Wheel 0 starts with its brake disabled and with torques of its own, which shows who writes
// where. Motor reaches the rear pair but releases the brake on all four, so the 9 becomes 0.
// BrakeTorque skips wheel 0, whose motor torque of 7 therefore stays, and clears the motor on the
// wheels it brakes.
TEST_F(Vehicle, MotorBrakeAndSteeringEachReachOnlyTheirOwnWheels) {
  car->wheels[0].IsBrake = false;
  car->wheels[0].collider->SetMotorTorque(7);
  car->wheels[0].collider->SetBrakeTorque(9);
  car->Motor(300);
  EXPECT_THAT(OfWheels(&WheelCollider::MotorTorque), ElementsAre(7, 0, 300, 300));
  EXPECT_THAT(OfWheels(&WheelCollider::BrakeTorque), ElementsAre(0, 0, 0, 0));
  car->BrakeTorque(50);
  EXPECT_THAT(OfWheels(&WheelCollider::MotorTorque), ElementsAre(7, 0, 0, 0));
  EXPECT_THAT(OfWheels(&WheelCollider::BrakeTorque), ElementsAre(0, 50, 50, 50));
  car->RefreshSteer(-12);
  EXPECT_THAT(OfWheels(&WheelCollider::SteerAngle), ElementsAre(-12, -12, 0, 0));
}

TEST_F(Vehicle, TuningChangesOnlyTheNamedValuesOfEachWheel) {
  WheelCollider& last = *car->wheels[3].collider;
  car->RefreshForwardFriction(1, 2, 3, 4, 5);
  // The arguments arrive in another order than the curve's fields: 1 is the stiffness, which comes
  // last in the curve, and 3 is its first field.
  EXPECT_EQ(car->forwardFriction(), (WheelFrictionCurve{3, 2, 4, 5, 1}));
  // Gives the last wheel values unlike the other wheels', so a setter that copied a whole curve or
  // spring from another wheel would overwrite the 9s, the 8s or the 0.25.
  last.SetForwardFriction({9, 9, 9, 9, 9});
  last.SetSidewaysFriction({8, 8, 8, 8, 8});
  last.SetSuspensionSpring({1, 1, 0.25f});
  car->SetStiffness(1);
  car->SetForwardExtremumValue(2);
  car->RefreshAsymptoteValue(3);
  car->RefreshSidewaysFriction(4, 5);
  car->SetupWheelCollider(6, 70, 80);
  EXPECT_EQ(last.ForwardFriction(), (WheelFrictionCurve{9, 2, 9, 3, 1}));
  EXPECT_EQ(last.SidewaysFriction(), (WheelFrictionCurve{8, 8, 8, 5, 4}));
  EXPECT_EQ(last.SuspensionSpring(), (JointSpring{70, 80, 0.25f}));
  EXPECT_EQ(last.Mass(), 6);

  // Without wheels the getters have nothing to read and must still return a value instead of
  // indexing an empty list.
  car->wheels.clear();
  EXPECT_EQ(std::tuple(car->Stiffness(), car->asymptoteValue(), car->rpm()), std::tuple(1, 0, 0));
  EXPECT_EQ(car->sidewaysFriction(), WheelFrictionCurve());
}

// The assist turns the velocity by 0.4 of the change in yaw since its last call, so the rows
// depend on their order. From 0 to 5 gives 2; from 5 to 16 is 11, too large, and gives 0; back to
// 11 is -5 and gives -2. The difference is not wrapped, so the step from 359 to 1 counts as -358
// and gives 0, and the next one, from 1 to 2, gives 0.4.
TEST_F(Vehicle, TheSteeringAssistTurnsTheVelocityAfterSmallTurnsOnly) {
  struct Case {
    float yaw, turned;
  };
  for (const auto [yaw, turned] : {Case{5, 2}, Case{16, 0}, Case{11, -2}, Case{359, 0}, Case{1, 0}, Case{2, 0.4f}}) {
    car->_rigidbody->SetVelocity(kForward);
    car->Node().SetEulerAngles({0, yaw, 0});
    car->SteerHelper();
    EXPECT_LT(glm::distance(car->_rigidbody->Velocity(), AngleAxis(turned, kUp) * kForward), 1e-4) << yaw;
  }
}

TEST_F(Vehicle, LightsFollowTheirStateAndIgnoreAnUnknownOne) {
  const Ref<Transform> lamps = AddNode("Lamps");
  // Braced initialisers are evaluated from left to right, so the lamps become children in the
  // order a, b, c that the expected strings rely on.
  car->LLight = std::make_shared<CarLight>(CarLight{AddNode("a", lamps), AddNode("b", lamps), AddNode("c", lamps)});
  // Called before RLight has been assigned, so switching the lights has to cope with a side that
  // is not there yet.
  car->SetLightState(EnumLightState::None);
  // A light may lack some of its nodes; the null ones are skipped.
  car->RLight = std::make_shared<CarLight>(nullptr, AddNode("R", lamps), nullptr);
  // State 3 lights both sides. The unknown 7 and -1 leave the lamps as they were, hence "abcR"
  // again, but are still returned by lightState.
  for (const auto& [state, lit] : {std::pair(1, "abc"), {2, "R"}, {3, "abcR"}, {7, "abcR"}, {-1, "abcR"}, {0, ""}}) {
    car->SetLightState(EnumLightState(state));
    EXPECT_EQ(Shown(*lamps), lit) << state;
    EXPECT_EQ(car->lightState(), EnumLightState(state));
  }
}

TEST_F(Vehicle, DamageShowsExactlyOneGroup) {
  const Ref<Transform> models = AddNode("Models");
  // The component is added while its node is inactive, so it starts only when the groups below are
  // filled and can then hide all but the normal one.
  models->Owner().SetActive(false);
  const Ref<CarDamage> damage = models->Owner().AddComponent<CarDamage>();
  damage->normal = {AddNode("0", models)};
  for (CarDamage::DamageItem* item : {&damage->slightDamage, &damage->middleDamage, &damage->severeDamage}) {
    for (auto* group : {&item->left, &item->middle, &item->right}) {
      // The name is the number of children so far. With "0" for the normal model the groups become
      // 1 to 9 in the order left, middle, right of each severity, and so match the enum values.
      group->push_back(AddNode(std::to_string(models->ChildCount()), models));
    }
  }
  models->Owner().SetActive(true);
  EXPECT_EQ(Shown(*models), "0");
  // Counts down so that the last step also proves the way back to the undamaged model.
  for (int state = 9; state >= 0; --state) {
    damage->SetState(CarDamage::EnumDamage(state));
    EXPECT_EQ(Shown(*models), std::to_string(state));
  }
}

TEST_F(Vehicle, AContainerIsHiddenAtOnceUnlessItCanDissolve) {
  // Without a container the call has no effect, and the car reports none.
  car->SetIsContainer(true);
  EXPECT_FALSE(car->IsContainer());
  car->Container = AddNode("Container");
  car->SetIsContainer(false);
  EXPECT_FALSE(car->IsContainer());
  car->SetIsContainer(true);

  const Ref<Material> paint = Make<Material>(*Make<Shader>(kDissolveShader));
  car->Container->Owner().AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
  car->Container->Owner().AddComponent<BurningAblation>()->Speed = 2;
  // The copy has to find its own container and effect, since the original is destroyed before
  // anything dissolves. Both share the one material, so paint still shows what the copy does.
  const Ref<CarParam> truck = Instantiate(car->Owner())->GetComponent<CarParam>();
  Destroy(car->Owner());
  game.RunFrames(1);
  // Eight frames at speed 2 move the threshold by 8 / 60 * 2, about 0.27: up from 0 when hiding,
  // down from 1 when showing. The second pass starts where the first one ended.
  for (const auto& [shown, quarter, end] : {std::tuple(false, 0.25f, 1), std::tuple(true, 0.75f, 0)}) {
    truck->SetIsContainer(shown);
    game.RunFrames(8);
    EXPECT_NEAR(paint->GetFloat("_Threshold"), quarter, 0.02f);
    game.RunSeconds(1);
    EXPECT_NEAR(paint->GetFloat("_Threshold"), end, 0.04f);
    EXPECT_EQ(truck->m_Container->State(), AblationState::Finish);
    // Holds after hiding too: a container that has dissolved still counts as present.
    EXPECT_TRUE(truck->IsContainer());
  }
}

TEST_F(Vehicle, AReplacedPartTakesTheOldOnesPlaceAndIsReplacedInTurn) {
  const Ref<Transform> nose = AddNode("Nose");
  car->dumper = AddNode("Old", nose);
  car->dumper->SetLocalPosition({1, 2, 3});
  car->dumper->SetLocalEulerAngles({10, 20, 30});
  car->dumper->SetLocalScale({4, 5, 6});
  // One point off the origin captures position, rotation and scale together, so a part that takes
  // over only some of them lands elsewhere.
  const Vector3 corner = car->dumper->TransformPoint({1, 1, 1});

  car->RefreshBumper(GameObject::New("Steel"));
  // Works only if the first replacement has itself become the car's dumper; otherwise "Steel"
  // would stay beside "Chrome".
  car->RefreshBumper(GameObject::New("Chrome"));
  // Null and an object that is not a GameObject must both leave the present part alone.
  car->RefreshBumper(nullptr);
  car->RefreshBumper(Make<RenderTexture>());
  game.RunFrames(1);
  EXPECT_EQ(Shown(*nose), "Chrome");
  EXPECT_LT(glm::distance(car->dumper->TransformPoint({1, 1, 1}), corner), 1e-3);

  const auto models = [&] {
    std::string names;
    for (const WheelData& wheel : car->wheels) names += wheel.wheel->Name();
    return names;
  };
  const int children = car->Node().ChildCount();
  // Index -1 stands for all wheels and 2 for the third alone; 4 and -2 are out of range and change
  // nothing. The constant child count shows that old models are removed and not just hidden.
  for (const auto& [name, index, result] :
       {std::tuple("a", -1, "aaaa"), {"b", 2, "aaba"}, {"c", 4, "aaba"}, {"d", -2, "aaba"}}) {
    car->RefreshWheels(GameObject::New(name), index);
    game.RunFrames(1);
    EXPECT_EQ(models(), result);
    EXPECT_EQ(car->Node().ChildCount(), children);
  }
}

TEST_F(Vehicle, AnchoredPartsReplaceWhatHungThere) {
  const Ref<GameObject> part = GameObject::New("New");
  // A pose and a scale of its own make visible what the anchoring resets: position and rotation
  // become zero everywhere, while the scale becomes 1 on the strap alone and stays 2 elsewhere.
  part->Node().SetPositionAndRotation({5, 5, 5}, Euler({0, 90, 0}));
  part->Node().SetLocalScale(Vector3(2));
  car->RefreshStrap(part);  // Without an anchor there is nothing to do.
  car->RemoveStrap();

  const std::vector<Ref<Transform>> anchors{AddNode("Strap"), AddNode("Door"), AddNode("Front"), AddNode("Rear")};
  for (const Ref<Transform>& anchor : anchors) AddNode("Old", anchor);
  car->strap = anchors[0];
  car->stickerpoint = {anchors[1]};
  car->CarNumbers = {anchors[2], anchors[3]};
  car->RefreshStrap(part);
  car->RefreshStickerPoint(part);
  car->RefreshPlate(part);
  // A null plate keeps the one that hangs there, so the anchors still show "New".
  car->RefreshPlate(nullptr);
  game.RunFrames(1);
  for (const Ref<Transform>& anchor : anchors) {
    ASSERT_EQ(Shown(*anchor), "New");
    EXPECT_EQ(anchor->GetChild(0).LocalPosition(), Vector3(0));
    EXPECT_EQ(anchor->GetChild(0).LocalRotation(), kNoRotation);
    EXPECT_NEAR(anchor->GetChild(0).LocalScale().x, anchor == car->strap ? 1 : 2, 1e-4);
  }

  car->RemoveStrap();
  car->RemoveStickerPoint();
  car->RemovePlate();
  game.RunFrames(1);
  for (const Ref<Transform>& anchor : anchors) EXPECT_EQ(anchor->ChildCount(), 0);
}

TEST_F(Vehicle, WhatItsTemplateLeftOutIsAnErrorThatNamesIt) {
  const Ref<GameObject> part = GameObject::New("Part");
  // A list with a null entry, as opposed to an empty list, must be reported as well.
  car->stickerpoint = {nullptr};
  car->wheels[0].collider = nullptr;
  car->_rigidbody = nullptr;
  struct Case {
    std::function<void()> operation;
    const char* missing;
  };
  for (const Case& each : {
           Case{[&] { car->RefreshBumper(part); }, "dumper"},
           Case{[&] { car->RefreshDashBoard(part); }, "dashBoard"},
           Case{[&] { car->RefreshSteer(part); }, "SteerWheel"},
           Case{[&] { car->RefreshStickerPoint(part); }, "stickerpoint"},
           Case{[&] { car->SetIsShowBrand(true); }, "Brand"},
           Case{[&] { car->IsShowRealView(); }, "RearViewTransform"},
           Case{[&] { car->Motor(1); }, "collider"},
           Case{[&] { car->CurrentSpeed(); }, "Rigidbody"},
       }) {
    EXPECT_THAT(each.operation, ThrowsMessage<Error>(HasSubstr(each.missing)));
  }
  // The message is logged before the missing node raises the error, so it appears even though the
  // call failed.
  EXPECT_TRUE(game.Logged("IsShowBrand = True"));
  // A copy keeps the name of its source. With the original renamed, anything still called "Part"
  // would be a copy made before the error was thrown.
  part->SetName("Original");
  EXPECT_FALSE(GameObject::Find("Part")) << "no copy is left lying about";
}

TEST_F(Vehicle, ItsEndTakesTheMirrorsTextureOffItsCamera) {
  car->RearViewTransform = AddNode("Mirror");
  const Ref<Camera> camera = AddNode("Camera", car->RearViewTransform)->Owner().AddComponent<Camera>();
  camera->targetTexture = Make<RenderTexture>();
  // Destroys the component and not its node, so the camera is still there to be inspected.
  Destroy(car);
  game.RunFrames(1);
  EXPECT_FALSE(camera->targetTexture);
}

TEST_F(Vehicle, AWheelModelSpinsTwoDegreesASecondForEachRpm) {
  const Ref<Wheel> model = car->wheels[0].wheel->Owner().AddComponent<Wheel>();
  model->wheelCollider = car->wheels[0].collider;
  // Without damping the wheel keeps its turning rate, so the rpm read at the end fits the whole
  // second.
  car->SetWheelDampingRate(0);
  car->_rigidbody->SetVelocity(kForward);
  game.RunSeconds(1);
  // The angle adds up over time. Clearing it after a first second leaves out the phase in which
  // the wheel is still coming up to speed.
  model->speed = 0;
  game.RunSeconds(1);
  EXPECT_NEAR(model->speed, 2 * car->rpm(), 1);

  // With the angle at 40 and the steering at 25, a single step should turn the model by both; the
  // tolerance leaves room for what that step adds.
  model->speed = 40;
  car->RefreshSteer(25);
  model->FixedUpdate();
  EXPECT_LT(Angle(model->Node().Forward(), Euler({40, 25, 0}) * kForward), 0.1f);
}

}  // namespace
}  // namespace ostrada
