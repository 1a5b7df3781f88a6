/*
 * Drives the main menu controller on the loaded menu scene and checks what a call leaves behind:
 * click sounds, popups, the quit request, stored progress and the looks of the level tiles.
 * StartMenu loads the scene and returns once the controller has started; the tests then call its
 * methods directly instead of going through the buttons. The scene tests at the end look at the
 * load itself: repeated loads, a load while paused and a return from a level.
 */
#include <stdlib.h>

#include <filesystem>

#include "frontend/SoundManager.h"
#include "frontend/MusicManager.h"
#include "platform/engine/FrameTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "tests/frontend/MenuFixture.h"

namespace {

// The level number appended here starts at 1, while SetTileLook takes an index from 0, so index 4
// is "Level 5".
constexpr const char* kTiles = "Menu Canvas/Menu/Level Selection Panel/Tiles/Level ";

class MainMenuManagerTest : public MenuTest {
 protected:
  eng::Button& Tile(int level) const { return *On<eng::Button>(kTiles + std::to_string(level)); }
  // The looks use 0 and 1, so a result of -1 cannot be mistaken for either of them.
  int Effect(int level) const { return On<eng::Image>(kTiles + std::to_string(level))->GetInt("_EffectAmount", -1); }
  bool Lock(int level) const { return Shown(kTiles + std::to_string(level) + "/Lock"); }
  bool Badge(int level) const { return Shown(kTiles + std::to_string(level) + "/Video Badge"); }
};

TEST_F(MainMenuManagerTest, EveryButtonClicksOnceAndATilePressTwice) {
  MainMenuManager& menu = StartMenu();
  struct Case {
    const char* what;
    void (*press)(MainMenuManager&);
    int clicks;
  };
  const Case cases[] = {
      {"Play", [](MainMenuManager& m) { m.Play(); }, 1},
      {"Back 1", [](MainMenuManager& m) { m.Back(1); }, 1},
      {"Back 0", [](MainMenuManager& m) { m.Back(0); }, 1},
      {"Exit", [](MainMenuManager& m) { m.Exit(); }, 1},
      {"PopUp 1", [](MainMenuManager& m) { m.PopUp(1); }, 1},
      {"More", [](MainMenuManager& m) { m.More(); }, 1},
      {"RateUs", [](MainMenuManager& m) { m.RateUs(); }, 1},
      {"PrivacyPolicy", [](MainMenuManager& m) { m.PrivacyPolicy(); }, 1},
      {"PlayGame", [](MainMenuManager& m) { m.PlayGame(); }, 1},
      {"LoadLevel 1", [](MainMenuManager& m) { m.LoadLevel(1); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One menu serves all the cases, so without this the clicks of earlier presses would be
    // counted again.
    eng::AudioSystem::Current()->ClearJournal();
    c.press(menu);
    EXPECT_EQ(Played("click"), c.clicks);
  }
}

TEST_F(MainMenuManagerTest, QuitPopupAnswersTwoQuitsOneClosesOthersOnlyClick) {
  MainMenuManager& menu = StartMenu();
  menu.Exit();
  ASSERT_TRUE(Shown("Menu Canvas/Menu/Quit Popup"));
  // These answers are tried while the popup is still open; after PopUp(1) has closed it, the check
  // that it stays open would mean nothing.
  for (int count : {0, 3, -1}) {
    menu.PopUp(count);
    EXPECT_TRUE(Shown("Menu Canvas/Menu/Quit Popup")) << count;
    EXPECT_FALSE(eng::Application::QuitRequested()) << count;
  }
  menu.PopUp(1);
  EXPECT_FALSE(Shown("Menu Canvas/Menu/Quit Popup"));
  EXPECT_FALSE(eng::Application::QuitRequested());
  // The popup is already closed here, so quitting on 2 does not depend on it being shown.
  menu.PopUp(2);
  EXPECT_TRUE(eng::Application::QuitRequested());
}

TEST_F(MainMenuManagerTest, PlayBackAndExitWriteMenuBackToZeroAndSaveAtOnce) {
  // mkdtemp replaces the X characters in place, so this must be a writable array and the path can
  // be built only after the call.
  char dir[] = "/tmp/sniper-menu-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/progress.db";
  // A file takes the place of the in-memory store, so that a second store can read what was really
  // saved.
  ASSERT_TRUE(store.Open(path));
  MainMenuManager& menu = StartMenu();
  // The unary plus turns each lambda into a plain function pointer; without it the three lambdas
  // have three different types and cannot form one list.
  for (void (*press)(MainMenuManager&) : {+[](MainMenuManager& m) { m.Play(); }, +[](MainMenuManager& m) { m.Back(7); },
                                          +[](MainMenuManager& m) { m.Exit(); }}) {
    // Puts a 1 on disk before each press, so the 0 read back must come from this press and not
    // from the one before.
    store.SetInt(state::keys::Menu, 1);
    store.Save();
    press(menu);
    EXPECT_EQ(store.GetInt(state::keys::Menu, -1), 0);
    // Already on disk, not waiting for the next flush.
    eng::ProgressStore reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.GetInt(state::keys::Menu, -1), 0);
  }
  // Takes the store off the file before the folder is deleted; the store belongs to the fixture
  // and outlives this test body.
  store.OpenInMemory();
  std::filesystem::remove_all(dir);
}

TEST_F(MainMenuManagerTest, BackToTheMainMenuClearsTheLevelSelectionFlagAtOnce) {
  MainMenuManager& menu = StartMenu();
  menu.Play();
  EXPECT_TRUE(MainMenuManager::isLS);
  menu.Back(2);
  EXPECT_TRUE(MainMenuManager::isLS);
  menu.Back(1);
  EXPECT_FALSE(MainMenuManager::isLS);
  // Sets the flag again, so that the false below is the work of PlayGame and not left over from
  // Back(1).
  menu.Play();
  menu.PlayGame();
  EXPECT_FALSE(MainMenuManager::isLS);
}

TEST_F(MainMenuManagerTest, TileLooksSetEveryPartAndKeepTheBadgeWhereTheLookSaysKept) {
  MainMenuManager& menu = StartMenu();
  using Look = MainMenuManager::TileLook;
  struct Case {
    Look look;
    bool interactable;
    bool lock;
    int effect;
    bool badgeHidden;  // false: the badge is kept as it was
  };
  const Case cases[] = {
      {Look::Open, true, false, 0, false},
      {Look::Locked, false, true, 1, false},
      {Look::OpenedByVideo, true, false, 0, true},
      {Look::PlayUsed, false, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.look));
    // The badge is switched on before every look, so a look that keeps it must leave it visible
    // and one that hides it must really turn it off.
    engine->FindIncludingInactive(kTiles + std::string("5/Video Badge"))->SetActive(true);
    menu.SetTileLook(4, c.look);
    EXPECT_EQ(Tile(5).interactable, c.interactable);
    EXPECT_EQ(Lock(5), c.lock);
    EXPECT_EQ(Effect(5), c.effect);
    EXPECT_EQ(Badge(5), !c.badgeHidden);
    // The look is the tile's own: its neighbours keep theirs.
    EXPECT_FALSE(Tile(6).interactable);
    EXPECT_EQ(Effect(6), 1);
  }
}

TEST_F(MainMenuManagerTest, ATileIndexOutsideTheTilesIsReportedAndChangesNothing) {
  MainMenuManager& menu = StartMenu();
  // Ten tiles have the indices 0 to 9, so -1 and 10 are the nearest values outside on either side.
  for (int index : {-1, 10, 99}) {
    eng::Log::ClearCapture();
    menu.SetTileLook(index, MainMenuManager::TileLook::Open);
    EXPECT_EQ(Lines("MainMenuManager: no level tile " + std::to_string(index) +
                    " (the menu has 10 tiles); its look is left as it was"),
              1);
  }
  // Tiles 2 to 10 start closed on a fresh store, so a look written to one of them by mistake would
  // show here.
  for (int level = 2; level <= 10; ++level) EXPECT_FALSE(Tile(level).interactable) << level;
}

TEST_F(MainMenuManagerTest, LockLevelsLocksTilesTwoToTheUnlockedCountAndLeavesTheStore) {
  store.SetInt(state::keys::LevelsUnlocked, 5);
  MainMenuManager& menu = StartMenu();
  menu.LockLevels();
  EXPECT_TRUE(Tile(1).interactable);
  for (int level = 2; level <= 5; ++level) EXPECT_FALSE(Tile(level).interactable) << level;
  EXPECT_EQ(store.GetInt(state::keys::LevelsUnlocked), 5);
  // Below 2 there is nothing to lock.
  menu.SetTileLook(1, MainMenuManager::TileLook::Open);
  menu.unLockedLevels = 1;
  menu.LockLevels();
  EXPECT_TRUE(Tile(2).interactable);
}

}  // namespace

