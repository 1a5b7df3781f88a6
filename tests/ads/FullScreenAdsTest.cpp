/*
 * Runs interstitials and rewarded videos from request to close on both simulated networks. The
 * tests follow the fallback from the main network to the second one, the app-open gate
 * `_bShowOpenAppNow` that closes for an ad and reopens three game seconds after it, and the
 * payment of rewards. Time moves only through RunFor and Frames, so the waits are chosen to land
 * just before or just after a known moment. Rewards are reported by the network first and paid by
 * a later check on the main thread.
 */
#include <thread>

#include "ads/AdsMaster.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsFixture.h"

using Format = eng::adnet::MainNetwork::Format;

TEST_F(AdsTest, InterstitialAtALevelEndWithNothingLoadedComesFromTheSecondNetwork) {
  // "inter-a" already has no fill in the fixture's configuration, so switching off "inter-b"
  // leaves the main network without an interstitial.
  config.main.units["inter-b"].fill = false;
  Start();
  RunFor(1.5);  // the main network's walk has run out; the second network has shown its first one
  RunFor(6);
  const size_t before = Requests(Format::Interstitial).size();
  eng::Log::ClearCapture();

  eng::Time::SetTimeScale(0);  // the level-complete panel is up
  AdsMaster::ShowInterstitia();
  EXPECT_EQ(Requests(Format::Interstitial).size(), before + 1) << "the main network starts a load";
  EXPECT_EQ(eng::Log::Count("Brimlo Plugin:: FallbackAdsHandler:: Loading Ad: Interstitial_Android"), 1);
  // The second network needs about a second to load before it shows, hence 1.1.
  RunFor(1.1);
  ASSERT_EQ(FallbackAdsHandler::Instance->Network()->Showing(), std::optional<std::string>("Interstitial_Android"));
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  // Its ad lasts about five seconds. The scale was 0 before the ad and is 1 after it, so the
  // earlier value is not restored.
  RunFor(5);
  EXPECT_FALSE(FallbackAdsHandler::Instance->Network()->Showing());
  EXPECT_EQ(eng::Time::TimeScale(), 1) << "the second network hands the time back at 1, even on an end panel";
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  // The gate's three seconds count from the close, and they can run because the scale is 1 again.
  RunFor(3.1);
  EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
}

TEST_F(AdsTest, TheSecondNetworkShowsAnInterstitialOnceItHasInitialised) {
  Load();
  RunFor(1.0);
  EXPECT_EQ(Lines("Brimlo Plugin:: FallbackAdsHandler:: Second network initialization complete."), 1);
  // Loading starts once initialisation is complete, so the ad is up about one second after that
  // line.
  RunFor(1.05);
  EXPECT_EQ(FallbackAdsHandler::Instance->Network()->Showing(), std::optional<std::string>("Interstitial_Android"));
  EXPECT_EQ(FallbackAdsHandler::Instance->GameId(), "game-android");
}

TEST_F(AdsTest, MainInterstitialShowsReloadsAndOpensTheGateThreeGameSecondsAfterItCloses) {
  config.second.placements.clear();  // keep the second network out of the way
  Start();
  RunFor(1.1);
  ASSERT_TRUE(Manager().isInterstitialAdAvailable());
  // The gate is opened by hand so that the check after the show proves the show closed it.
  AppOpenAdManager::_bShowOpenAppNow = true;
  const size_t before = Requests(Format::Interstitial).size();
  eng::Time::SetTimeScale(0);
  AdsMaster::ShowInterstitia();
  Frames(1);
  ASSERT_TRUE(Network().Showing());
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  // The ad runs for five seconds of real time, although game time stands still.
  RunFor(5.05);
  EXPECT_FALSE(Network().Showing());
  EXPECT_EQ(Requests(Format::Interstitial).size(), before + 1) << "closing reloads";
  RunFor(10);
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow) << "the gate waits for game time";
  eng::Time::SetTimeScale(1);
  // Ten real seconds at scale 0 added nothing to the delay. Game time now runs to 2.9, still short
  // of 3, and then to 3.1.
  RunFor(2.9);
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  RunFor(0.2);
  EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
}

