/*
 * Drives a rewarded video from the press to the payout. A test loads a scene through Start, then
 * either calls CallReward and lets the simulated video run to its end, or sets RewardName and
 * calls RewardedVideoComplete to go straight to the payout. The reward name and the level number
 * are static, so SetUp clears them before each test. Results are read from the progress store, the
 * scene's labels and the log; labels count up in steps, so a test that checks their final text
 * must first run the engine on.
 */
#include <limits>
#include <memory>
#include <string>

#include "ads/AdPlatform.h"
#include "app/sim/TempDirectory.h"
#include "ads/MainAdNetworkManager.h"
#include "economy/CoinsUpdateManager.h"
#include "economy/DailyRewared.h"
#include "economy/RewardedAdsManager.h"
#include "platform/engine/Application.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/engine/EngineFixture.h"

// The rewarded-video dispatcher on a small menu scene (coin labels, level tiles, daily gift and weapon
// shop, their controllers switched off) and a bare level scene, with a simulated main network whose
// rewarded video loads in 1 s and plays for 10 s.
class RewardedAdsTest : public EngineTest {
 protected:
  static constexpr int kMenu = 0, kLevel = 1;

  void SetUp() override {
    EngineTest::SetUp();
    // The base fixture has just built an engine on its own content. It has to go before the
    // application state is reset and a second engine is built on this test's scenes.
    engine.reset();
    eng::Application::Reset();
    engine = std::make_unique<eng::Engine>(
        eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/economy/RewardedAdsContent"});
    eng::ProgressStore::SetCurrent(&store);
    AdPlatform::Reset();
    AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
    eng::adnet::AdNetConfig config;
    config.main.initLatency = 0.5;
    eng::adnet::AdNetConfig::Ad rewarded;
    rewarded.loadLatency = 1.0;
    rewarded.adLength = 10;
    config.main.units["rewarded-a"] = rewarded;
    AdPlatform::SetConfig(config);
    RewardedAdsManager::RewardName.clear();
    RewardedAdsManager::LevelNo = 0;
  }
  void TearDown() override {
    // The engine goes first, while the store is still current, so whatever its components do on
    // their way out still finds a store.
    EngineTest::TearDown();
    eng::ProgressStore::SetCurrent(nullptr);
    AdPlatform::Reset();
  }

  RewardedAdsManager& Start(int scene = kMenu) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a reference. The frame after the load lets the components start before a test uses
    // them.
    EXPECT_TRUE(engine->Scenes().LoadNow(scene));
    Frames(1);
    return *engine->Find("Rewards")->GetComponent<RewardedAdsManager>();
  }
  std::string Label(const char* path) const { return engine->Find(path)->GetComponent<eng::Text>()->text; }
  // Plain Find does not see inactive objects, and a hidden object is exactly what many tests ask
  // about.
  bool Shown(const char* path) const { return engine->FindIncludingInactive(path)->ActiveSelf(); }
  int Coins() const { return store.GetInt("EarnedCoins"); }

  eng::ProgressStore store;
};

TEST_F(RewardedAdsTest, AWatchedVideoPaysTheRewardNamedLastOnceOnTheFrameAfterTheReport) {
  store.SetInt("EarnedCoins", 120);
  RewardedAdsManager& rewards = Start();
  // Initialising takes 0.5 s and loading 1.0 s, so the video is ready at about 1.5 s.
  RunFor(1.6);  // initialised, rewarded video loaded
  // Two names that pay differently: the daily double (130 in this scene), then the menu's 500.
  rewards.CallReward("DailyRewardCoins");
  int yahan = 0;
  for (const eng::LogLine& line : eng::Log::Captured())
    yahan += line.text == "yahan" && line.level == eng::LogLevel::Error;
  EXPECT_EQ(yahan, 1);
  rewards.CallReward("MainMenuCoins");  // a second press while the first video plays
  // The video lasts 10 s: at 9.9 s nothing may be paid yet, and the 0.2 s that follow take it past
  // the end.
  RunFor(9.9);
  EXPECT_EQ(Coins(), 120);
  RunFor(0.2);
  EXPECT_EQ(Coins(), 620) << "paid once, by the name asked for last";
  EXPECT_EQ(RewardedAdsManager::RewardName, "MainMenuCoins");
  EXPECT_EQ(eng::Log::Count("COINS: "), 0) << "the daily double was not paid";
  EXPECT_TRUE(Shown("Daily/Double"));
  // Long enough for another load (1 s) and another full video (10 s), so a second press that had
  // been queued would show up here as a second payment.
  RunFor(12);
  EXPECT_EQ(Coins(), 620);
}

