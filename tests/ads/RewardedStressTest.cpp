#include <atomic>
#include <random>
#include <thread>

#include "tests/ads/AdsFixture.h"

// Many rewarded cycles against the main network on its own worker thread, with random latencies,
// failed loads, skipped videos and banner traffic in between: every video watched to the end pays
// exactly once, on the main thread; none skipped pays. Run it under the asan preset (or a
// ThreadSanitizer build) to check the hand-over for races.
TEST_F(AdsTest, ManyRewardedCyclesOnTheWorkerThreadPayEachWatchedVideoExactlyOnce) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> latency(0.01, 1.5);
  std::uniform_real_distribution<double> length(0.2, 2.0);
  std::uniform_real_distribution<double> chance(0, 1);

  // Six rewarded ids, some never filling; the scene's list is replaced before the manager starts.
  std::vector<std::string> ids;
  for (int i = 0; i < 6; ++i) {
    const std::string id = "stress-rewarded-" + std::to_string(i);
    Ad ad = Unit(latency(random), length(random));
    // The first never fills, so every walk meets a failure; the last always does, so every walk ends in an ad.
    ad.fill = i == 5 || (i > 0 && chance(random) < 0.6);
    ad.error = "No fill.";
    config.main.units[id] = ad;
    ids.push_back(id);
  }
  config.main.units["banner-a"].loadLatency = 0.05;
  config.second.placements.clear();
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::WorkerThread);
  AdPlatform::SetConfig(config);
  ASSERT_TRUE(engine->Scenes().LoadNow(kAds));
  Manager().rewardedID = ids;
  Frames(1);

  const std::thread::id mainThread = std::this_thread::get_id();
  int paid = 0;
  int offThread = 0;
  int watched = 0;
  constexpr int kCycles = 300;
  int cycle = 0;
  for (int guard = 0; cycle < kCycles && guard < 2000000; ++guard) {
    // Frames of uneven length, and banner requests that keep the worker busy meanwhile.
    engine->Frame(1.0 / 60 + chance(random) * 0.03);
    if (chance(random) < 0.05) Manager().ShowBannerAd({320, 50}, BannerAnchor::Bottom);
    if (chance(random) < 0.05) Manager().HideBannerAd();
    if (Network().Showing() || !Manager().isRewardedAdAvailable()) continue;

    // A video is loaded: show it, and either watch it to the end or skip it halfway.
    const bool skip = chance(random) < 0.3;
    BrimloAdsManager::ShowRewardedAd([&] {
      ++paid;
      offThread += std::this_thread::get_id() != mainThread;
    });
    for (int i = 0; i < 10000 && !Network().Showing(); ++i) engine->Frame(1.0 / 60);
    ASSERT_TRUE(Network().Showing()) << "cycle " << cycle;
    if (skip) {
      engine->Frame(0.1);
      engine->FindComponent<AdTestOverlay>()->SkipAd();
    } else {
      ++watched;
    }
    for (int i = 0; i < 10000 && Network().Showing(); ++i) engine->Frame(1.0 / 60);
    Network().WaitIdle();  // the report has been handed over; the next checks pay it
    Frames(2);
    EXPECT_EQ(paid, watched) << "cycle " << cycle << (skip ? " (skipped)" : " (watched)");
    ++cycle;
  }
  EXPECT_EQ(cycle, kCycles);
  EXPECT_EQ(paid, watched);
  EXPECT_EQ(offThread, 0);
  EXPECT_GT(watched, kCycles / 2);
  EXPECT_GT(eng::Log::Count("Rewarded ad failed to load: No fill."), 0) << "the walk met failures";
}
