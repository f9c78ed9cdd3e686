/*
 * Runs the developer aids in a simulated game and reads back what they did to wheels, rigidbody,
 * saved files and log. The fixture supplies a car on a street; its tests add a component to that
 * car, inject keys or set fields, let frames pass and compare the wheel colliders. The two probe
 * tests do without the fixture: one draws a stage and saves a camera's texture, the other
 * instantiates a prefab and reads the log. A change is followed by at least one frame before its
 * effect is read.
 */
#include <gmock/gmock.h>

#include "driving/developer/car_movement.h"
#include "driving/developer/car_property.h"
#include "driving/developer/scene_probes.h"
#include "driving/developer/test_rigid_body.h"
#include "platform/assets.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"
#include "support/stage.h"
#include "support/street.h"

namespace ostrada {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::Le;

class DeveloperCar : public testing::Test {
 protected:
  // Results keep the order of car->wheels, so ElementsAre(-30, -30, 0, 0) says that the first two
  // wheels steer. std::invoke accepts member function pointers and lambdas alike, but read must
  // return by value, because a vector cannot hold references.
  template <class Read>
  auto OfWheels(Read read) const {
    std::vector<std::invoke_result_t<Read, WheelCollider&>> values;
    for (const WheelData& wheel : car->wheels) values.push_back(std::invoke(read, *wheel.collider));
    return values;
  }

  /// For long enough that the axes have settled.
  void SetKeys(std::vector<KeyCode> keys, bool down) {
    // The keys go in together, before a frame runs. A key stays held until a later call releases
    // it, which is how LeftControl remains down while W and A go up.
    for (const KeyCode key : keys) Input::Inject(KeyEvent{key, down});
    game.RunSeconds(1);
  }

