/*
 * Tests two rewarded-advert providers, QNAdGoogle and QNAdCsj, through the scripts that request
 * adverts and the desktop services that answer them. A test sets how the service will load and
 * show, makes a request, steps the service threads and frames until things are quiet, and compares
 * the noted reward states. The service objects are shared with the provider under test, so their
 * settings must be in place before the request that should meet them.
 */
#include "adverts/rewarded/qn_ad_csj.h"
#include "adverts/rewarded/qn_ad_google.h"
#include "desktop/services/desktop_mediation.h"
#include "desktop/services/desktop_mobile_ads.h"
#include "support/service_test.h"

namespace ostrada {
namespace {

using testing::ElementsAre;

// The provider is a Lua expression that becomes the global `ad`. Its callback notes the name of
// each reward state, so a paid video reads as "Complete Closed".
class RewardedTest : public ServiceTest {
 protected:
  explicit RewardedTest(std::string_view provider) {
    Lua(fmt::format("ad = {}", provider));
    Lua(R"(local names = {"Complete", "Closed", "Clicked", "Fail"}
           ad:SetShowRewardCallBack(function(state) note(names[state]) end))");
  }

  /// Lets the services say all that is due, then runs a frame.
  void Step(int steps = 1) {
    for (int step = 0; step < steps; ++step) {
      // The threads are drained before the frame runs, because a result produced on a service
      // thread is delivered to scripts in a frame. In the other order each result would arrive one
      // step later.
      mobile_ads.thread.WaitUntilIdle();
      mediation.thread.WaitUntilIdle();
      RunFrames(1);
    }
  }
  // Several steps are needed because one answer can start more work, such as a retry or the next
  // load.
  void Settle() { Step(10); }

  std::string Request(std::string_view placement) {
    Lua(fmt::format("ad:LoadRewardAd(EAdCodeId.{})", placement));
    Settle();
    return TakeNotes();
  }

  DesktopMobileAds& mobile_ads = Singleton<DesktopMobileAds>();
  DesktopMediation& mediation = Singleton<DesktopMediation>();
};

class MobileAdsTest : public RewardedTest {
 protected:
  MobileAdsTest() : RewardedTest("QNAdMgr.Instance:GetAd()") {
    mobile_ads.on_load = [this](const std::string& slot) { loads.push_back(slot); };
  }

  void Initialise() {
    Lua("ad:InitSDK(0)");
    Settle();
    // Forgets the slots loaded at start-up, so that a test sees just the loads it causes itself.
    loads.clear();
  }