TEST_F(RewardedAdsTest, NoVideoLoadedPaysNothing) {
  RewardedAdsManager& rewards = Start();
  rewards.CallReward("MainMenuCoins");
  // A press kept until the video was ready would pay at about 0.5 + 1 + 10 = 11.5 s, which this
  // wait covers.
  RunFor(12);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(RewardedAdsTest, MenuCoinsCountTheLabelsUpOverTwoRealSecondsEvenWhileFrozen) {
  store.SetInt("EarnedCoins", 120);
  RewardedAdsManager& rewards = Start();
  eng::Time::SetTimeScale(0);
  RewardedAdsManager::RewardName = "MainMenuCoins";
  rewards.RewardedVideoComplete();
  EXPECT_EQ(Coins(), 620) << "the balance is added at once";
  // The 500 coins are counted in 20 steps of 25, one every 0.1 s, and the first step is taken at
  // once: 120 + 25 = 145.
  EXPECT_EQ(Label("Coins/Top"), "145");
  EXPECT_EQ(Label("Coins/Shop"), "145");
  RunFor(0.1);
  EXPECT_EQ(Label("Coins/Top"), "170");
  // The 20th step falls at about 1.9 s, so by 1.95 s the label has reached 120 + 20 * 25 = 620;
  // the further second shows that it stops there.
  RunFor(1.85);
  EXPECT_EQ(Label("Coins/Top"), "620");
  RunFor(1);
  EXPECT_EQ(Label("Coins/Top"), "620");
}

// Video coins are saved to the store file as they are paid, not a second later or at the next save,
// and a sum past the largest balance stops there instead of wrapping round.
TEST_F(RewardedAdsTest, VideoCoinsReachTheStoreFileAtOnceAndNeverWrapRound) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    int before;
    int after;
  };
  // The first case is a plain sum, 120 + 500. The other two would pass the largest int by 400 and
  // by 125, so both must end exactly on it.
  const Case cases[] = {
      {"MainMenuCoins", 120, 620}, {"LevelCompleteCoins", kMax - 100, kMax}, {"DailyRewardCoins", kMax - 5, kMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps one balance from leaking into the next. It is deleted at the
    // end of the loop body, so the store has to leave the file before that.
    sim::TempDirectory dir("sniper-video-coins-");
    const std::string path = dir.Path() + "/progress.db";
    ASSERT_TRUE(store.Open(path));
    store.SetInt("EarnedCoins", c.before);
    store.Save();
    RewardedAdsManager& rewards = Start();
    RewardedAdsManager::RewardName = c.name;
    rewards.RewardedVideoComplete();
    {
      // A second store reads the file while the first is still open, so it sees what was written
      // and not what the first holds in memory. No frame has run since the payout.
      eng::ProgressStore onDisk;
      ASSERT_TRUE(onDisk.Open(path));
      EXPECT_EQ(onDisk.GetInt("EarnedCoins"), c.after);
    }
    RunFor(2.5);
    EXPECT_EQ(Coins(), c.after);
    // Read as long long because a label counted past the int range would make stoi throw instead
    // of failing the comparison.
    EXPECT_GT(std::stoll(Label("Coins/Top")), static_cast<long long>(c.before) - 1) << "the label never wraps round";
    store.OpenInMemory();
  }
}

TEST_F(RewardedAdsTest, DailyDoublePaysTheGiftAgainAndCountsUpInWholeSteps) {
  store.SetInt("EarnedCoins", 1000);
  RewardedAdsManager& rewards = Start();
  RewardedAdsManager::RewardName = "DailyRewardCoins";
  rewards.RewardedVideoComplete();
  EXPECT_EQ(eng::Log::Count("COINS: 130"), 1);
  EXPECT_EQ(Coins(), 1130);
  // 130 coins over 20 steps is 6.5, cut to 6, so the first step shows 1006 and the last 1000 + 120
  // = 1120, while the stored balance is the full 1130.
  EXPECT_EQ(Label("Coins/Top"), "1006");
  RunFor(2.5);
  EXPECT_EQ(Label("Coins/Top"), "1120") << "20 steps of 6 stop 10 short of the balance";
  EXPECT_FALSE(Shown("Daily/Double"));
}