  // Declaration order matters: the car comes from the street and the body from the car, and the
  // game, declared first, is destroyed last.
  Game game;
  Street street;
  Ref<CarParam> car = street.AddCar();
  Ref<Rigidbody> body = car->GetComponent<Rigidbody>();
};

TEST_F(DeveloperCar, TheKeyboardDrivesSteersAndBrakesIt) {
  Transform& axles = GameObject::New("Wheels")->Node();
  axles.SetParent(car->Node());
  for (const WheelData& wheel : car->wheels) wheel.collider->Node().SetParent(axles);
  // Index 1 makes the axles the second child. The last test below expects a "needs a second child"
  // error from a prefab that has CarMovement and a single child.
  axles.SetSiblingIndex(1);
  car->Owner().AddComponent<CarMovement>();
  const auto stiffness = [](const WheelCollider& wheel) { return wheel.ForwardFriction().stiffness; };

  SetKeys({KeyCode::W, KeyCode::A, KeyCode::LeftControl}, true);
  EXPECT_FLOAT_EQ(body->CenterOfMass().y, StandardCar::kCenterOfMass.y - 0.2f);
  EXPECT_THAT(OfWheels(&WheelCollider::SteerAngle), ElementsAre(-30, -30, 0, 0));
  EXPECT_THAT(OfWheels(&WheelCollider::MotorTorque), Each(500));
  EXPECT_GT(car->CurrentSpeed(), 0.5);

  // LeftControl is still held, so this is braking without drive: the first two wheels get
  // stiffness 5 and the others 10. Releasing the key must bring all four back to 1.
  SetKeys({KeyCode::W, KeyCode::A}, false);
  EXPECT_THAT(OfWheels(&WheelCollider::MotorTorque), Each(0));
  EXPECT_THAT(OfWheels(&WheelCollider::BrakeTorque), Each(1000));
  EXPECT_THAT(OfWheels(stiffness), ElementsAre(5, 5, 10, 10));

  SetKeys({KeyCode::LeftControl}, false);
  EXPECT_THAT(OfWheels(&WheelCollider::BrakeTorque), Each(0));
  EXPECT_THAT(OfWheels(stiffness), Each(1));
}

TEST_F(DeveloperCar, TuningStartsFromTheFirstWheelAndReachesAll) {
  WheelCollider& first = *car->wheels[0].collider;
  const JointSpring spring{140000, 8000, 0.4f};
  // The two curves differ in each number, so mixing up forward and sideways would show.
  const WheelFrictionCurve forward{0.1f, 0.9f, 0.7f, 0.6f, 2}, sideways{0.2f, 0.8f, 0.5f, 0.4f, 3};
  first.SetWheelDampingRate(0.5f);
  first.SetSuspensionDistance(0.02f);
  first.SetCenter({0, 0.01f, 0});
  first.SetSuspensionSpring(spring);
  first.SetForwardFriction(forward);
  first.SetSidewaysFriction(sideways);
  const Ref<CarProperty> tuning = car->Owner().AddComponent<CarProperty>();
  const Ref<CarProperty> without_wheels = GameObject::New("Box")->AddComponent<CarProperty>();
  game.RunFrames(1);
  // No mass was set above: 20 is what the first wheel already had, while 50 is what the component
  // keeps on an object without wheels.
  EXPECT_EQ(tuning->mass, 20);
  EXPECT_EQ(without_wheels->mass, 50);

  // Only the mass is edited. The other values must still arrive on all four wheels, which shows
  // that they were taken from the first wheel and not from defaults.
  tuning->mass = 33;
  game.RunFrames(1);
  EXPECT_THAT(OfWheels(&WheelCollider::Mass), Each(33));
  EXPECT_THAT(OfWheels(&WheelCollider::WheelDampingRate), Each(0.5f));
  EXPECT_THAT(OfWheels(&WheelCollider::SuspensionDistance), Each(0.02f));
  EXPECT_THAT(OfWheels(&WheelCollider::Center), Each(Vector3(0, 0.01f, 0)));
  EXPECT_THAT(OfWheels(&WheelCollider::SuspensionSpring), Each(spring));
  EXPECT_THAT(OfWheels(&WheelCollider::ForwardFriction), Each(forward));
  EXPECT_THAT(OfWheels(&WheelCollider::SidewaysFriction), Each(sideways));
}

TEST_F(DeveloperCar, TheRigTurnsOnlyTheListedWheels) {
  const Ref<TestRigidBody> rig = car->Owner().AddComponent<TestRigidBody>();
  rig->vec = {0, 0.02f, 0};
  rig->motor = {car->wheels[2].collider, car->wheels[3].collider};
  rig->m_brake = 7;
  game.RunFrames(1);
  // The damping is chosen at run time within a range, so it is read once here and then expected on
  // both listed wheels; the unlisted ones keep 0.25. A further frame must choose another value.
  const float damping = rig->motor[0]->WheelDampingRate();
  EXPECT_THAT(damping, AllOf(Ge(0.001f), Le(0.01f)));
  EXPECT_THAT(OfWheels(&WheelCollider::WheelDampingRate), ElementsAre(0.25f, 0.25f, damping, damping));
  EXPECT_THAT(OfWheels(&WheelCollider::MotorTorque), ElementsAre(0, 0, 1, 1));
  EXPECT_THAT(OfWheels(&WheelCollider::BrakeTorque), ElementsAre(0, 0, 7, 7));
  EXPECT_EQ(body->CenterOfMass(), rig->vec);
  game.RunFrames(1);
  EXPECT_NE(rig->motor[0]->WheelDampingRate(), damping);
}

// A frame runs after the press and another after the release, so the key is up again on return and
// the next call counts as a new press.
void TapS(Game& game) {
  for (const bool down : {true, false}) {
    Input::Inject(KeyEvent{KeyCode::S, down});
    game.RunFrames(1);
  }
}

TEST(SceneProbes, TheKeySSavesACamerasTextureInTheChosenFolderAndNowhereElse) {
  const TemporaryFolder folder;
  Stage stage({.draw = true, .settings = fmt::format(R"({{"debug": {{"snapshotFolder": "{}"}}}})", folder / "shots")});
  Stage::AddSquare({0, 0, 64, 32}, Stage::kRed);
  stage.camera->targetTexture = Make<RenderTexture>(16, 16);
  stage.camera->Owner().AddComponent<SaveRenderTexture>();
  TapS(stage);
  const Bitmap saved = Bitmap::Decode(Files::Read(folder / "shots/Camera.png"));
  // One row from each half of the picture, so an empty or upside-down image fails.
  EXPECT_EQ(saved.At(8, 2), Stage::kRed);
  EXPECT_EQ(saved.At(8, 13), Stage::kBlack);

  // The object's name becomes the file name, so this one would lead out of the chosen folder. It
  // must end in an error, as must the camera that has no target texture; the completion message
  // therefore still stands at one.
  stage.camera->SetName("../outside");
  Stage::AddCamera()->Owner().AddComponent<SaveRenderTexture>();
  TapS(stage);
  EXPECT_THAT(stage.TakeUncaught(), ElementsAre(HasSubstr("outside"), HasSubstr("no camera with a target texture")));
  EXPECT_EQ(stage.Logged("保存完成"), 1);
}

TEST(SceneProbes, ReportARectangleAndTheObjectsThatWereNeverNamed) {
  Game game({.files = {{"Assets/Resources/Probes.prefab", R"({"components": [
      {"type": "RectTransform"}, {"type": "Rect001"}, {"type": "Testinput"}, {"type": "CarMovement"},
      {"type": "CarAnimationCurve", "m_curve": {"keys": [[0, 1]]}}, {"type": "CarWheelCollider", "motor": 3}],
    "children": [{"name": "GameObject", "children": [{"name": "GameObject"}, {"name": "GameObject", "active": false}]}]})"}}});
  game.SetGlobal("probes", Instantiate(*Resources::Load<GameObject>("Probes")));
  game.RunFrames(3);
  // Three objects in the prefab are called GameObject, one of them inactive, and the expected
  // count is 2.
  EXPECT_THAT(game.LogText(), HasSubstr("(10.00, 20.00, 0.00)\n(20.00, 50.00)\n2\n3\n重名对象为2\n"));
  EXPECT_TRUE(GameObject::Find("GameObject/GameObject"));
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(HasSubstr("needs a second child")));
  // The motor value 3 comes from the prefab, brake 4 and steer 5 from the script: 3 + 4 + 5 = 12.
  EXPECT_EQ(game.Lua<float>("local car = probes:GetComponent(CarWheelCollider) car.brake, car.steer = 4, 5 "
                            "return car.motor + car.brake + car.steer"),
            12);
}

}  // namespace
}  // namespace ostrada