class RewardedTest : public AdsTest {
 protected:
  // Where and when a reward callback ran, so that a test can compare the frame with the network's
  // report and the thread with its own.
  struct Payment {
    long frame;
    std::thread::id thread;
  };
  // The callback refers to this fixture, so it must not be called after the fixture is gone.
  std::function<void()> Recorder() {
    return [this] { payments.push_back({eng::Time::FrameCount(), std::this_thread::get_id()}); };
  }
  // Frame of the first reward report in the capture, or -1 when there is none. Later reports in
  // the same capture are not seen.
  long ReportFrame() const {
    for (const eng::LogLine& line : eng::Log::Captured())
      if (line.text == Plugin("Rewarded ad: the user earned the reward")) return line.frame;
    return -1;
  }
  std::vector<Payment> payments;
};

TEST_F(RewardedTest, RewardIsPaidOnceOnTheMainThreadAFrameOrMoreAfterTheReport) {
  Start();
  ASSERT_TRUE(Manager().isRewardedAdAvailable());
  BrimloAdsManager::ShowRewardedAd(Recorder());
  EXPECT_FALSE(AppOpenAdManager::_bShowOpenAppNow);
  // The video lasts ten seconds: nothing is paid at 9.9, and one payment is there at 10.1.
  RunFor(9.9);
  EXPECT_TRUE(payments.empty());
  RunFor(0.2);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].thread, std::this_thread::get_id());
  // Without this check a missing report would give -1, and the comparison below would pass for any
  // frame from 0 on.
  ASSERT_GE(ReportFrame(), 0);
  EXPECT_GE(payments[0].frame, ReportFrame() + 1);
  EXPECT_EQ(Lines(Plugin("Giving Reward")), 1);
  // Counted after the payment, when the reload has already been requested, so five more seconds
  // must add neither a request nor a payment.
  const size_t loads = Requests(Format::Rewarded).size();
  RunFor(5);
  EXPECT_EQ(payments.size(), 1u);
  EXPECT_EQ(Requests(Format::Rewarded).size(), loads) << "the reload after the reward is under way";
  EXPECT_TRUE(Manager().isRewardedAdAvailable());
}

TEST_F(RewardedTest, ReportedOnTheNetworksOwnThreadTheRewardIsStillPaidOnTheMainThread) {
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::WorkerThread);
  Start();
  // Callbacks arrive from a worker here, so simulated time alone does not say when the load is
  // done. Each round lets the worker finish and then gives the main thread a frame to pick the
  // result up; the cap of 200 ends a load that never succeeds.
  for (int i = 0; i < 200 && !Manager().isRewardedAdAvailable(); ++i) {
    Network().WaitIdle();
    Frames(1);
  }
  ASSERT_TRUE(Manager().isRewardedAdAvailable());
  BrimloAdsManager::ShowRewardedAd(Recorder());
  RunFor(10.1);
  // Same order as above: the worker hands the report over first, then a frame on the main thread
  // pays it.
  Network().WaitIdle();
  Frames(1);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].thread, std::this_thread::get_id());
  EXPECT_GE(payments[0].frame, ReportFrame() + 1);
}

