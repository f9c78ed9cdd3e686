/*
 * Checks the camera components by placing objects at known spots, running frames and reading back
 * positions, pixels, active flags or logged errors. Changes are observed after at least one frame,
 * since the components do their work as frames run. The clipping tests move one thing at a time in
 * or out of view, so that a changed answer has a single cause.
 */
#include <gmock/gmock.h>

#include "driving/cameras/clip_with_camera.h"
#include "driving/cameras/follow.h"
#include "driving/cameras/main_camera.h"
#include "driving/cameras/player_view.h"
#include "driving/cameras/rear_camera.h"
#include "driving/vehicle/car_param.h"
#include "platform/assets.h"
#include "platform/physics/collider.h"
#include "platform/time.h"
#include "script_host/behaviours/game_behaviour.h"
#include "support/stage.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The stage's camera sees x and y from 0 to 64.
constexpr Vector3 kInView{32, 32, 0}, kOutOfView{200, 32, 0};

Ref<GameObject> AddObject(std::string name, Vector3 position, const Ref<Transform>& parent = nullptr) {
  const Ref<GameObject> object = GameObject::New(std::move(name));
  object->Node().SetParent(parent);
  object->Node().SetPosition(position);
  return object;
}

TEST(ChaseCamera, EasesToItsPlaceBehindTheCarAndLooksJustOverIt) {
  Game game;
  const Ref<GameObject> car = AddObject("Truck", {10, 0, 0});
  car->SetTag("car");
  car->Node().SetEulerAngles({0, 90, 0});
  car->Node().SetLocalScale(Vector3(2));
  // The car's yaw of 90 degrees turns its forward to +x, so behind it is a smaller x. Both offsets
  // double with the car's scale, giving (8.568, 0.776, 0).
  const Vector3 place(10 - 2 * 0.716f, 2 * 0.388f, 0);
  const Ref<Transform> eye = GameObject::New("Eye")->AddComponent<Follow>()->Node();
  game.RunFrames(1);
  // The eye starts at the origin and covers 3 times the frame time of the remaining way: 3/60, or
  // a twentieth, in the first frame.
  EXPECT_LT(glm::distance(eye->Position(), place * (3 / 60.0f)), 1e-5);

  Time::SetScale(30);  // A frame of half a second must not overshoot.
  game.RunFrames(1);
  EXPECT_LT(glm::distance(eye->Position(), place), 1e-5);
  // The point looked at is half a unit above the car, and unlike the offsets this does not grow
  // with its scale.
  EXPECT_LT(Angle(eye->Forward(), Vector3(10, 0.5f, 0) - place), 0.1);

  // With its target gone the camera must stay where it was.
  Destroy(car);
  game.RunFrames(3);
  EXPECT_LT(glm::distance(eye->Position(), place), 1e-5);
}

TEST(Cameras, WhatIsMissingIsOneClearErrorAndTheFramesGoOn) {
  Game game;
  GameObject::New("Eye")->AddComponent<Follow>();
  GameObject::New("Lens")->AddComponent<RearCamera>();
  // Unlike Lens, this object has a Camera, so that its error is about the parent it lacks.
  const Ref<GameObject> loose = GameObject::New("Loose");
  loose->AddComponent<Camera>();
  loose->AddComponent<RearCamera>();
  const Ref<GameObject> gate = GameObject::New("Gate");
  gate->AddComponent<BoxCollider>();
  gate->AddComponent<TriggerClipWithCamera>();
  game.RunFrames(5);
  // ElementsAre takes exactly these four in this order, so an error repeated in a later frame
  // would fail the test.
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(HasSubstr("no main camera"), HasSubstr("tagged \"car\""),
                                               HasSubstr("Lens"), HasSubstr("needs a parent")));
}

