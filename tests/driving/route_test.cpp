// The tracker and the register of traffic, with plain objects for cars.

#include <set>

#include <gmock/gmock.h>

#include "driving/traffic/ai_maker.h"
#include "platform/render/camera.h"
#include "streaming/game_root.h"
#include "support/game.h"
#include "support/street.h"

namespace ostrada {
namespace {

MATCHER_P(IsAt, place, "") { return glm::distance(arg, place) < 1e-3; }

Transform& NewNode(Vector3 position) {
  Transform& node = GameObject::New("Car")->Node();
  node.SetPosition(position);
  return node;
}

class Tracker : public testing::Test {
 protected:
  Tracker() { tracker->SetRoad(road); }

  Game game;
  Street street;
  Ref<GameObject> road = street.AddStraightRoad({0, 0, 0}, 20);
  Ref<RoadOffset> lanes = road->GetComponent<RoadOffset>();
  Ref<AIProgressTracker> tracker = NewNode({0, 0, 0}).Owner().AddComponent<AIProgressTracker>();
};

TEST_F(Tracker, TargetsAreNumberedAndStandUnderTheWorldRootWhichMustExist) {
  const Ref<GameObject> second = NewNode({0, 0, 0}).Owner().AddComponent<AIProgressTracker>()->Target();
  EXPECT_EQ(tracker->Target()->Name() + second->Name(), "Tracker0Tracker1");
  EXPECT_EQ(second->Node().Parent(), &GameRoot::Instance()->Node());

  GameRoot::SetInstance(nullptr);
  NewNode({0, 0, 0}).Owner().AddComponent<AIProgressTracker>();
  EXPECT_THAT(game.TakeUncaught(), testing::ElementsAre(testing::HasSubstr("GameRoot")));
}

TEST_F(Tracker, PlacesCarAndTargetOnTheLaneOfATurnedAndScaledRoad) {
  road->Node().SetPositionAndRotation({100, 1, 0}, Euler({0, 90, 0}));
  road->Node().SetLocalScale(Vector3(2));
  tracker->SetProgressDistance(5);
  tracker->SwitchLeft();
  tracker->RereshCar();
  // The road turns local z into world x and doubles lengths, so progress 5 lands at 100 + 2 * 5 =
  // 110. The left lane is 0.35 off the middle, which makes 0.7 here, and the target runs 0.3
  // ahead, which makes 0.6.
  EXPECT_THAT(tracker->Node().Position(), IsAt(Vector3(110, 1, 0.7f)));
  EXPECT_THAT(tracker->Node().Forward(), IsAt(kRight));
  game.RunFrames(1);
  EXPECT_THAT(tracker->Target()->Node().Position(), IsAt(Vector3(110.6f, 1, 0.7f)));

  lanes->IsOffset = true;
  // A single lane leaves only the middle, so the random choice is certain and z comes out as 0.
  lanes->Count = 1;
  tracker->SetRoad(road);
  tracker->SetRoad(GameObject::New("No spline"));
  game.RunFrames(1);
  EXPECT_THAT(tracker->Target()->Node().Position(), IsAt(Vector3(114, 1, 0))) << "random lanes look 2 ahead";
  EXPECT_THAT(tracker->Target()->Node().Forward(), IsAt(kRight));
}

TEST_F(Tracker, ProgressClosesHalfTheGapAndEndsTheCarsRunAtTheRoadsEnd) {
  struct Case {
    float progress, car, progress_after;
    bool active = true;
  };
  // A car 2 ahead of progress 4 pulls it to 5. Falling 4.9 behind changes nothing, while falling 6
  // behind pulls it back by 3. In the last case 19 and 24 meet at 21.5, which is 1.5 past the end
  // of 20; that switches the car off, so this case has to stay last.
  for (const Case& each : {Case{4, 6, 5}, Case{10, 5.1f, 10}, Case{10, 4, 7}, Case{19, 24, 1.5f, false}}) {
    tracker->SetProgressDistance(each.progress);
    tracker->Node().SetPosition({0, 0, each.car});
    game.RunFrames(1);
    EXPECT_NEAR(tracker->ProgressDistance(), each.progress_after, 1e-3);
    EXPECT_EQ(tracker->Owner().ActiveSelf(), each.active);
  }
}

TEST_F(Tracker, LanesChangeOneAtATimeAndRaiseTheFlagForASecond) {
  using T = AIProgressTracker;
  // Lanes run from 1 on the left to -1 on the right, and a switch past the edge is ignored.
  // SwitchIndex goes right from the middle, and from the right edge back to the middle.
  for (const auto& [change, lane] : {std::pair(&T::SwitchLeft, 1),
                                     {&T::SwitchLeft, 1},
                                     {&T::SwitchRight, 0},
                                     {&T::SwitchRight, -1},
                                     {&T::SwitchRight, -1},
                                     {&T::SwitchIndex, 0},
                                     {&T::SwitchIndex, -1},
                                     {&T::SwitchLeft, 0},
                                     {&T::SwitchLeft, 1}}) {
    (*tracker.*change)();
    EXPECT_EQ(tracker->RoadIndex(), lane);
    EXPECT_EQ(std::pair(tracker->CheckSwitchLeft(), tracker->CheckSwitchRight()), std::pair(lane != 1, lane != -1));
  }
  tracker->SetRoad(road);
  EXPECT_EQ(tracker->RoadIndex(), 1) << "a road without random lanes keeps the lane";

  Destroy(lanes);
  // Lets the flags raised by the switches above run out, so that the timing below belongs to the
  // one switch that follows.
  game.RunSeconds(2);
  tracker->SetRoad(road);
  tracker->SwitchRight();
  EXPECT_EQ(tracker->RoadIndex(), 0);
  EXPECT_FALSE(tracker->CheckSwitchLeft() || tracker->CheckSwitchRight());
  // 59 frames after the switch are just under a second and 61 just over, which pins the flag's
  // life at one second.
  game.RunFrames(59);
  EXPECT_TRUE(tracker->IsSwitch);
  game.RunFrames(2);
  EXPECT_FALSE(tracker->IsSwitch);
}

TEST_F(Tracker, RandomLanesAreThoseThatTheRoadHas) {
  lanes->IsOffset = true;
  for (const auto& [count, expected] : {std::pair(2, std::set{-1, 0}), {3, {-1, 0, 1}}, {4, {0}}}) {
    lanes->Count = count;
    std::set<int> drawn;
    // Fifty draws make it all but certain that each lane comes up: with three equally likely ones,
    // the chance of missing one is about 5 in a billion.
    for (int i = 0; i < 50; ++i) {
      tracker->SetRoad(road);
      drawn.insert(tracker->RoadIndex());
    }
    EXPECT_EQ(drawn, expected);
  }
}

class Maker : public testing::Test {
 protected:
  Ref<Transform> AddLiveCar(Vector3 position) {
    Transform& car = NewNode(position);
    maker->AddAI(car);
    return car;
  }

