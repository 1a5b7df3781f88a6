#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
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

// A player in the window on a set clock: the menu's interstitial closed with Esc, a click on the consent
// dialog, the mouse moved, then the window's close button. Recorded, then replayed headless.
class RecordingTest : public ClientTest {
 protected:
  fs::path dir = fs::temp_directory_path() / "sniper-recording-test";

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    ClientTest::TearDown();
    eng::WallClock::Instance().FollowSystem();
    fs::remove_all(dir);
  }

  bool StartRecording(const fs::path& file) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    eng::Log::SetConsole(false);
    eng::WallClock::Instance().Set(*eng::IsoDateTime::Parse("2026-12-22T10:00:00"));
    client::ClientOptions options;
    options.scene = "MainMenu";
    options.storePath = (dir / "progress.db").string();
    options.record = file.string();
    options.digestEvery = 60;
    app = std::make_unique<client::ClientApp>(options);
    return app->Start();
  }

  bool Until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  void ClickAt(eng::Vec2 at) {
    Mouse(SDL_BUTTON_LEFT, true, at);
    Frames(2);
    Mouse(SDL_BUTTON_LEFT, false, at);
    Frames(2);
  }

  static int Replay(const fs::path& file, std::string& output) {
    std::ostringstream out;
    sim::ScenarioRunner runner(sim::RunOptions{}, out);
    runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
    const int code = runner.Run(sim::ScriptParser::ParseFile(file.string()));
    output = out.str();
    return code;
  }
};

TEST_F(RecordingTest, APlayedMenuReplaysHeadlessToTheSameDigest) {
  const fs::path file = dir / "menu.scn";
  ASSERT_TRUE(StartRecording(file));
  ASSERT_TRUE(Until([&] { return app->Ads().FullScreen(); }, 300)) << "the menu's interstitial comes up";
  Key(SDL_SCANCODE_ESCAPE, true);
  Frames(1);
  Key(SDL_SCANCODE_ESCAPE, false);
  const std::string consent = "Menu Canvas/Menu/Consent Popup/Dialog/Window/Yes Button";
  ASSERT_TRUE(Until([&] { return app->GetEngine().Find(consent) != nullptr; }, 600)) << "the consent dialog";
  Frames(30);
  ClickAt(CentreOf(consent));
  RunFor(2);
  MouseMotion(30, 5);
  RunFor(0.5);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frames(1);
  app->Shutdown();
  eng::WallClock::Instance().FollowSystem();

  const std::string recording = Read(file);
  EXPECT_NE(recording.find("clock set 2026-12-22T10:00:00"), std::string::npos);
  EXPECT_NE(recording.find("input call \"Ads Plugin\" AdTestOverlay.CloseAd"), std::string::npos);
  EXPECT_NE(recording.find("input app quit"), std::string::npos);
  EXPECT_NE(recording.find("recording end"), std::string::npos);

  std::string output;
  EXPECT_EQ(Replay(file, output), sim::ScenarioRunner::kAllPassed) << output;
  EXPECT_EQ(output.find("FAIL"), std::string::npos) << output;
  EXPECT_NE(output.find("PASS"), std::string::npos) << output;
}

}  // namespace
