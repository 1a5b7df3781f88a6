#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "app/client/SdlInput.h"
#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"
#include "tests/client/ClientFixture.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Games played in the window by real input only (keys, mouse buttons and motion, the window's close
// button), recorded with `--record`, then replayed headless by sniper-sim's runner and in the window:
// every digest the recording checks must come out the same.
class RecordingTest : public ClientTest {
 protected:
  fs::path dir = fs::temp_directory_path() /
                 ("sniper-recording-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
  fs::path file = dir / "game.scn";

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    ClientTest::TearDown();
    eng::WallClock::Instance().FollowSystem();
    fs::remove_all(dir);
  }

  // A saved game to start from, and the clock on the wall.
  bool StartRecording(const std::string& scene, const std::vector<std::pair<std::string, int>>& saved) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    eng::Log::SetConsole(false);
    const std::string store = (dir / "progress.db").string();
    {
      eng::ProgressStore prepared;
      prepared.Open(store);
      for (const auto& [key, value] : saved) prepared.SetInt(key, value);
      prepared.Save();
    }
    eng::WallClock::Instance().Set(*eng::IsoDateTime::Parse("2026-12-22T10:00:00"));
    client::ClientOptions options;
    options.scene = scene;
    options.storePath = store;
    options.record = file.string();
    options.digestEvery = 60;
    options.worldScale = 0.25f;
    app = std::make_unique<client::ClientApp>(options);
    return app->Start();
  }

  eng::Engine& Engine() { return app->GetEngine(); }

  bool Until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool Shown(const std::string& path) {
    const eng::SceneObject* o = Engine().Find(path);
    return o && o->ActiveInHierarchy();
  }

  // Full-screen ads are closed with Esc as soon as they can be.
  void CloseAds(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (app->Ads().FullScreen()) {
        Key(SDL_SCANCODE_ESCAPE, true);
        Frames(1);
        Key(SDL_SCANCODE_ESCAPE, false);
      }
      Frames(1);
    }
  }

  // A left click on the widget, once it shows, has come to rest and no ad covers it.
  void ClickOn(const std::string& path) {
    ASSERT_TRUE(Until([&] { return Shown(path); }, 600)) << path << " never shows";
    // The menu's fade takes every touch while it shows.
    ASSERT_TRUE(Until([&] { return !Shown("Menu Canvas/Menu/Fade"); }, 600));
    for (int i = 0; i < 60; ++i) {
      const eng::Vec2 before = CentreOf(path);
      Frames(15);
      if (CentreOf(path) == before) break;
    }
    for (int i = 0; i < 600 && app->Ads().Covers(CentreOf(path)); ++i) CloseAds(1);
    ASSERT_FALSE(app->Ads().Covers(CentreOf(path))) << "an ad covers " << path;
    const eng::Vec2 at = CentreOf(path);
    Mouse(SDL_BUTTON_LEFT, true, at);
    Frames(2);
    Mouse(SDL_BUTTON_LEFT, false, at);
    Frames(2);
  }

  // Where the target is off the camera's line of sight: degrees to the right and up.
  eng::Vec2 AimError(const std::string& target) {
    const eng::Camera* camera = eng::Camera::Main();
    const eng::SceneObject* o = Engine().Find(target);
    const eng::Collider* c = o ? sim::KitShooterActions::ShootableCollider(*o) : nullptr;
    if (!camera || !c) return {0, 0};
    const eng::Vec3 point = c->transform().TransformPoint(c->center);
    const eng::Vec3 local = glm::inverse(camera->transform().Rotation()) * (point - camera->transform().Position());
    return {glm::degrees(std::atan2(local.x, local.z)),
            glm::degrees(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)))};
  }

  bool OnTarget() {
    const eng::WeaponRack* rack = Engine().FindComponent<eng::WeaponRack>();
    const eng::Weapon* weapon = rack ? rack->CurrentWeapon() : nullptr;
    return weapon && weapon->OnTarget();
  }

  // Turns the view onto the target with the mouse alone: a probe finds how far a pixel turns the view,
  // then the error is closed step by step until the gun's aim ray is on the target.
  bool AimWithMouse(const std::string& target) {
    const eng::Vec2 before = AimError(target);
    MouseMotion(20, 20);
    Frames(2);
    const eng::Vec2 moved = before - AimError(target);
    if (std::fabs(moved.x) < 1e-3f || std::fabs(moved.y) < 1e-3f) return false;
    const eng::Vec2 pixelsPerDegree(20 / moved.x, 20 / moved.y);
    for (int i = 0; i < 240 && !OnTarget(); ++i) {
      const eng::Vec2 error = AimError(target);
      const auto step = [](float pixels) {
        const float r = std::round(std::clamp(pixels * 0.7f, -150.0f, 150.0f));
        return static_cast<int>(r != 0 ? r : (pixels > 0.05f ? 1 : pixels < -0.05f ? -1 : 0));
      };
      MouseMotion(step(error.x * pixelsPerDegree.x), step(error.y * pixelsPerDegree.y));
      Frames(1);
    }
    return OnTarget();
  }

  void Fire() {
    Mouse(SDL_BUTTON_LEFT, true, {0, 0});
    Frames(2);
    Mouse(SDL_BUTTON_LEFT, false, {0, 0});
    Frames(2);
  }

  void ToggleMouseLook() {
    Key(SDL_SCANCODE_TAB, true);
    Frames(1);
    Key(SDL_SCANCODE_TAB, false);
    Frames(1);
  }

  // The recording played in the window, as fast as it goes; the exit code of the client.
  int ReplayInWindow() {
    app.reset();
    client::ClientOptions options;
    options.script = file.string();
    options.fast = true;
    options.worldScale = 0.25f;
    client::ClientApp replay(options);
    return replay.Run();
  }

  void CloseWindow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frames(1);
    app->Shutdown();
    eng::WallClock::Instance().FollowSystem();
  }

  // The recording replayed headless; the runner's whole output in `output`.
  int ReplayHeadless(std::string& output) {
    std::ostringstream out;
    sim::ScenarioRunner runner(sim::RunOptions{}, out);
    runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
    const int code = runner.Run(sim::ScriptParser::ParseFile(file.string()));
    output = out.str();
    return code;
  }

  // `keptAs` names the file it is kept as among the regression recordings (empty: not kept).
  void ExpectReplaysHeadless(const std::string& keptAs) {
    // SNIPER_KEEP_RECORDINGS=tests/scenarios/recordings refreshes the regression recordings kept there.
    if (const char* keep = std::getenv("SNIPER_KEEP_RECORDINGS"); keep && !keptAs.empty())
      fs::copy_file(file, fs::path(keep) / keptAs, fs::copy_options::overwrite_existing);
    const std::string recording = Read(file);
    ASSERT_NE(recording.find("recording end"), std::string::npos);
    std::string output;
    EXPECT_EQ(ReplayHeadless(output), sim::ScenarioRunner::kAllPassed) << output;
    EXPECT_EQ(output.find("FAIL"), std::string::npos) << output;
    EXPECT_NE(output.find("PASS"), std::string::npos) << output;
  }
};