  Game game;
  Ref<AIMaker> maker = AIMaker::Instance();
};

TEST_F(Maker, DespawnsWhatIsFortyFromThePlayerOnceThereIsOne) {
  // The far car is exactly 40 away, with its height counted: 24 * 24 + 32 * 32 = 40 * 40.
  const Ref<Transform> near = AddLiveCar({0, 0, 39.9f}), far = AddLiveCar({0, 24, 32});
  maker->AddAI(*near);
  game.RunFrames(1);
  EXPECT_EQ(maker->AICount(), 2);

  NewNode({0, 0, 0}).Owner().SetTag("car");
  game.RunFrames(1);
  EXPECT_EQ(std::tuple(maker->AICount(), near->Owner().ActiveSelf(), far->Owner().ActiveSelf()),
            std::tuple(1, true, false));
  far->Owner().SetActive(true);
  // RemoveAI only takes the car off the list, so HideAllCar no longer reaches it and it stays
  // active.
  maker->RemoveAI(far);
  maker->HideAllCar();
  EXPECT_EQ(std::tuple(maker->AICount(), near->Owner().ActiveSelf(), far->Owner().ActiveSelf()),
            std::tuple(0, false, true));
}

// The two tests treat their limits differently: exactly 3 from a live car is still too close for
// IsGenCar, exactly 4 is enough for CheckGenCar. The latter also wants 20 from the player, who
// stands at 24, so 4 passes while 4.01 is only 19.99 away and fails.
TEST_F(Maker, SpawnTestsKeepTheirDistances) {
  AddLiveCar({0, 0, 0});
  EXPECT_FALSE(maker->IsGenCar({0, 3, 0}));
  EXPECT_TRUE(maker->IsGenCar({0, 3.01f, 0}));
  EXPECT_FALSE(maker->CheckGenCar({3.99f, 0, 0}));
  EXPECT_TRUE(maker->CheckGenCar({4, 0, 0}));
  NewNode({24, 0, 0}).Owner().SetTag("car");
  game.RunFrames(1);
  EXPECT_TRUE(maker->CheckGenCar({4, 0, 0}));
  EXPECT_FALSE(maker->CheckGenCar({4.01f, 0, 0}));
}

TEST_F(Maker, PoolsHandEachModelsCarsOutInOrderAndOutlastClear) {
  const Ref<Transform> first = AddLiveCar({0, 0, 0}), second = NewNode({0, 0, 0});
  // The repeated car and the null must leave no trace: the pool later yields first, second and
  // then nothing.
  for (const Ref<Transform>& car : {first, second, first, Ref<Transform>()}) maker->AddCacheAI(7, car);
  Transform& lot = NewNode({0, 0, 0});
  for (const Ref<Transform>& car : {first, second}) car->SetParent(lot);
  maker->Add(*first, /*IsParent=*/false);
  // As a parent, the lot stands for its children. The first car is already registered, so two are
  // counted, and one after the removal.
  maker->Add(lot, /*IsParent=*/true);
  maker->Remove(second);
  EXPECT_EQ(maker->Count(), 1);
  maker->Clear();
  EXPECT_EQ(maker->AICount() + maker->Count(), 0);
  EXPECT_FALSE(maker->GetCacheAI(8));
  EXPECT_EQ(maker->GetCacheAI(7), first);
  EXPECT_EQ(maker->GetCacheAI(7), second);
  EXPECT_FALSE(maker->GetCacheAI(7));
  EXPECT_FALSE(first->Owner().ActiveSelf());
}

TEST_F(Maker, ADestroyedCarLeavesTheLiveListAndThePools) {
  // At 30 the player is beyond the 20 that a spawn needs and within the 40 at which cars are
  // despawned, so only the destruction can take the live car off the list.
  NewNode({30, 0, 0}).Owner().SetTag("car");
  const Ref<Transform> live = AddLiveCar({0, 0, 0}), pooled = NewNode({0, 0, 0}), spare = NewNode({0, 0, 0});
  maker->AddCacheAI(1, pooled);
  maker->AddCacheAI(1, spare);
  Destroy(live->Owner());
  Destroy(pooled->Owner());
  game.RunFrames(1);
  EXPECT_TRUE(maker->IsGenCar({0, 0, 0}) && maker->CheckGenCar({0, 0, 0}));
  EXPECT_EQ(maker->GetCacheAI(1), spare);
  EXPECT_EQ(maker->AICount(), 0);
}

TEST_F(Maker, ViewTestsUseTheMainCameraWithoutDepthAndTheActiveMirrors) {
  const Bounds behind = Bounds::FromSize({0, 0, -10}, Vector3(1)), ahead = Bounds::FromSize({0, 0, 10}, Vector3(1));
  EXPECT_FALSE(maker->CheckViewPort(NewNode(ahead.center)) || maker->CheckViewPortInCarCamera(behind));

  NewNode({0, 0, 0}).Owner().AddComponent<Camera>()->Owner().SetTag("MainCamera");
  maker->RefreshCamera();
  EXPECT_TRUE(maker->CheckViewPort(NewNode(ahead.center)));
  // A point behind the camera projects to the middle of the picture and, as depth is not looked
  // at, counts as in view.
  EXPECT_TRUE(maker->CheckViewPort(NewNode(behind.center)));
  EXPECT_FALSE(maker->CheckViewPort(NewNode({50, 0, 10})));

  const Ref<CarParam> player = NewNode({0, 0, 0}).Owner().AddComponent<CarParam>();
  player->Owner().SetTag("car");
  player->RearViewTransform = NewNode({0, 0, 0});
  player->RearViewTransform->SetEulerAngles({0, 180, 0});
  player->RearViewTransform->Owner().AddComponent<Camera>();
  // The maker picks up the player's mirror cameras while a frame runs.
  game.RunFrames(1);
  EXPECT_EQ(maker->CarCameraCount, 1);
  EXPECT_TRUE(maker->CheckViewPortInCarCamera(behind));
  EXPECT_FALSE(maker->CheckViewPortInCarCamera(ahead));
  player->SetIsShowRealView(false);
  EXPECT_FALSE(maker->CheckViewPortInCarCamera(behind));
  Destroy(player->RearViewTransform->Owner());
  game.RunFrames(1);
  EXPECT_FALSE(maker->CheckViewPortInCarCamera(behind));
}

}  // namespace
}  // namespace ostrada