TEST_F(RewardedAdsTest, LevelVideoOpensTheChosenTileForOnePlay) {
  RewardedAdsManager& rewards = Start();
  rewards.SelectUnlockedLevelToPlayOnce(4);
  RewardedAdsManager::RewardName = "LevelPlayedReward";
  rewards.RewardedVideoComplete();
  EXPECT_EQ(store.GetInt("WatchVideoOnLevel4"), 1);
  eng::SceneObject* tile = engine->Find("Tiles/Level 4");
  EXPECT_TRUE(tile->GetComponent<eng::Button>()->interactable);
  // The fallback of -1 tells a value that was set to 0 from one that was not set.
  EXPECT_EQ(tile->GetComponent<eng::Image>()->GetInt("_EffectAmount", -1), 0);
  EXPECT_FALSE(Shown("Tiles/Level 4/Lock"));
  EXPECT_FALSE(Shown("Tiles/Level 4/Badge"));
  EXPECT_FALSE(engine->Find("Tiles/Level 5")->GetComponent<eng::Button>()->interactable);
}

TEST_F(RewardedAdsTest, WeaponVideoLendsTheWeaponOnShow) {
  RewardedAdsManager& rewards = Start();
  RewardedAdsManager::RewardName = "WeaponsReward";
  rewards.RewardedVideoComplete();
  // The weapon is marked as held and as a trial; the trial mark is what lets the shop take it back
  // later.
  EXPECT_EQ(store.GetInt("Weapon3"), 1);
  EXPECT_EQ(store.GetInt("TrialWeapon3"), 1);
  EXPECT_FALSE(Shown("Shop/Buy"));
  EXPECT_FALSE(Shown("Shop/Price"));
  EXPECT_TRUE(Shown("Shop/Next"));
  EXPECT_FALSE(Shown("Shop/Video"));
}

TEST_F(RewardedAdsTest, NamesWithoutTheirTargetPayNothing) {
  struct Case {
    const char* name;
    int scene;
    int level;
  };
  // One name is unknown, three need objects that the bare level scene lacks, and levels 0 and 11
  // have no tile even in the menu.
  const Case cases[] = {
      {"SomethingElse", kMenu, 0},   {"DailyRewardCoins", kLevel, 0}, {"LevelPlayedReward", kLevel, 4},
      {"WeaponsReward", kLevel, 0},  {"LevelPlayedReward", kMenu, 0}, {"LevelPlayedReward", kMenu, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in scene " + std::to_string(c.scene));
    store.DeleteAll();
    RewardedAdsManager& rewards = Start(c.scene);
    rewards.SelectUnlockedLevelToPlayOnce(c.level);
    RewardedAdsManager::RewardName = c.name;
    rewards.RewardedVideoComplete();
    RunFor(2.5);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(store.HasKey("Weapon3"));
    // HasKey catches a key written with 0 as well, which GetInt could not tell from a missing one.
    // The range includes both refused level numbers.
    for (int n = 0; n <= 11; ++n) EXPECT_FALSE(store.HasKey("WatchVideoOnLevel" + std::to_string(n)));
  }
}

TEST_F(RewardedAdsTest, LevelCoinsInALevelScenePayWithoutALabelToCountOn) {
  store.SetInt("EarnedCoins", 40);
  RewardedAdsManager& rewards = Start(kLevel);
  RewardedAdsManager::RewardName = "LevelCompleteCoins";
  rewards.RewardedVideoComplete();
  RunFor(2.5);
  EXPECT_EQ(Coins(), 540);
}

TEST_F(RewardedAdsTest, ADailyDayOutsideTheCalendarPaysNothingAndSaysWhy) {
  RewardedAdsManager& rewards = Start();
  // Day 0 lies before the first gift. The payout must stop before the balance changes and leave
  // the double button on show, as nothing was given.
  engine->Find("Daily")->GetComponent<DailyRewared>()->rewaredNo = 0;
  RewardedAdsManager::RewardName = "DailyRewardCoins";
  rewards.RewardedVideoComplete();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(eng::Log::Count("daily gift day 0 has no entry in Coins"), 1);
  EXPECT_TRUE(Shown("Daily/Double"));
}
