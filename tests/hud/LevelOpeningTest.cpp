/*
 * Checks how a level opens, from loading to the moment its timer runs. Level 1 waits 3 s of game
 * time and then shows the tutorial, levels 2 to 9 play a cut-scene at half speed before the task,
 * and level 10 stands frozen behind the task until OK is pressed. The timer stays stopped until
 * OK, and in level 1 until the tutorial is over as well. Singletons, stored settings, the banner,
 * the fade and the music are set up in the same first frame, so tests that need a certain state
 * before it use Prepare.
 */
#include "frontend/MusicManager.h"
#include "frontend/SoundManager.h"
#include "mission/EnviornmentManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualButtonHandler.h"
#include "platform/minimap/MapController.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "tests/hud/HudFixture.h"

namespace {

class LevelOpeningTest : public HudTest {
 protected:
  // The mini-map is hidden by a factor of 0 and shown with 1.05; its object stays active either
  // way.
  float RangeFactor() const { return On<eng::MapController>("MiniMap")->rangeFactor; }
  float SpriteAlpha() const { return ui->minimapSprites.at(0)->color.a; }
  int Named(std::string_view name) const {
    int n = 0;
    // An object whose destruction has been requested can still be in the list, so it is left out;
    // otherwise a duplicate on its way out would count as a second copy.
    for (const auto& o : engine->Objects()) n += o->Name() == name && !o->IsDestroyRequested();
    return n;
  }
};

TEST_F(LevelOpeningTest, MissingSingletonsAreMadeFromTheTemplatesOnceAndSurviveTheNextLevel) {
  Start(2);
  for (const char* name : {"Music(Clone)", "Click(Clone)", "Environment(Clone)"}) EXPECT_EQ(Named(name), 1) << name;
  ASSERT_TRUE(MusicManager::instance);
  ASSERT_TRUE(SoundManager::instance);
  ASSERT_TRUE(EnviornmentManager::instance);
  EXPECT_EQ(ui->gameMusic.Get(), MusicManager::instance.Get());
  EXPECT_EQ(ui->buttonSound.Get(), SoundManager::instance.Get());

  // Load, unlike LoadNow in Prepare, takes effect as frames run, hence the frames before the
  // objects are counted again.
  engine->Scenes().Load(3);
  Frames(2);
  for (const char* name : {"Music(Clone)", "Click(Clone)", "Environment(Clone)"}) EXPECT_EQ(Named(name), 1) << name;
  EXPECT_EQ(engine->Scenes().CurrentIndex(), 3);
}

TEST_F(LevelOpeningTest, LevelNumberHealthAndDamagePerHitAreSetBeforeTheMissionControllerStarts) {
  for (int level : {1, 4, 10}) {
    Prepare(level);
    auto* body = On<eng::PlayerBody>("FPS Player");
    // Changed between loading and starting, so finding 80 in both controllers shows that they take
    // the health from the body.
    body->hitPoints = 80;
    Frames(1);
    EXPECT_EQ(ui->sceneIndex, level);
    EXPECT_EQ(ui->currentScene, level);
    // The level number has to be set before the mission controller starts, although both
    // components start in the same frame.
    EXPECT_EQ(gm->Sceneindex, level) << "the mission controller read the level number before it was set";
    EXPECT_FLOAT_EQ(gm->playerHealth, 80);
    EXPECT_FLOAT_EQ(ui->healthOfPlayer, 80);
    EXPECT_FLOAT_EQ(body->damagePerHit, ui->playerDamage);
    EXPECT_FLOAT_EQ(ui->gamePlayTime, gm->time);
  }
}

TEST_F(LevelOpeningTest, LevelCountersAreReadFromTheStore) {
  store.SetInt(state::keys::nextlevel, 4);
  store.SetInt(state::keys::NextLevelActive, 2);
  Start(5);
  // One stored entry feeds two fields: nextlevel fills levelCount and nextLevel, and
  // NextLevelActive fills the other two.
  EXPECT_EQ(ui->levelCount, 4);
  EXPECT_EQ(ui->nextLevel, 4);
  EXPECT_EQ(ui->allowNextLevel, 2);
  EXPECT_EQ(ui->allowNextLevelUpdate, 2);
}

TEST_F(LevelOpeningTest, TutorialOpensAfterThreeSecondsOfGameTimeWhileTheTimerStaysStopped) {
  store.SetInt(state::keys::ShootType, 2);
  Prepare(1);
  eng::Time::SetTimeScale(0.5);  // the wait is on the game clock: 3 s of game time take 6 s here
  Frames(1);
  // Level 1 puts the fire mode back to 1 even though 2 is a valid stored value.
  EXPECT_EQ(store.GetInt(state::keys::ShootType), 1);
  EXPECT_TRUE(Shown(ui->gameControlsPanel));
  EXPECT_FLOAT_EQ(RangeFactor(), 1.05f);
  EXPECT_FLOAT_EQ(SpriteAlpha(), 1);
  EXPECT_EQ(ui->miniMapInt, 2);
  EXPECT_FLOAT_EQ(ui->timer, 0);
  EXPECT_TRUE(ui->watchTime);

  ui->OKPressed();  // the timer cannot run while the tutorial does
  // OK sets the time scale to 1, so half speed has to be chosen again.
  eng::Time::SetTimeScale(0.5);
  // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s mark.
  RunGame(2.9);
  EXPECT_FALSE(Shown(ui->tutorialPanel));
  RunGame(0.2);
  EXPECT_TRUE(Shown(ui->tutorialPanel));
  EXPECT_TRUE(Shown(ui->tutorialNo[0]));
  EXPECT_TRUE(On<eng::Button>("Canvas/Tutorial Controls/Control 0")->interactable);
  EXPECT_FALSE(Shown(ui->tutorialNo[1]));
  EXPECT_TRUE(ui->watchTime);
  EXPECT_FLOAT_EQ(ui->timer, 0);
  EXPECT_FALSE(Shown(ui->levelFailPanel));
}

TEST_F(LevelOpeningTest, OnceTheTutorialIsOverOkStartsTheTimerAndTheNextFrameFailsTheLevel) {
  Start(1);
  // Ends the tutorial before its panel has opened.
  ui->NextTurorial(8);
  ui->OKPressed();
  // Level 1 has a timer of 0, so the first frame in which it may run finds it already used up.
  Frames(1);
  EXPECT_TRUE(ui->watchTime);
  RunGame(1.6);
  EXPECT_TRUE(Shown(ui->levelFailPanel));
  EXPECT_EQ(Lines("ads and banner on fail"), 1);
}

TEST_F(LevelOpeningTest, CutSceneLevelsPlayAtHalfSpeedWithControlsAndLevelObjectsHiddenForSixGameSeconds) {
  for (int level : {2, 5, 9}) {
    SCOPED_TRACE(level);
    Start(level);
    EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0.5);
    EXPECT_FALSE(Shown(ui->gameControlsPanel));
    EXPECT_FLOAT_EQ(RangeFactor(), 0);
    EXPECT_FLOAT_EQ(SpriteAlpha(), 0);
    for (const auto& o : {ui->cutScene, ui->cutSceneInfo, ui->cutSceneBorder, ui->skipButton}) EXPECT_TRUE(Shown(o));
    for (const auto& o : ui->levelObjs) EXPECT_FALSE(Shown(o));
    EXPECT_TRUE(ui->watchTime);
    EXPECT_FLOAT_EQ(ui->timer, 120);

    // 5.8 s and then 0.3 s more bracket the end at 6 s of game time, which at half speed is 12 s
    // of real time.
    RunGame(5.8);
    EXPECT_TRUE(Shown(ui->cutScene));
    EXPECT_FALSE(Shown(ui->taskPopUp));
    RunGame(0.3);
    for (const auto& o : {ui->cutScene, ui->cutSceneInfo, ui->cutSceneBorder, ui->skipButton}) EXPECT_FALSE(Shown(o));
    for (const auto& o : ui->levelObjs) EXPECT_TRUE(Shown(o));
    EXPECT_TRUE(Shown(ui->gameControlsPanel));
    EXPECT_TRUE(Shown(ui->taskPopUp));
    EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
    // The timer waits for OK and keeps the scene's text until then.
    EXPECT_FLOAT_EQ(ui->timer, 120);
    EXPECT_EQ(ui->timerText->text, "Time");
  }
}

