// The aim and hit feedback on screen: the reticle of the zoomed view, the markers of hits and kills,
// and the interface's order, in which a pop-up covers the crosshair.
#include <algorithm>
#include <string>

#include "app/sim/KitShooterActions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/ScreenshotCheck.h"

namespace {

using Image = ScreenshotCheck::Image;

const uint8_t* Pixel(const Image& image, int x, int y) {
  return &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3];
}

// How many pixels of the square of `half` pixels around the screen's centre differ between two frames.
int CentreDifference(const Image& a, const Image& b, int half) {
  int differ = 0;
  for (int y = a.height / 2 - half; y < a.height / 2 + half; ++y)
    for (int x = a.width / 2 - half; x < a.width / 2 + half; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(Pixel(a, x, y)[c] - Pixel(b, x, y)[c]) > 24) {
          ++differ;
          break;
        }
  return differ;
}

// The brightest channel of the square of `half` pixels around the screen's centre.
int Brightest(const Image& image, int half) {
  int most = 0;
  for (int y = image.height / 2 - half; y <= image.height / 2 + half; ++y)
    for (int x = image.width / 2 - half; x <= image.width / 2 + half; ++x)
      for (int c = 0; c < 3; ++c) most = std::max(most, static_cast<int>(Pixel(image, x, y)[c]));
  return most;
}

class AimScreenshotTest : public ClientTest {
 protected:
  // Into the level's play, past its cut-scene and its task pop-up.
  void Play(int level) {
    ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, std::to_string(level)));
    Frames(2);
    ASSERT_TRUE(Click("Level Canvas/Skip Button"));
    Frames(1);
    ASSERT_TRUE(Click("Level Canvas/Task PopUp/Card/OK Button"));
    RunFor(2.5);  // past the fade of the level's start
  }
  eng::SceneObject& Find(const std::string& path) {
    eng::SceneObject* object = app->GetEngine().FindIncludingInactive(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // Level 4: the sniper rifle, aimed at a soldier by the fire, through the scope button.
  void ScopeOnTheCampSoldier() {
    TakeSniperRifle();
    app->GetEngine().Find("FPS Player")->transform().SetPosition({4, 0, -59});
    std::string why;
    ASSERT_TRUE(shooter.Aim(Find("Enemies/Soldier Fire 1/Torso"), why)) << why;
    ASSERT_TRUE(Click("Level Canvas/Game Controls/Scope Button"));
  }
  void TakeSniperRifle() {
    auto& weapons = *Find("FPS Player/Main Camera/FPS Weapons").GetComponent<eng::WeaponRack>();
    weapons.WeaponAt(6)->held = true;
    ASSERT_TRUE(weapons.SelectWeapon(6));
    Frames(1);
  }
  void AimAndHit(const std::string& aimAt, const std::string& hit, double damage) {
    std::string why;
    ASSERT_TRUE(shooter.Aim(Find(aimAt), why)) << why;
    Frames(1);
    ASSERT_TRUE(shooter.Hit(Find(hit), damage, why)) << why;
  }
  int Played(const std::string& clip) {
    int n = 0;
    for (const auto& played : app->GetEngine().GetSystem<eng::AudioSystem>()->Journal()) n += played.clip.name == clip;
    return n;
  }
  sim::KitShooterActions shooter;
};

}  // namespace

// The scope button gives the scope picture and the zoom, and the zoomed view has its reticle, red on
// the soldier it points at.
TEST_F(AimScreenshotTest, ScopedViewShowsTheReticle) {
  Play(4);
  ScopeOnTheCampSoldier();
  ASSERT_FALSE(HasFatalFailure());
  RunFor(0.5);
  EXPECT_TRUE(Find("Level Canvas/Aim HUD/Reticle").ActiveInHierarchy());
  const auto frame = Capture();
  // The reticle's centre dot, red over the soldier.
  const uint8_t* centre = Pixel(frame, frame.width / 2, frame.height / 2);
  EXPECT_GT(centre[0], 150);
  EXPECT_LT(centre[1], 90);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, "aim-scope-reticle"));
}