TEST_F(RecordingTest, MenuGiftPurchaseAndAWonLevelReplayHeadless) {
  ASSERT_TRUE(StartRecording("MainMenu", {{"EarnedCoins", 900}, {"Tutorial", 1}}));
  CloseAds(150);
  ClickOn("Menu Canvas/Menu/Consent Popup/Dialog/Window/Yes Button");
  ClickOn("Menu Canvas/Menu/Main Menu Panel/Daily Calendar/Window/Claim Button");
  RunFor(2);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("LastCollectedGift"), 1) << "day 1 of the gift claimed";
  ClickOn("Menu Canvas/Menu/Main Menu Panel/Daily Calendar/Window/Close Button");
  RunFor(3);  // the calendar's coins fly to the balance first
  ClickOn("Menu Canvas/Menu/Main Menu Panel/Play Button");
  ClickOn("Menu Canvas/Menu/Level Selection Panel/Tiles/Level 1");
  ClickOn("Menu Canvas/Menu/Weapon Selection/Next Arrow");
  RunFor(1);
  ClickOn("Menu Canvas/Menu/Weapon Selection/Buy Button");
  RunFor(1);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("Weapon1"), 1) << "weapon 1 bought";
  ClickOn("Menu Canvas/Menu/Weapon Selection/Next Button");
  ASSERT_TRUE(Until([&] { return Engine().Scenes().CurrentIndex() == 1; }, 600)) << "level 1 loads";
  ASSERT_TRUE(Until([&] { return Shown("Level Canvas/Tutorial Panel"); }, 300));

  // The training: each taught control tapped in turn (the pointer given back with Tab), then the
  // fire mode that shoots by itself at what is under the crosshair.
  ToggleMouseLook();
  for (const char* control : {"Run Button", "Run Button", "Jump Button", "Crouch Button", "Switch Button",
                              "Zoom Button", "Scope Button", "Fire Button"})
    ClickOn(std::string("Level Canvas/Game Controls/") + control);
  ClickOn("Level Canvas/Tutorial Panel/Step 7/Finish Button");
  ClickOn("Level Canvas/Settings Panel/Card/Auto Fire Mode");
  ASSERT_EQ(eng::ProgressStore::Get().GetInt("ShootType"), 2);
  RunFor(11);  // the general's briefing
  ToggleMouseLook();
  Frames(5);
  // The sniper rifle, with the weapon-switch key.
  for (int i = 0; i < 8 && Engine().FindComponent<eng::WeaponRack>()->currentWeapon != 6; ++i) {
    Key(SDL_SCANCODE_E, true);
    Frames(2);
    Key(SDL_SCANCODE_E, false);
    RunFor(1);
  }
  ASSERT_EQ(Engine().FindComponent<eng::WeaponRack>()->currentWeapon, 6);
  for (const char* target : {"Training Targets/Target 1", "Training Targets/Target 2", "Training Targets/Target 3"}) {
    // A round through one board may take down the one behind it; a board that is down cannot be aimed at.
    AimWithMouse(target);
    RunFor(2);
  }
  ASSERT_TRUE(Until([&] { return Shown("Level Canvas/Level Complete Panel"); }, 600)) << "level 1 won";
  RunFor(2);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("LevelsUnlocked"), 2);
  CloseWindow();
  ExpectReplaysHeadless("menu-gift-purchase-level01-won.scn");
}

