/*
 * Checks the panels and buttons around the game: pause, settings, fire mode, leaving or replaying
 * a level, the mini-map switch and the head-shot banner. Opening a panel sets the time scale to 0
 * and closing it sets it to 1, whatever it was before. The ways out of a level differ: MainMenu
 * restores full speed first, while NextLevel and Replay leave the scale as it is. Log lines are
 * part of what is checked, so the capture is cleared where earlier steps would have written the
 * same text.
 */
#include "frontend/MusicManager.h"
#include "mission/LevelContainer.h"
#include "platform/audio/AudioSource.h"
#include "platform/minimap/MapController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "tests/hud/HudFixture.h"

namespace {

class PanelsTest : public HudTest {
 protected:
  void Play(int level) {
    Start(level);
    // Only levels 2 to 9 open with a cut-scene; OK then closes the task and puts the time scale at
    // 1.
    if (level >= 2 && level <= 9) ui->SkipCutScene();
    ui->OKPressed();
  }
  float RangeFactor() const { return On<eng::MapController>("MiniMap")->rangeFactor; }
  // Needs a started level, because the music manager is made during the first frame if there is
  // none.
  eng::AudioSource& Music() const { return *MusicManager::instance->gameMusic.Get(); }
};

TEST_F(PanelsTest, PauseFreezesBehindThePanelWithMusicAndResumeGoesBackToPlay) {
  Play(5);
  // Starting the level also logs "banner hide"; cleared here, the one line counted at the end
  // belongs to Resume.
  eng::Log::ClearCapture();
  ui->Pause();
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0);
  EXPECT_TRUE(Shown(ui->pausePanel));
  EXPECT_FALSE(Shown(ui->gameControlsPanel));
  EXPECT_FLOAT_EQ(RangeFactor(), 0);
  EXPECT_FLOAT_EQ(ui->minimapSprites[1]->color.a, 0);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Lines(" banner on pause"), 1);

  ui->Resume();
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  EXPECT_FALSE(Shown(ui->pausePanel));
  EXPECT_TRUE(Shown(ui->gameControlsPanel));
  EXPECT_FLOAT_EQ(RangeFactor(), 1.05f);
  EXPECT_FLOAT_EQ(ui->minimapSprites[1]->color.a, 1);
  EXPECT_EQ(ui->miniMapInt, 2);
  EXPECT_TRUE(Music().IsPaused());
  EXPECT_EQ(Lines("banner hide"), 1);
}

TEST_F(PanelsTest, ResumeAlwaysComesBackToFullSpeedEvenFromTheCutScene) {
  Start(3);
  // The cut-scene runs at 0.5. Resume does not remember that value: it sets 1 and brings back the
  // controls and the mini-map, which the cut-scene had hidden.
  ui->Pause();
  ui->Resume();
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  EXPECT_TRUE(Shown(ui->gameControlsPanel));
  EXPECT_FLOAT_EQ(RangeFactor(), 1.05f);
}

TEST_F(PanelsTest, PausingHidesTheTutorialAndResumingShowsItAgainUntilItIsOver) {
  Start(1);
  RunGame(3.1);
  ASSERT_TRUE(Shown(ui->tutorialPanel));
  ui->Pause();
  EXPECT_FALSE(Shown(ui->tutorialPanel));
  ui->Resume();
  EXPECT_TRUE(Shown(ui->tutorialPanel));
  // Ends the tutorial, so the next pause and resume must not bring its panel back.
  ui->NextTurorial(8);
  ui->Pause();
  ui->Resume();
  EXPECT_FALSE(Shown(ui->tutorialPanel));
}