TEST_F(RewardedTest, ClosedEarlyOrSkippedPaysNothing) {
  struct Case {
    const char* name;
    // How the network says the video ended. In the "player skips" case it would say Completed, so
    // only the skip can be what prevents the payment.
    eng::adnet::AdNetConfig::Completion completion;
    bool skipByPlayer;
  };
  const Case cases[] = {
      {"player skips", eng::adnet::AdNetConfig::Completion::Completed, true},
      {"network reports skipped", eng::adnet::AdNetConfig::Completion::Skipped, false},
      {"network cannot tell", eng::adnet::AdNetConfig::Completion::Unknown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config.main.units["rewarded-a"].completion = c.completion;
    Start();
    BrimloAdsManager::ShowRewardedAd(Recorder());
    RunFor(2);
    if (c.skipByPlayer) Overlay().SkipAd();
    // Two plus twelve seconds exceed the ten-second video, so the cases without a skip reach their
    // natural end.
    RunFor(12);
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(Lines(Plugin("Rewarded ad closed")), 1);
    EXPECT_FALSE(Network().Showing());
    // `payments` belongs to the derived fixture and SetUp() does not empty it.
    payments.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(RewardedTest, NotAvailableShowsNothingAndStartsALoad) {
  config.main.units["rewarded-a"].loadLatency = 30;
  Start();
  BrimloAdsManager::ShowRewardedAd(Recorder());
  EXPECT_EQ(Lines(Tagged("RewardedAd Called")), 1);
  EXPECT_FALSE(Network().Showing());
  // The same request made on the manager directly, which is the path that logs the "not available"
  // line.
  Manager().ShowRewardedAd(Recorder());
  EXPECT_EQ(Lines("rewarded ad not available, show UI accordingly"), 1);
  // The load takes 30 seconds. It succeeds within these 40, yet neither of the two earlier
  // requests is served late.
  RunFor(40);
  EXPECT_TRUE(payments.empty());
  EXPECT_TRUE(Manager().isRewardedAdAvailable());
}

TEST_F(RewardedTest, AFailedLoadReportsNotAvailableAndClosesTheGateForThreeSeconds) {
  config.main.units["rewarded-a"].fill = false;
  config.main.units["rewarded-a"].error = "No fill.";
  config.second.placements.clear();  // its ad would stop game time
  Start();
  EXPECT_EQ(Lines(Plugin("rewarded ad failed")), 1);
  EXPECT_EQ(Lines("rewarded ad not available, show UI accordingly"), 1);
  // Set by hand so that the later true can only come from the timer begun by the failed load.
  AppOpenAdManager::_bShowOpenAppNow = false;
  RunFor(3.1);
  EXPECT_TRUE(AppOpenAdManager::_bShowOpenAppNow);
}

TEST_F(RewardedTest, ANewRequestDoesNotCancelARewardEarnedButNotYetPaid) {
  Start();
  BrimloAdsManager::ShowRewardedAd(Recorder());
  // Run up to the frame in which the network reports the reward, and ask again before the check.
  for (int i = 0; i < 2000 && ReportFrame() < 0; ++i) Frames(1);
  ASSERT_GE(ReportFrame(), 0);
  BrimloAdsManager::ShowRewardedAd(Recorder());
  RunFor(0.1);
  EXPECT_EQ(payments.size(), 1u);
}

TEST_F(RewardedTest, FacadeTestPathReportsToItsStatusLine) {
  Start();
  Facade().ShowRewardedAd();
  EXPECT_EQ(Lines("id utha b paya kia? : Rewarded_Android"), 1);
  EXPECT_EQ(Lines("Rewarded is ready : False"), 1);
  RunFor(10.2);
  EXPECT_EQ(Lines("RewardedAdSuccessCalled"), 1);
  EXPECT_EQ(engine->Find("Status")->GetComponent<eng::Text>()->text, "Implement your reward here OR call from here");
}

TEST_F(RewardedTest, SecondNetworkRewardedVideoCallsTheFacadeOnlyWhenCompleted) {
  struct Case {
    const char* name;
    bool skip;
    // Used as a line count too: 1 when the callback must have come, 0 when it must not.
    int rewarded;
  };
  for (const Case& c : {Case{"watched", false, 1}, Case{"skipped", true, 0}}) {
    SCOPED_TRACE(c.name);
    Start();
    RunFor(6.5);  // the start-up interstitial of the second network is over
    // This call both loads and shows: the video comes up about a second later with no further
    // request.
    FallbackAdsHandler::Instance->LoadRewardedAd();
    RunFor(1.1);
    ASSERT_EQ(FallbackAdsHandler::Instance->Network()->Showing(), std::optional<std::string>("Rewarded_Android"));
    if (c.skip) Overlay().SkipAd();
    RunFor(11);
    EXPECT_EQ(Lines("Brimlo Plugin:: FallbackAdsHandler:: rewared Player"), c.rewarded);
    EXPECT_EQ(Lines("RewardedAdSuccessCalled"), c.rewarded);
    EXPECT_EQ(eng::Time::TimeScale(), 1);
    TearDown();
    SetUp();
  }
}