TEST(Mirror, ShowsWhatIsBehindOnEveryMeshOfItsMaterialUntilItIsDestroyed) {
  Stage stage;
  const Ref<Material> glass = Stage::SampleMaterial("Unlit");
  const Ref<MeshRenderer> mirror = Stage::AddSquare({0, 0, 32, 32}, glass);
  Stage::AddSquare({32, 32, 32, 32}, glass);
  // These two lie outside the stage camera's 0 to 64, so their colours can reach the picture only
  // by way of the mirror. They meet at x 1032, where the lens is centred, which puts red in its
  // left half and green in its right.
  Stage::AddSquare({1000, 0, 32, 64}, Stage::kRed);
  Stage::AddSquare({1032, 0, 32, 64}, Stage::kGreen);
  const Ref<Camera> lens = Stage::AddCamera();
  lens->Node().SetPosition({1032, 32, -10});
  lens->Node().SetParent(mirror->Node());
  const Ref<RearCamera> rear = lens->Owner().AddComponent<RearCamera>();

  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(8, 16), Stage::kRed);
  EXPECT_EQ(picture.At(24, 16), Stage::kGreen);
  // This pixel is on the second square, which has no lens of its own and shows the same image
  // because it shares the material.
  EXPECT_EQ(picture.At(40, 48), Stage::kRed);
  const Ref<RenderTexture> texture = lens->targetTexture;
  EXPECT_EQ(std::tuple(texture->Width(), texture->Height(), texture->Depth()), std::tuple(128, 128, 16));

  // Just the component goes; the lens and the material live on, so both must have let go of the
  // texture.
  Destroy(rear);
  stage.RunFrames(2);
  EXPECT_FALSE(lens->targetTexture);
  EXPECT_FALSE(glass->GetTexture("_MainTex"));
}

TEST(MainCamera, IsTheOneCreatedLast) {
  Game game;
  EXPECT_FALSE(MainCamera::Instance());
  GameObject::New("First")->AddComponent<MainCamera>();
  GameObject::New("Second")->AddComponent<MainCamera>();
  // No frame has run, so the instance is already set when the component is added.
  EXPECT_EQ(MainCamera::Instance()->Name(), "Second");
}

TEST(Clipping, SceneryIsActiveWhileTheMainCameraOrAMirrorSeesAnyOfItsColliders) {
  Stage stage({.draw = false});
  const Ref<GameObject> hill = AddObject("Hill", kOutOfView), trees = GameObject::New("Trees");
  const Ref<Collider> listed = hill->AddComponent<BoxCollider>();
  const Ref<ClipWithCamera> clip = GameObject::New("Clip")->AddComponent<ClipWithCamera>();
  // The frame must run before the flag is read, as that is when clipping updates the trees.
  const auto shown = [&] {
    stage.RunFrames(1);
    return trees->ActiveSelf();
  };
  clip->others = {trees->Node()};
  EXPECT_TRUE(shown());
  // The null entry must be skipped. The hill's collider decides, while the trees in the other list
  // are what gets switched.
  clip->terrions = {nullptr, listed};
  EXPECT_FALSE(shown());

  // The spur is never listed itself; it counts because it sits on the same object as a listed
  // collider. Its centre is relative to the hill, so the offset of -168 in x brings it from 200 to
  // 32, into view.
  const Ref<Collider> spur = hill->AddComponent<SphereCollider>();
  spur->SetCenter(kInView - kOutOfView);
  EXPECT_TRUE(shown());
  spur->SetCenter(Vector3(0));
  EXPECT_FALSE(shown());

  const Ref<Camera> lens = Stage::AddCamera();
  lens->Node().SetPosition(kOutOfView - 10.0f * kForward);
  const Ref<GameObject> car = GameObject::New("Truck");
  car->SetTag("car");
  car->AddComponent<CarParam>()->RearViewTransform = lens->Node();
  stage.RunFrames(1);  // The spawner finds the player's mirrors.
  EXPECT_TRUE(shown());
  // An inactive mirror camera no longer counts as seeing the hill, even though the car still
  // refers to it.
  lens->Owner().SetActive(false);
  EXPECT_FALSE(shown());
}

TEST(Clipping, ATriggerAndItsScriptLeaveAndComeBackTogether) {
  Stage stage({.draw = false});
  const Ref<GameObject> gate = AddObject("Gate", kInView);
  const Ref<Collider> collider = gate->AddComponent<BoxCollider>();
  gate->AddComponent<TriggerClipWithCamera>();
  stage.RunFrames(1);
  // Added after the clipping component has already run a frame, so the script must be found later
  // than that.
  const Ref<GameBehaviour> script = gate->AddComponent<TriggerBehaviour>();
  for (const Vector3 place : {kOutOfView, kInView}) {
    gate->Node().SetPosition(place);
    stage.RunFrames(1);
    EXPECT_EQ(collider->Enabled(), place == kInView);
    EXPECT_EQ(script->Enabled(), place == kInView);
  }
}