TEST_F(LevelOpeningTest, SkippingTheCutSceneShowsTheTaskAtOnceAndTheCutSceneEndDoesNotShowItAgain) {
  Start(4);
  ui->SkipCutScene();
  EXPECT_TRUE(Shown(ui->taskPopUp));
  EXPECT_TRUE(ui->skipBool);
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  EXPECT_FALSE(Shown(ui->cutScene));
  EXPECT_FALSE(Shown(ui->skipButton));
  EXPECT_TRUE(Shown(ui->gameControlsPanel));

  ui->OKPressed();
  EXPECT_FALSE(Shown(ui->taskPopUp));
  // Goes past the 6 s at which the cut-scene would have ended by itself. A sequence still running
  // after the skip would bring the task back here.
  RunGame(6.5);
  EXPECT_FALSE(Shown(ui->taskPopUp));
  EXPECT_LT(ui->timer, 120);  // running since OK
}

TEST_F(LevelOpeningTest, LevelTenIsFrozenBehindTheTaskUntilOk) {
  Start(10);
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0);
  EXPECT_TRUE(Shown(ui->taskPopUp));
  EXPECT_FALSE(Shown(ui->gameControlsPanel));
  EXPECT_FALSE(Shown(ui->cutScene));
  EXPECT_FLOAT_EQ(RangeFactor(), 0);
  EXPECT_FALSE(ui->watchTime);

  const double gameTime = engine->time().gameTime;
  const float timer = ui->timer;  // the first frame ran on the clock it started with
  // Five real seconds pass at time scale 0, so neither the game clock nor the timer may move.
  RunFor(5);
  EXPECT_DOUBLE_EQ(engine->time().gameTime, gameTime);
  EXPECT_FLOAT_EQ(ui->timer, timer);
  EXPECT_TRUE(Shown(ui->taskPopUp));

  ui->OKPressed();
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  EXPECT_FALSE(Shown(ui->taskPopUp));
  EXPECT_TRUE(Shown(ui->gameControlsPanel));
  EXPECT_FLOAT_EQ(RangeFactor(), 1.05f);
  RunGame(1);
  // 120 - 1 = 119, shown as 01 : 59. The tolerance covers the little the timer ran in the first
  // frame.
  EXPECT_NEAR(ui->timer, 119, 0.05);
  EXPECT_EQ(ui->timerText->text, " 01 : 59");
}