TEST_F(PanelsTest, SettingsOpenFrozenAndCloseToPlayAndOtherNumbersOnlyClick) {
  struct Case {
    int count;
    bool panelAfter;
    double scaleAfter;
  };
  Play(6);
  eng::AudioSource& click = *On<eng::AudioSource>("Click(Clone)");
  // The cases build on each other in one level: 1 opens the panel, 0 and 3 leave it open and the
  // game frozen, 2 closes it, and another 3 leaves it closed.
  for (const Case c : {Case{1, true, 0}, Case{0, true, 0}, Case{3, true, 0}, Case{2, false, 1}, Case{3, false, 1}}) {
    SCOPED_TRACE(c.count);
    // Stopped before each call, so that a playing click can only come from that call.
    click.Stop();
    ui->Settings(c.count);
    EXPECT_TRUE(click.IsPlaying());
    EXPECT_EQ(Shown(ui->settingsPanel), c.panelAfter);
    EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), c.scaleAfter);
  }
  EXPECT_FALSE(Shown("Canvas/Briefing")) << "only level 1 briefs on closing the settings";
}

TEST_F(PanelsTest, InLevelOneTheFirstCloseOfTheSettingsStartsTheBriefingOnly) {
  for (bool byFireMode : {false, true}) {
    SCOPED_TRACE(byFireMode ? "closed by the fire-mode switch" : "closed by the settings button");
    Start(1);
    ui->Settings(1);
    // Both ways of closing the settings must clear offBool, which lets the briefing start only
    // once.
    byFireMode ? ui->ChangeFireType(2) : ui->Settings(2);
    EXPECT_FALSE(ui->offBool);
    EXPECT_TRUE(Shown("Canvas/Briefing"));
    EXPECT_FALSE(gm->letsTalkBool);
    // Lets the briefing finish, so that finding it hidden after the further closes means it was
    // not started again.
    RunFor(10.5);
    ASSERT_FALSE(Shown("Canvas/Briefing"));
    ui->Settings(1);
    ui->Settings(2);
    ui->ChangeFireType(1);
    EXPECT_FALSE(Shown("Canvas/Briefing"));
  }
}

TEST_F(PanelsTest, FireModeSwitchStoresTheModeClosesTheSettingsAndTheFireButtonFollowsNextFrame) {
  store.SetInt(state::keys::ShootType, 1);
  Play(7);
  ASSERT_TRUE(Shown(ui->fireButton));
  ui->Settings(1);
  ui->ChangeFireType(2);
  EXPECT_EQ(store.GetInt(state::keys::ShootType), 2);
  EXPECT_FALSE(Shown(ui->settingsPanel));
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  // The switch only stores the mode; the button follows when the next frame reads the store.
  Frames(1);
  EXPECT_FALSE(Shown(ui->fireButton));

  ui->Settings(1);
  // 3 is no fire mode, so it neither replaces the stored 2 nor closes the settings, and the game
  // stays frozen.
  ui->ChangeFireType(3);
  EXPECT_EQ(store.GetInt(state::keys::ShootType), 2);
  EXPECT_TRUE(Shown(ui->settingsPanel));
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0);

  ui->ChangeFireType(1);
  Frames(1);
  EXPECT_TRUE(Shown(ui->fireButton));
  store.SetInt(state::keys::ShootType, 2);  // a change made anywhere shows at once
  Frames(1);
  EXPECT_FALSE(Shown(ui->fireButton));
}

TEST_F(PanelsTest, MainMenuLeavesAtFullSpeedForTheLevelSelection) {
  Play(4);
  ui->Pause();
  eng::Log::ClearCapture();
  ui->MainMenu();
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  // A static flag that outlives the scene change, as the menu is a different scene; the fixture
  // clears it before each test.
  EXPECT_TRUE(MainMenuManager::isLS);
  EXPECT_EQ(store.GetInt(state::keys::Menu), 1);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_EQ(Lines("banner hide"), 1);
  // The button only asks for the scene; the change is seen after a frame.
  Frames(1);
  EXPECT_EQ(engine->Scenes().CurrentName(), "MainMenu");
}