// A hit far away marks the reticle with its tick; a head-shot kill far away shows the kill and head-shot
// markers with the kill's own sound.
TEST_F(AimScreenshotTest, HitAndKillMarkersAtTheReticle) {
  Play(4);
  TakeSniperRifle();
  app->GetEngine().Find("FPS Player")->transform().SetPosition({4, 0, -59});
  AimAndHit("Enemies/Soldier Fire 1/Torso", "Enemies/Soldier Fire 1/Legs", 1);
  Frames(2);
  const auto hit = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(hit, "aim-hit-marker"));
  EXPECT_EQ(Played("hitTick"), 1);
  EXPECT_EQ(Played("killConfirm"), 0);

  ASSERT_TRUE(Click("Level Canvas/Game Controls/Scope Button"));
  AimAndHit("Enemies/Soldier Fire 1/Head", "Enemies/Soldier Fire 1/Head", 100);
  Frames(2);
  const auto kill = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(kill, "aim-head-kill-markers"));
  EXPECT_EQ(Played("killConfirm"), 1);
  EXPECT_EQ(Played("headshot"), 0) << "the head-shot sound keeps to kills closer than 15 units";
}

// The task pop-up lies over the crosshair: the centre of the screen is the same with the aim HUD
// switched off, while in play the crosshair shows there.
TEST_F(AimScreenshotTest, PopUpCoversTheCrosshair) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "3"));
  Frames(2);
  ASSERT_TRUE(Click("Level Canvas/Skip Button"));
  RunFor(2.5);  // past the fade of the level's start
  ASSERT_TRUE(Find("Level Canvas/Task PopUp").ActiveInHierarchy());
  ASSERT_TRUE(Find("Level Canvas/Aim HUD/Crosshair").ActiveInHierarchy());
  const auto popUp = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(popUp, "aim-popup-over-crosshair"));
  eng::SceneObject& aimHud = Find("Level Canvas/Aim HUD");
  aimHud.SetActive(false);
  const auto without = Capture();
  EXPECT_EQ(CentreDifference(popUp, without, 30), 0);

  aimHud.SetActive(true);
  ASSERT_TRUE(Click("Level Canvas/Task PopUp/Card/OK Button"));
  RunFor(0.5);
  const auto play = Capture();
  aimHud.SetActive(false);
  EXPECT_GT(CentreDifference(play, Capture(), 30), 40) << "the crosshair shows in play";
}

// On the desktop the scope has a key of its own: Y taps the scope button, scope and zoom together.
TEST_F(AimScreenshotTest, ScopeKeyTapsTheScopeButton) {
  Play(3);
  for (const bool scoped : {true, false}) {
    Key(SDL_SCANCODE_Y, true);
    Frames(2);
    Key(SDL_SCANCODE_Y, false);
    Frames(2);
    EXPECT_EQ(Find("Level Canvas/Sniper Scope").ActiveSelf(), scoped);
    EXPECT_EQ(Find("FPS Player/Main Camera/FPS Weapons/Sniper").GetComponent<eng::Weapon>()->IsZoomed(), scoped);
  }
}

// The pause card and its backdrop lie over the scope's reticle: at the centre nothing bright is left,
// where the red dot shows in play.
TEST_F(AimScreenshotTest, PauseCardCoversTheScopedReticle) {
  Play(4);
  ScopeOnTheCampSoldier();
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);
  ASSERT_TRUE(Find("Level Canvas/Aim HUD/Reticle").ActiveInHierarchy());
  EXPECT_GT(Brightest(Capture(), 4), 200) << "the reticle's red dot in play";
  ASSERT_TRUE(Click("Level Canvas/Game Controls/Pause Button"));
  RunFor(1);
  ASSERT_TRUE(Find("Level Canvas/Pause Panel").ActiveInHierarchy());
  EXPECT_TRUE(Find("Level Canvas/Aim HUD/Reticle").ActiveInHierarchy()) << "under the card, not hidden";
  const auto paused = Capture();
  EXPECT_LT(Brightest(paused, 30), 120);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(paused, "aim-pause-over-scope"));
}