  std::vector<std::string> loads;
};

TEST_F(MobileAdsTest, ThreePlacementsAreLoadedAheadOneAfterAnother) {
  Lua("assert(ad == QNAdGoogle.Instance and not ad:GetInitResult() and not ad:AutoAd())");
  // A request before InitSDK gets no result and leaves the provider ended rather than playing.
  EXPECT_EQ(Request("E_ACI_Sign"), "");
  Lua("assert(ad:IsEnd() and not ad:IsPlaying()) ad:InitSDK(0)");
  Step();
  // One step shows a single load, since the next slot is requested after the previous one has
  // answered.
  EXPECT_THAT(loads, ElementsAre("android-sign"));
  Settle();
  EXPECT_THAT(loads, ElementsAre("android-sign", "android-money", "android-drive"));
  Lua("assert(ad:GetInitResult() and ad:getAdCodeId(11) == 'fallback' and ad:getAdCodeId(-1) == 'fallback')");
}

TEST_F(MobileAdsTest, AResultFromTheServicesThreadArrivesInTheNextFrame) {
  Initialise();
  Lua("ad:LoadRewardAd(EAdCodeId.E_ACI_Money)");
  // The service has finished here, but the notes stay empty until a frame runs on the main thread.
  mobile_ads.thread.WaitUntilIdle();
  Lua("assert(ad:IsPlaying() and not ad:IsEnd())");
  EXPECT_EQ(TakeNotes(), "");
  RunFrames(1);
  EXPECT_EQ(TakeNotes(), "Complete Closed");
  Lua("assert(ad:IsEnd() and not ad:IsPlaying())");
  EXPECT_THAT(loads, ElementsAre("android-money")) << "loaded again for its next use";
}

TEST_F(MobileAdsTest, EachOutcomeOfARequestHasItsResults) {
  using enum DesktopMobileAds::Showing;
  // `failed_loads` is how many of the next loads fail, and empty `results` mean that the request
  // gets no callback.
  struct Case {
    const char* placement;
    int failed_loads;
    DesktopMobileAds::Showing showing;
    const char* results;
  };
  const Case cases[] = {
      {"E_ACI_Coin", 0, Paid, "Complete Closed"},
      {"E_ACI_Refit", 0, Unpaid, "Closed"},
      {"E_ACI_ShopBuy", 0, FailsToOpen, ""},
      {"E_ACI_Overtime", 2, FailsToOpen, "Complete Closed"},  // the reward without a video
      {"E_ACI_Other", 1, Unpaid, "Closed"},
      {"E_ACI_Other", 1, Unpaid, "Complete Closed"},  // its retry is used up
  };
  Initialise();
  for (const auto& [placement, failed_loads, showing, results] : cases) {
    // Drops adverts loaded ahead by earlier rows. Otherwise a request could show one of them and
    // never meet the failures set below.
    mobile_ads.ExpireAdverts();
    mobile_ads.loads_to_fail = failed_loads;
    mobile_ads.showing = showing;
    EXPECT_EQ(Request(placement), results) << placement;
    // A request without results has not ended either: after the video that fails to open, IsEnd
    // stays false, yet the next row's request still works.
    EXPECT_EQ(QNAdGoogle::Instance()->IsEnd(), *results != '\0') << placement;
  }
}

TEST_F(MobileAdsTest, ALoadThatNobodyAskedForGrantsNothingAndShowsNothing) {
  // Two failures use up a load and its retry. For a requested advert that grants the reward, but
  // here no request is waiting, so nothing may be noted.
  mobile_ads.loads_to_fail = 2;
  Initialise();
  EXPECT_EQ(TakeNotes(), "");

  mobile_ads.loads_to_fail = 2;
  EXPECT_EQ(Request("E_ACI_Sign"), "Complete Closed");
  Lua("ad:loadAllRewardedCache()");
  Settle();
  EXPECT_EQ(TakeNotes(), "") << "the request that gave up is over";

  // The advert cached by the loads above serves this request, and the two failures hit the reload
  // that follows it. The counter at zero proves that the reload and its retry did run, without
  // granting a second reward.
  mobile_ads.loads_to_fail = 2;
  EXPECT_EQ(Request("E_ACI_Sign"), "Complete Closed") << "once, although the reload after it gives up";
  EXPECT_EQ(mobile_ads.loads_to_fail, 0);
}

TEST_F(MobileAdsTest, ARequestJoinsALoadInFlightAndOutlastsNewSlots) {
  Initialise();
  // With the thread held, the first load cannot finish before the second request arrives. Both
  // requests share one load of "android-coin", and the "android-sign" load comes from
  // initAdConfig.
  mobile_ads.thread.Hold();
  Lua("ad:LoadRewardAd(2) ad:LoadRewardAd(2) ad:initAdConfig()");
  EXPECT_THAT(loads, ElementsAre("android-coin", "android-sign"));
  mobile_ads.thread.Release();
  Settle();
  EXPECT_EQ(TakeNotes(), "Complete Closed");
}

TEST_F(MobileAdsTest, TheAutomaticBudgetHasSixtyEightPlaysWhichScriptsCanSilence) {
  Initialise();
  Lua("ad.m_bAutoing = true QNAdMgr.Instance:AutoAd() assert(not ad:IsEnd())");
  Settle();
  // The loop starts at 2 because the call through QNAdMgr has spent the first play: 1 + 67 = 68,
  // and the next call is refused.
  Lua("assert(ad:IsEnd()) for i = 2, 68 do assert(ad:AutoAd()) end assert(not ad:AutoAd())");
  Settle();
  EXPECT_EQ(TakeNotes(), "");
}

class MediationTest : public RewardedTest {
 protected:
  MediationTest() : RewardedTest("QNAdCsj.Instance") {
    Lua("ad:InitSDK(0)");
    Settle();
  }
};

TEST_F(MediationTest, EachOutcomeOfARequestHasItsResultsOnEitherThread) {
  using enum DesktopMediation::Showing;
  struct Case {
    int failed_loads;
    DesktopMediation::Showing showing;
    const char* results;
  };
  const Case cases[] = {{0, Watched, "Complete Closed"},
                        {0, WatchedTwice, "Complete Closed"},
                        {0, Skipped, "Closed"},
                        {0, VideoError, "Closed"},
                        {1, Watched, "Fail"}};
  for (const int main_thread_id : {0, 1}) {
    Lua(fmt::format("QNAdCsj.MainThreadId = {}", main_thread_id));
    for (const bool own_thread : {false, true}) {
      for (const auto& [failed_loads, showing, results] : cases) {
        mediation.uses_own_thread = own_thread;
        mediation.loads_to_fail = failed_loads;
        mediation.showing = showing;
        EXPECT_EQ(Request("E_ACI_Coin"), results) << main_thread_id << own_thread;
        // Whatever the outcome, the provider must let go of the advert and dispose of it, or the
        // next request would start with a leftover.
        Lua("assert(not ad.m_bPlaying and ad.rewardAd == nil)");
        EXPECT_EQ(mediation.UndisposedAdverts(), 0);
      }
    }
  }
  // The counter is kept per provider: requests to QNAdCsj leave the one of QNAdGoogle at zero.
  Lua("assert(QNAdCsj.MNextPlayAgainCount == 2 and QNAdGoogle.MNextPlayAgainCount == 0)");
}

TEST_F(MediationTest, AnEventWaitsAFrameUntilScriptsNameTheMainThread) {
  // With id 0 the failure is noted in the second frame, with id 1 in the first. RunFrames(frames -
  // 1) stops just before the expected frame, which for id 1 means running none.
  for (const auto& [main_thread_id, frames] : {std::pair(0, 2), std::pair(1, 1)}) {
    mediation.loads_to_fail = 1;
    Lua(fmt::format("QNAdCsj.MainThreadId = {} ad:LoadRewardAd(0)", main_thread_id));
    RunFrames(frames - 1);
    EXPECT_EQ(TakeNotes(), "");
    RunFrames(1);
    EXPECT_EQ(TakeNotes(), "Fail");
  }
}

TEST_F(MediationTest, OfTwoRequestsInARowOnlyTheSecondIsShown) {
  Lua("QNAdCsj.MainThreadId = 1 ad:LoadRewardAd(0) ad:LoadRewardAd(1)");
  RunFrames(1);
  Lua("assert(ad.m_bPlaying and ad.rewardAd and not ad:IsPlaying())");
  // One advert is left although two were requested, so the first has already been disposed of.
  EXPECT_EQ(mediation.UndisposedAdverts(), 1);
  Settle();
  EXPECT_EQ(TakeNotes(), "Complete Closed");
}

TEST_F(MediationTest, TheLateErrorOfAnEarlierRequestDropsNothingAndADroppedAdvertIsDisposed) {
  for (const int main_thread_id : {0, 1}) {
    for (const int delay : {1, 2}) {
      mediation.loads_to_fail = 1;
      // The first request's error is delayed so that it can arrive while the second is under way.
      // It must not be noted as "Fail" or take the second advert away.
      mediation.error_delay_frames = delay;
      Lua(fmt::format("QNAdCsj.MainThreadId = {} ad:LoadRewardAd(0)", main_thread_id));
      RunFrames(1);
      EXPECT_EQ(Request("E_ACI_Coin"), "Complete Closed") << main_thread_id << delay;
      EXPECT_EQ(mediation.UndisposedAdverts(), 0) << main_thread_id << delay;
    }
  }

  Lua("QNAdCsj.MainThreadId = 0 ad:LoadRewardAd(0)");
  RunFrames(1);
  // Closes by hand while an advert is held. The provider has to dispose of it here too and report
  // "Closed" just once.
  Lua("assert(ad.rewardAd) ad:OnCloseRewardAdCallBack(RewardState.Closed)");
  Settle();
  EXPECT_EQ(TakeNotes(), "Closed");
  EXPECT_EQ(mediation.UndisposedAdverts(), 0);
}

TEST_F(MediationTest, ARefusedStartIsReportedAndTheLastPlacementUsesTheFallback) {
  Lua("assert(ad:GetInitResult() and ad:getAdCodeId(9) == 'android-buy-car' and ad:getAdCodeId(10) == 'fallback')");
  mediation.fails_to_start = true;
  Lua("ad:InitSDK(0)");
  // The notes cover the refused start and the request after it, so together they give a single
  // "Fail".
  EXPECT_EQ(Request("E_ACI_Sign"), "Fail");
  EXPECT_FALSE(QNAdCsj::Instance()->GetInitResult());
}

TEST(MediationAccount, TheIdentifiersAreSettings) {
  for (const auto& [platform, started] :
       {std::pair{RuntimePlatform::Android, false}, {RuntimePlatform::IPhone, true}}) {
    // The blank Android appId overrides the identifier for that platform alone, so the iPhone run
    // still starts. The slot names are read from the settings even when the start is refused.
    Game game({.platform = platform, .settings = R"({"mediation": {"appId": {"android": ""},
                                             "slots": {"android": {"E_ACI_Coin": "own-coin"},
                                                       "iphone": {"E_ACI_Coin": "own-iphone-coin"}}}})"});
    game.Lua("ad = QNAdCsj.Instance ad:InitSDK(0)");
    game.RunFrames(2);
    EXPECT_EQ(game.Lua<bool>("return ad:GetInitResult()"), started) << "an account without an identifier is refused";
    EXPECT_EQ(game.Lua<std::string>("return ad:getAdCodeId(EAdCodeId.E_ACI_Coin)"),
              platform == RuntimePlatform::Android ? "own-coin" : "own-iphone-coin");
  }
}

}  // namespace
}  // namespace ostrada