TEST_F(PanelsTest, NextLevelGoesToTheLevelSelectionAndLeavesTheGameFrozen) {
  Play(2);
  ui->LevelComplete();
  RunGame(4.5);
  ASSERT_DOUBLE_EQ(eng::Time::TimeScale(), 0);
  ui->NextLevel();
  EXPECT_TRUE(MainMenuManager::isLS);
  EXPECT_EQ(store.GetInt(state::keys::Menu), 1);
  Frames(1);
  EXPECT_EQ(engine->Scenes().CurrentIndex(), 0);
  // NextLevel does not touch the time scale, so the 0 set by the completion panel is still there
  // in the menu.
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0);
}

TEST_F(PanelsTest, ReplayReloadsTheSameLevelWhichSetsItsOwnTimeScale) {
  Play(6);
  LevelContainer::Instance->currentLevel = 6;
  ui->Pause();
  // The scene index is the same before and after a replay, so only the load count proves that the
  // level was loaded again.
  const int loads = engine->Scenes().LoadCount();
  eng::Log::ClearCapture();
  ui->Replay();
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0) << "left as it was until the level starts again";
  EXPECT_EQ(Lines("6", eng::LogLevel::Info), 1);
  EXPECT_EQ(Lines("banner hide"), 1);
  Frames(2);
  EXPECT_EQ(engine->Scenes().LoadCount(), loads + 1);
  EXPECT_EQ(engine->Scenes().CurrentIndex(), 6);
  // 0.5 is the cut-scene speed of level 6, set by the level itself as it starts.
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 0.5);
}

TEST_F(PanelsTest, ResetClearsTheLevelCounters) {
  for (const char* key : {state::keys::NextLevelActive, state::keys::nextlevel, state::keys::checkSceneUpdated})
    store.SetInt(key, 5);
  Play(2);
  ui->checkScene = 4;
  ui->Reset();
  // With a default of -1, a deleted entry would read as -1, so this proves that a 0 was stored.
  for (const char* key : {state::keys::NextLevelActive, state::keys::nextlevel, state::keys::checkSceneUpdated})
    EXPECT_EQ(store.GetInt(key, -1), 0) << key;
  EXPECT_EQ(ui->allowNextLevel, 0);
  EXPECT_EQ(ui->levelCount, 0);
  EXPECT_EQ(ui->checkScene, 0);
}

TEST_F(PanelsTest, MoreOpensTheDevelopersPage) {
  Play(2);
  ui->More();
  EXPECT_EQ(eng::Application::LastOpenedURL(), ui->moreGamesUrl);
  EXPECT_EQ(Lines("More Apps", eng::LogLevel::Info), 1);
}

TEST_F(PanelsTest, MiniMapSwitchTakesOnlyOneOrTwo) {
  Play(3);
  // 1 hides the mini-map and 2 shows it. Hidden first, so a stray number that showed it would be
  // noticed.
  ui->MiniMapAppear(1);
  for (int other : {0, 3, -1}) {
    ui->MiniMapAppear(other);
    EXPECT_FLOAT_EQ(RangeFactor(), 0) << other;
    EXPECT_FLOAT_EQ(ui->minimapSprites[0]->color.a, 0) << other;
  }
  ui->MiniMapAppear(2);
  EXPECT_FLOAT_EQ(RangeFactor(), 1.05f);
  EXPECT_FLOAT_EQ(ui->minimapScale, 1.05f);
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_TRUE((ui->minimapSprites[0]->color == eng::Color{1, 1, 1, 1}));
}

TEST_F(PanelsTest, HeadShotBannerShowsForHalfAGameSecondPerShotTheFirstShotHidingIt) {
  Play(9);
  ui->HeadShotPlay();
  EXPECT_TRUE(Shown(ui->headShot));
  RunGame(0.3);
  ui->HeadShotPlay();
  // 0.3 + 0.25 = 0.55 s after the first shot, which is past its half second. The second shot alone
  // would have kept the banner up until 0.8 s.
  RunGame(0.25);
  EXPECT_FALSE(Shown(ui->headShot)) << "the first banner's sequence hides it";
}

}  // namespace
