/*
 * Checks how a level ends, by completion or by failure, and what each leaves in the store.
 * Completion opens the next level in the store at once, but its panel, the reward and the counter
 * for the rate-us prompt come only after 4.5 s of game time, and a failure reported in between
 * calls them off. Whichever ending is reported first does not always win: the fail panel is the
 * one shown in both orders tested here. The waits run on the game clock, while the coin count-up
 * runs on the real clock because the panel has frozen the game.
 */
#include <optional>
#include <string>
#include <vector>

#include "frontend/MusicManager.h"
#include "mission/LevelContainer.h"
#include "platform/audio/AudioSource.h"
#include "platform/minimap/MapController.h"
#include "platform/shooter/PainFadeOverlay.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "tests/hud/HudFixture.h"

namespace {

class LevelEndTest : public HudTest {
 protected:
  // Starts a level and plays it: cut-scene skipped or task pop-up closed, timer running at scale 1.
  void Play(int level) {
    Start(level);
    // Level 1 opens with the tutorial and level 10 with the task alone, so neither has a cut-scene
    // to skip.
    if (level >= 2 && level <= 9) ui->SkipCutScene();
    ui->OKPressed();
  }
};

TEST_F(LevelEndTest, CompletionOpensTheNextLevelAtOnceOnlyFromTheHighestOpenLevel) {
  struct Case {
    int level;
    std::optional<int> stored;
    int expected;
  };
  // A completion stores the level played plus one if the stored number is not already higher.
  // Stored 2 and level 5 gives 6, not 3, because the level played decides. Level 10 has nothing to
  // open: 10 stays 10, and a missing entry stays missing and reads as 0.
  for (const Case c : {Case{3, 3, 4}, Case{3, 6, 6}, Case{1, std::nullopt, 2}, Case{9, 9, 10}, Case{10, 10, 10},
                       Case{10, std::nullopt, 0}, Case{5, 2, 6}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", stored " << c.stored.value_or(-1));
    store.DeleteAll();
    if (c.stored) store.SetInt(state::keys::LevelsUnlocked, *c.stored);
    Play(c.level);
    ui->LevelComplete();
    EXPECT_EQ(store.GetInt(state::keys::LevelsUnlocked), c.expected);
  }
}

TEST_F(LevelEndTest, CompletionWritesTheChosenLevelToTheLog) {
  Play(7);
  LevelContainer::Instance->currentLevel = 7;
  // Cleared after the level has opened, so that only lines written by the completion are counted.
  eng::Log::ClearCapture();
  ui->LevelComplete();
  EXPECT_EQ(Lines("7", eng::LogLevel::Info), 1);
}

TEST_F(LevelEndTest, PanelFreezesTheGameFourAndAHalfGameSecondsAfterCompletion) {
  Play(4);
  // Stopped by hand, so that music playing at the end can only have been started by the panel.
  MusicManager::instance->StopMusic();
  ui->LevelComplete();
  eng::Time::SetTimeScale(0.5);  // the wait is on the game clock
  // RunGame counts game time, so at half speed these 4.4 s take 8.8 s of real time. The next 0.15
  // s carry the clock past the 4.5 s mark.
  RunGame(4.4);
  EXPECT_FALSE(Shown(ui->levelCompletePanel));
  EXPECT_TRUE(Shown(ui->gameControlsPanel));
  RunGame(0.15);
  EXPECT_TRUE(Shown(ui->levelCompletePanel));
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0);
  EXPECT_FALSE(Shown(ui->gameControlsPanel));
  EXPECT_FLOAT_EQ(On<eng::MapController>("MiniMap")->rangeFactor, 0);
  EXPECT_EQ(ui->miniMapInt, 1);
  EXPECT_TRUE(MusicManager::instance->gameMusic->IsPlaying());
  EXPECT_EQ(Lines("ads and banner on success"), 1);
  EXPECT_TRUE(ui->nextLevelBtn->interactable);
}

TEST_F(LevelEndTest, RewardIsPaidOnceAsThePanelShowsAndCountsUpTwentyStepsOfFiftyOnTheRealClock) {
  store.SetInt(state::keys::EarnedCoins, 300);
  Play(2);
  ui->LevelComplete();
  RunGame(4.5);
  ASSERT_TRUE(Shown(ui->levelCompletePanel));
  const double shownAt = engine->time().realTime;
  EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 1300) << "paid as the panel comes up";

  // The label already shows the first step, 350, when the panel appears, so the expected list
  // starts at 300 + 50 and not at 300. Twenty steps of 50 make the 1000 coins that were paid.
  std::vector<std::string> labels{ui->levelRewardText->text};
  // The time scale is 0 here, so the loop has to be bounded by real time; game time no longer
  // moves.
  while (engine->time().realTime < shownAt + 6) {
    Frames(1);
    // Only changes are recorded. Frames that repeat a label drop out, while a skipped step or a
    // count past 1300 would make the lists differ.
    if (labels.back() != ui->levelRewardText->text) labels.push_back(ui->levelRewardText->text);
    EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 1300) << "paid once";
  }
  std::vector<std::string> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back(std::to_string(300 + 50 * i));
  EXPECT_EQ(labels, expected);
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0);
}