// A key bound on the settings screen: the prompt takes the key the window reports, which the recording
// keeps as "input key", so the replay binds the same key and ends on the same store.
TEST_F(RecordingTest, ARemapReplaysHeadless) {
  ASSERT_TRUE(StartRecording("MainMenu", {{"showConsent", 1}, {"FirstDailyReward", 1}}));
  CloseAds(240);
  ClickOn("Menu Canvas/Menu/Main Menu Panel/Settings Button");
  CloseAds(60);
  ClickOn("Menu Canvas/Settings Screen/Panel/Card/Scroll Down");
  ClickOn("Menu Canvas/Settings Screen/Panel/Card/Controls/Forward/Key 2");
  Key(SDL_SCANCODE_I, true);
  Frames(1);
  Key(SDL_SCANCODE_I, false);
  Frames(2);
  ASSERT_EQ(eng::ProgressStore::Get().GetInt("ForwardKey2"), SDL_SCANCODE_I);
  CloseWindow();
  EXPECT_NE(Read(file).find("input key I\n"), std::string::npos);
  ExpectReplaysHeadless("");
}

// Level 6 lost the way a player loses it: the opening skipped, then every round of the magazine fired
// at nothing; the out-of-rounds message, then the fail panel. Replayed headless and in the window.
TEST_F(RecordingTest, ALostLevelReplaysHeadlessAndInTheWindow) {
  ASSERT_TRUE(StartRecording("6", {}));
  ToggleMouseLook();
  ClickOn("Level Canvas/Skip Button");
  ClickOn("Level Canvas/Task PopUp/Card/OK Button");
  ToggleMouseLook();
  ASSERT_TRUE(Until([&] { return app->Input().MouseLooking(); }, 60));
  MouseMotion(0, -200);  // up into the sky
  Frames(5);
  for (int i = 0; i < 40 && !Shown("Level Canvas/Level Fail Panel"); ++i) {
    Fire();
    RunFor(1);
  }
  ASSERT_TRUE(Until([&] { return Shown("Level Canvas/Level Fail Panel"); }, 300)) << "level 6 lost";
  RunFor(1);
  CloseWindow();
  ExpectReplaysHeadless("level06-lost.scn");
  EXPECT_EQ(ReplayInWindow(), sim::ScenarioRunner::kAllPassed);
}

}  // namespace