TEST(Clipping, IconsShowWithinTheEdgesOfTheMapOrAllAtAScriptsWord) {
  Stage stage({.draw = false});
  const Ref<GameObject> icons = GameObject::New("Icons");
  // The edge icon lies exactly on the view's border in both x and y, the right one a hundredth of
  // the width beyond it, and the one behind is nearer than the camera's own z.
  for (const auto& [name, position] : {std::pair<const char*, Vector3>{"edge ", {64, 0, 0}},
                                       {"right ", {64.64f, 32, 0}},
                                       {"below ", {32, -1, 0}},
                                       {"behind ", {32, 32, -50}}}) {
    AddObject(name, position, icons->Node())->SetActive(false);
  }
  const auto shown = [&] {
    stage.RunFrames(1);
    std::string names;
    for (const Transform* icon : icons->Node().Children()) names += icon->Owner().ActiveSelf() ? icon->Name() : "";
    return names;
  };
  stage.SetGlobal("icons", icons);
  stage.Lua("clip = icons:AddComponent(ClipIconWithCamera)");
  EXPECT_EQ(shown(), "");
  stage.Lua("clip.IsAllShow = true");
  EXPECT_EQ(shown(), "edge right below behind ");
  stage.Lua("clip.IsAllShow = false");
  // With no Target set, the camera is found by this name. The borders count as inside and depth is
  // ignored, so "edge" and "behind" show.
  stage.camera->SetName("MiniCamera");
  EXPECT_EQ(shown(), "edge behind ");
  stage.SetGlobal("other", Stage::AddCamera());
  // Centred on x 64, the new camera takes in 64.64, but y -1 is still below its lower edge.
  stage.Lua("other.transform.position = Engine.Vector3.New(64, 32, -10) clip.Target = other");
  EXPECT_EQ(shown(), "edge right behind ");
}

TEST(Driver, OnlyAHandWithATargetReachesForIt) {
  // Each arm is a chain of two unit bones, so a hand rests 2 from the root. The grip is about 1.22
  // away, within the right arm's reach, and the left hand is given no target.
  Game game({.files = {{"Assets/Resources/Driver.prefab", R"({"components": [
      {"type": "Animator", "leftHand": "#Left", "rightHand": "#Right"},
      {"type": "PlayerAnimationBehaviour", "right_Hand": "#Grip"}],
    "children": [{"name": "Grip", "position": [0.5, 0.5, 1]},
      {"children": [{"position": [-1, 0, 0], "children": [{"name": "Left", "position": [-1, 0, 0]}]}]},
      {"children": [{"position": [1, 0, 0], "children": [{"name": "Right", "position": [1, 0, 0]}]}]}]})"}}});
  Instantiate(*Resources::Load<GameObject>("Driver"));
  game.RunFrames(1);
  EXPECT_LT(glm::distance(GameObject::Find("Right")->Node().Position(), {0.5f, 0.5f, 1}), 1e-3);
  EXPECT_EQ(GameObject::Find("Left")->Node().Position(), Vector3(-2, 0, 0));
}

TEST(PlayerView, LogsEachSightingAndLeavesWithTheLast) {
  Stage stage({.draw = false});
  const Ref<GameObject> object = Stage::AddSquare({8, 8, 8, 8}, Stage::kRed)->Owner();
  object->AddComponent<PlayerView>();
  stage.RunFrames(3);
  object->Node().SetPosition(kOutOfView);
  stage.RunFrames(3);
  // Entering and leaving the view are logged once each, while the render message comes in each of
  // the three visible frames and stops after the move.
  EXPECT_EQ(stage.Logged("OnBecameVisible"), 1);
  EXPECT_EQ(stage.Logged("OnWillRenderObject"), 3);
  EXPECT_EQ(stage.Logged("OnBecameInvisible"), 1);
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace ostrada
