/*
 * Tests how the load controller shows and hides objects as a detector moves over them. Posts on
 * the x axis log each call they get, and the helpers return the log and empty it, so an
 * expectation covers only what happened since the last one. Objects that leave the detector wait
 * in a queue before they are hidden; the tests vary its two limits and whether the work is spread
 * over frames. A pass needs the detector's centre to have moved, so the ranges are chosen for
 * their centres too.
 */
#include <gmock/gmock.h>

#include "streaming/loading/scene_object_load_controller.h"
#include "support/game.h"
#include "support/scattered_boxes.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

/// Posts at whole numbers along the x axis, which tell what is done to them: "+3" is shown, "-3" is hidden.
class LoadController : public testing::Test {
 protected:
  class Post : public BoxObject {
   public:
    Post(LoadController& test, int x) : BoxObject({{x, 0, 0}, Vector3(0.25f)}), test_(test), x_(x) {}

    bool OnShow(Transform*) override {
      test_.events.push_back(fmt::format("+{}", x_));
      // In the asynchronous mode, true makes this show use up its frame, so the next task waits.
      return test_.showing_takes_a_frame;
    }
    void OnHide() override { test_.events.push_back(fmt::format("-{}", x_)); }

   private:
    LoadController& test_;
    int x_;
  };

  void AddPosts(int first, int last) {
    // A post may be shown as soon as it is added; that event stays in the log until something
    // takes it.
    for (int x = first; x <= last; ++x) controller->AddSceneBlockObject(std::make_shared<Post>(*this, x));
  }

  /// Runs a pass with a detector that meets those posts.
  std::vector<std::string> Cover(float first, float last) {
    *detector = BoxDetector({(first + last) / 2, 0, 0}, {last - first, 2, 2});
    // The detector is changed behind the same pointer. Its centre is the middle of the range, and
    // a range like (1, 1) has no width but still meets the post there.
    controller->RefreshDetector(detector);
    return std::exchange(events, {});
  }

  std::vector<std::string> RunFrames(int count) {
    game.RunFrames(count);
    return std::exchange(events, {});
  }

  static constexpr Vector3 kCenter{0}, kSize{256};

  Game game;
  Ref<SceneObjectLoadController> controller = GameObject::New("root")->AddComponent<SceneObjectLoadController>();
  std::shared_ptr<SceneTransformDetector> detector = std::make_shared<SceneTransformDetector>();
  std::vector<std::string> events;
  bool showing_takes_a_frame = false;
};

TEST_F(LoadController, ShowsEachObjectOnceAndOnlyWhenTheDetectorHasMoved) {
  AddPosts(1, 1);  // before `Init`: lost
  controller->Init(kCenter, kSize, false, TreeType::LinearOcTree);
  controller->Init(kCenter, Vector3(0), true, TreeType::QuadTree);
  AddPosts(0, 0);  // in eight cells
  // The centres of these passes are 0, 0.5, 0.5 and 1, so the first and the third have not moved
  // and do nothing.
  EXPECT_THAT(Cover(-2, 2), IsEmpty()) << "at the origin";
  EXPECT_THAT(Cover(-2, 3), ElementsAre("+0"));
  AddPosts(3, 4);
  EXPECT_THAT(std::exchange(events, {}), ElementsAre("+3")) << "added within the detector";
  EXPECT_THAT(Cover(-3, 4), IsEmpty()) << "wider, but in the same place";
  EXPECT_THAT(Cover(-2, 4), ElementsAre("+4"));
}

TEST_F(LoadController, HidesTheTenMostOftenMetOnceTwentyFiveWait) {
  controller->Init(kCenter, kSize, false, TreeType::LinearQuadTree);
  AddPosts(1, 25);
  EXPECT_THAT(Cover(1, 25), SizeIs(25));
  EXPECT_THAT(Cover(16, 25), IsEmpty());
  EXPECT_THAT(Cover(25, 25), IsEmpty()) << "24 wait";
  // 16 to 24 have been met twice and 25 three times, 1 to 15 only once. When 25 leaves, the queue
  // reaches 25 and the ten most often met go, leaving 15.
  EXPECT_THAT(Cover(50, 50),
              UnorderedElementsAre("-16", "-17", "-18", "-19", "-20", "-21", "-22", "-23", "-24", "-25"));
  EXPECT_THAT(Cover(15, 16), ElementsAre("+16")) << "15 was never hidden";
}

TEST_F(LoadController, AnObjectThatCameBackIsDroppedFromTheQueueUnhidden) {
  controller->Init(kCenter, kSize, false, 3, 1, TreeType::QuadTree);
  AddPosts(1, 3);
  Cover(1, 2);
  Cover(0.9f, 2);
  Cover(1, 1);  // 1 has been met most often, then 2
  EXPECT_THAT(Cover(3, 3), ElementsAre("+3"));
  // 3 joins 2 and 1 in the queue and fills it to its limit of three. 1 comes first but is in view
  // again, so it is only dropped; 2 is hidden, and the minimum of one is left.
  EXPECT_THAT(Cover(1, 1), ElementsAre("-2"));
}

TEST_F(LoadController, WithoutAMinimumHidesAtOnce) {
  controller->Init(kCenter, kSize, false, 25, -1, TreeType::OcTree);
  AddPosts(1, 2);
  Cover(1, 1);
  EXPECT_THAT(Cover(2, 2), ElementsAre("+2", "-1"));
}

TEST_F(LoadController, AsynchronouslyTakesAFrameForEachHideAndLetsOppositeTasksCancel) {
  controller->Init(kCenter, kSize, true, 0, 0, TreeType::LinearQuadTree);
  AddPosts(1, 6);
  EXPECT_THAT(Cover(1, 3), ElementsAre("+3", "+2", "+1"));
  // Hiding takes a frame each, so 2 and 3 still wait.
  EXPECT_THAT(Cover(9, 9), ElementsAre("-1"));
  EXPECT_THAT(Cover(3, 5), IsEmpty());  // cancels the hide of 3
  EXPECT_THAT(Cover(3, 4), IsEmpty());  // cancels the show of 5
  EXPECT_THAT(RunFrames(1), ElementsAre("-2"));
  EXPECT_THAT(RunFrames(1), ElementsAre("+4"));
  EXPECT_THAT(RunFrames(5), IsEmpty());
}

TEST_F(LoadController, TakesUpItsTasksAgainAfterBeingDeactivated) {
  showing_takes_a_frame = true;
  controller->Init(kCenter, kSize, true, TreeType::LinearQuadTree);
  AddPosts(1, 3);
  EXPECT_THAT(Cover(1, 3), ElementsAre("+3"));
  controller->Owner().SetActive(false);
  controller->Owner().SetActive(true);
  // The detector has not moved, so the "+2" comes from the tasks left over from before.
  EXPECT_THAT(Cover(1, 3), ElementsAre("+2"));
  EXPECT_THAT(RunFrames(1), ElementsAre("+1"));
}

}  // namespace
}  // namespace ostrada