TEST_F(LevelOpeningTest, EveryLevelHidesTheBannersAndOpensTheFadeAfterOneRealSecond) {
  for (int level : {1, 6, 10}) {
    SCOPED_TRACE(level);
    eng::Log::ClearCapture();
    Start(level);
    EXPECT_EQ(Lines("banner hide"), 1);
    auto* fade = On<eng::OpenCloseAnimation>("Canvas/Fade Panel");
    // 0.9 s and then 0.2 s more bracket the one real second after which the fade opens.
    RunFor(0.9);
    EXPECT_TRUE(fade->IsOpen());
    RunFor(0.2);
    EXPECT_FALSE(fade->IsOpen()) << "the fade runs on the real clock, even in frozen level 10";
  }
}

TEST_F(LevelOpeningTest, AStoredFireModeOtherThanOneOrTwoIsRepairedAndShowsTheFireButton) {
  struct Case {
    int stored, level, after;
    bool fireButton;
  };
  // 0 and 7 are no fire modes and become 1. A stored 2 is kept in level 5, where it hides the fire
  // button, but level 1 replaces it with 1, so the button shows there.
  for (const Case c : {Case{0, 2, 1, true}, Case{7, 10, 1, true}, Case{1, 5, 1, true}, Case{2, 5, 2, false},
                       Case{2, 1, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", level " << c.level);
    store.SetInt(state::keys::ShootType, c.stored);
    Start(c.level);
    EXPECT_EQ(store.GetInt(state::keys::ShootType), c.after);
    EXPECT_EQ(Shown(ui->fireButton), c.fireButton);
  }
}

TEST_F(LevelOpeningTest, TheRunButtonIsReleasedAndTheMusicPausedWhenTheLevelStarts) {
  Start(2);
  ASSERT_TRUE(MusicManager::instance);
  MusicManager::instance->PlayMusic();
  // The pointer is used again after the next level has loaded, which works because the music
  // object outlives its level.
  eng::AudioSource* music = MusicManager::instance->gameMusic.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());

  Prepare(3);
  auto* run = On<eng::VirtualButtonHandler>("Canvas/Game Controls/Run Button");
  // Pressed before the first frame, so a release seen afterwards comes from the start of the
  // level.
  run->SetDownState();
  Frames(1);
  EXPECT_FALSE(run->IsPressed());
  EXPECT_TRUE(music->IsPaused());
}

}  // namespace