namespace {

class MenuSceneTest : public MenuTest {};

TEST_F(MenuSceneTest, TheMenuSceneThreeTimesLeavesOneMusicAndOneClickSound) {
  for (int i = 0; i < 3; ++i) {
    StartMenu();
    Frames(1);
  }
  EXPECT_EQ(engine->FindComponents<MusicManager>(true).size(), 1u);
  EXPECT_EQ(engine->FindComponents<SoundManager>(true).size(), 1u);
  ASSERT_TRUE(SoundManager::instance);
  // The newest menu must hold the sound manager that survived the loads, not a duplicate from its
  // own scene.
  EXPECT_EQ(Menu()->buttonSound.Get(), SoundManager::instance.Get());
}

TEST_F(MenuSceneTest, AMenuEnteredWithTheGamePausedStillRunsItsFades) {
  eng::Time::SetTimeScale(0);
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  // Read before any frame has run, so the load itself must have set the scale back to 1.
  EXPECT_DOUBLE_EQ(eng::Time::TimeScale(), 1);
  RunFor(2.01);
  EXPECT_TRUE(Shown("Menu Canvas/Menu"));
  RunFor(1.0);
  EXPECT_TRUE(Shown("Menu Canvas/Menu/Main Menu Panel"));
  EXPECT_FALSE(Shown("Menu Canvas/Opening Overlay"));
}

TEST_F(MenuSceneTest, FromALevelTheOverlayStepsAsideInTheLoadItself) {
  // The flag is static and so carries over from one scene to the next. StartMenu is not used,
  // because it runs frames and the checks below are about the state right after the load.
  MainMenuManager::isLS = true;
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  EXPECT_TRUE(Shown("Menu Canvas/Menu"));
  EXPECT_FALSE(Shown("Menu Canvas/Opening Overlay"));
  EXPECT_FALSE(On<eng::Image>("Menu Canvas/Opening Overlay")->Enabled());
  // Toggled twice in one frame: the fade ends closed and out of sight.
  EXPECT_FALSE(Shown("Menu Canvas/Opening Fade"));
}

}  // namespace