TEST_F(LevelEndTest, CoinsGrantedDuringTheCountUpAreKept) {
  store.SetInt(state::keys::EarnedCoins, 100);
  Play(6);
  ui->LevelComplete();
  RunGame(4.5);
  RunFor(1);
  store.SetInt(state::keys::EarnedCoins, store.GetInt(state::keys::EarnedCoins) + 250);  // a rewarded video
  RunFor(2);
  // 100 + 1000 for the level + 250 for the video. If the count-up wrote its running total to the
  // store, the 250 would be lost.
  EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 1350);
}

TEST_F(LevelEndTest, LevelTenHasNoNextLevelButton) {
  Play(10);
  ui->LevelComplete();
  RunGame(4.5);
  ASSERT_TRUE(Shown(ui->levelCompletePanel));
  // In level 4 the same button is usable after a completion.
  EXPECT_FALSE(ui->nextLevelBtn->interactable);
}

// A level won for the first time (it opens the next one) sets the gate "scenecheck", which raises the
// counter; only the completion that brings it to 3 allows the rate-us prompt.
TEST_F(LevelEndTest, TheNextLevelCounterRisesOnFirstWinsAndOnlyReachingThreeAllowsTheRatePrompt) {
  struct Case {
    const char* what;
    int levelsUnlocked, scenecheck, counter;
    int counterAfter, gameRated, newLevel;
  };
  // With 4 levels open, winning level 4 opens the fifth and sets the gate, so the counter goes
  // from 2 to 3 and GameRated becomes 1. With 6 open the win is a replay: the gate stays 0 and the
  // counter keeps its value, even at 3. In the last row the gate was already 1, so a replay still
  // raises the counter from 1 to 2. NewLevel is 1 in exactly the rows where the counter rises.
  const Case cases[] = {
      {"first win, third one", 4, 0, 2, 3, 1, 1},
      {"first win on a fresh store", 0, 0, 0, 1, 0, 1},
      {"replay", 6, 0, 2, 2, 0, 0},
      {"replay at 3 after rating", 6, 0, 3, 3, 0, 0},
      {"replay with the gate left open by a first win whose panel never came", 6, 1, 1, 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.DeleteAll();
    // Zero stands for a store without the entry, not for a stored 0.
    if (c.levelsUnlocked) store.SetInt(state::keys::LevelsUnlocked, c.levelsUnlocked);
    store.SetInt(state::keys::scenecheck, c.scenecheck);
    store.SetInt(state::keys::NextLevelActive, c.counter);
    Play(4);
    ui->LevelComplete();
    RunGame(4.5);
    EXPECT_EQ(store.GetInt(state::keys::NextLevelActive), c.counterAfter);
    EXPECT_EQ(ui->allowNextLevel, c.counterAfter);
    EXPECT_EQ(store.GetInt(state::keys::GameRated), c.gameRated);
    EXPECT_EQ(store.GetInt(state::keys::scenecheck), 0);
    EXPECT_EQ(store.GetInt(state::keys::NewLevel), c.newLevel);
  }
}

TEST_F(LevelEndTest, RateUsFollowsCompletionOnlyForItsRangesWithTheGameRatedFlag) {
  struct Case {
    int range, gameRated;
    bool prompt;
  };
  // Multiples of 3 from 3 to 15 bring the prompt, but 18 and 0 do not, and a range of 3 without
  // the flag does not either.
  for (const Case c : {Case{3, 1, true}, Case{6, 1, true}, Case{9, 1, true}, Case{12, 1, true}, Case{15, 1, true},
                       Case{4, 1, false}, Case{18, 1, false}, Case{0, 1, false}, Case{3, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << ", GameRated " << c.gameRated);
    store.DeleteAll();
    store.SetInt(state::keys::GameRated, c.gameRated);
    // Must be stored before the level starts, since the mission controller takes its range from
    // this entry.
    store.SetInt(state::keys::NextLevelActive, c.range);
    Play(2);
    ASSERT_EQ(gm->range, c.range);
    eng::SceneObject* rateUs = engine->CreateObject("Rate Us Panel");
    // Starts hidden, so finding it active later means the prompt was opened.
    rateUs->SetActive(false);
    gm->rateUsPanel = eng::ObjectRef(rateUs);
    gm->LevelCompleted();
    RunFor(6);
    EXPECT_EQ(rateUs->ActiveSelf(), c.prompt);
    EXPECT_EQ(Lines("LevelComplete", eng::LogLevel::Info), 1);
    eng::Log::ClearCapture();
  }
}

TEST_F(LevelEndTest, AFailReportSoonAfterCompletionShowsOnlyTheFailPanelAndPaysNothing) {
  store.SetInt(state::keys::EarnedCoins, 500);
  store.SetInt(state::keys::LevelsUnlocked, 4);
  Play(4);
  ui->LevelComplete();
  // One second is well inside the 4.5 s wait, so the completion panel is still to come when the
  // failure is reported.
  RunGame(1);
  ui->LevelFail();
  RunFor(20);
  EXPECT_TRUE(Shown(ui->levelFailPanel));
  EXPECT_FALSE(Shown(ui->levelCompletePanel));
  EXPECT_EQ(store.GetInt(state::keys::EarnedCoins), 500);
  EXPECT_EQ(store.GetInt(state::keys::LevelsUnlocked), 5) << "the next level stays opened";
  EXPECT_EQ(Lines("ads and banner on fail"), 1);
  EXPECT_EQ(Lines("ads and banner on success"), 0);
  EXPECT_FLOAT_EQ(On<eng::MapController>("MiniMap")->rangeFactor, 1.05f) << "the mini-map stays beside the fail panel";
}

TEST_F(LevelEndTest, ACompletionSoonAfterAFailReportIsNotShownButStillOpensTheNextLevel) {
  store.SetInt(state::keys::LevelsUnlocked, 8);
  Play(8);
  ui->LevelFail();
  RunGame(1);
  ui->LevelComplete();
  RunFor(20);
  EXPECT_TRUE(Shown(ui->levelFailPanel));
  EXPECT_FALSE(Shown(ui->levelCompletePanel));
  EXPECT_EQ(store.GetInt(state::keys::LevelsUnlocked), 9);
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0);
}

TEST_F(LevelEndTest, HealthAtSixOrBelowFailsTheLevel) {
  struct Case {
    float left;
    bool fails;
  };
  for (const Case c : {Case{6, true}, Case{6.5f, false}, Case{5, true}, Case{50, false}}) {
    SCOPED_TRACE(c.left);
    eng::Log::ClearCapture();
    Play(4);
    auto* body = On<eng::PlayerBody>("FPS Player");
    // One hit takes playerDamage, so this start value leaves exactly c.left points. The limit is
    // inclusive: 6 fails and 6.5 does not.
    body->hitPoints = c.left + ui->playerDamage;
    ASSERT_TRUE(body->ApplyDamage(40));  // every hit costs playerDamage, whatever the attacker dealt
    EXPECT_FLOAT_EQ(ui->healthOfPlayer, c.left);
    EXPECT_FLOAT_EQ(ui->playerHealth->FillAmount(), c.left / 100);
    // A failing hit shows 0 in the text although 5 or 6 points are left, while the bar keeps the
    // true share.
    EXPECT_EQ(ui->playerHealthText->text == "Health: 0", c.fails);
    RunGame(1.6);
    EXPECT_EQ(Shown(ui->levelFailPanel), c.fails);
    EXPECT_EQ(Lines("ads and banner on fail"), c.fails ? 1 : 0);
  }
}

TEST_F(LevelEndTest, TheMissionTimerRunningOutFailsTheLevelOnceAndClearsTheSnipersMessage) {
  // Level 3 is the sniper's level. Only there does the end of the timer take the message away; in
  // level 4 it must stay.
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    eng::Log::ClearCapture();
    Play(level);
    ui->emptyPopUp->SetActive(true);
    ui->timer = 0.5f;
    RunGame(0.6);
    EXPECT_TRUE(ui->watchTime);
    EXPECT_EQ(Shown(ui->emptyPopUp), level != 3);
    RunGame(2);
    EXPECT_TRUE(Shown(ui->levelFailPanel));
    // Runs on after the panel is up, to show that an expired timer does not report the failure
    // again.
    RunFor(5);
    EXPECT_EQ(Lines("ads and banner on fail"), 1);
  }
}

TEST_F(LevelEndTest, SpottedBySniperShowsTheMessageAndPainFadeOnceThoughReportedEveryFrame) {
  // Prepare, not Start: the sniper fields and the overlay template have to be in place before the
  // components start.
  Prepare(3);
  gm->sniperBool = true;
  gm->sniperTimer = 1;  // runs out after half a second of play
  On<eng::PlayerBody>("FPS Player")->painFadeOverlay.asset = engine->LoadTemplate("PainFade");
  Frames(1);
  ui->SkipCutScene();
  ui->OKPressed();
  RunGame(1.2);
  EXPECT_TRUE(Shown(ui->emptyPopUp));
  EXPECT_EQ(ui->emptyPopUpText->text, "You were spotted by the sniper.");
  RunFor(10);
  int copies = 0;
  // Counts by name over the whole scene, so a copy made on a later frame would show up as well.
  for (const auto& o : engine->Objects()) copies += o->Name() == "Pain Fade(Clone)";
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(Shown(ui->levelFailPanel));
  EXPECT_FALSE(Shown(ui->emptyPopUp));
  EXPECT_EQ(Lines("ads and banner on fail"), 1);
}

}  // namespace
