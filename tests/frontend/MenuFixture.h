#pragma once

#include <string>
#include <string_view>

#include <filesystem>

#include "ads/AdPlatform.h"
#include "frontend/MainMenuManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Application.h"
#include "platform/store/ProgressStore.h"
#include "tests/engine/EngineFixture.h"

// An engine on a content folder with a fresh in-memory store, the menu flag cleared and the wall
// clock pinned. By default the game's own content, so tests run on the real menu scene. The menu's ad
// plugin runs on the shipped ads settings, in the frame, writing into a folder of the test's own,
// except that the second network's opening interstitial never fills: it would stop game time for
// its five seconds, and the menu scenarios already show the menu waiting for it.
class MenuTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.reset();  // one engine at a time: the fixture's own goes before ours is made
    eng::Application::Reset();
    eng::ProgressStore::SetCurrent(&store);
    MainMenuManager::isLS = false;
    eng::WallClock::Instance().Set(eng::IsoDateTime::FromFields(2026, 12, 22, 10, 0, 0));
    AdPlatform::Reset();
    AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
    dataFolder = std::filesystem::temp_directory_path() /
                 ("sniper-menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    AdPlatform::SetDataFolder(dataFolder);
    std::string error;
    if (auto ads = eng::adnet::AdNetConfig::Load(eng::adnet::AdNetConfig::DefaultPath(), error)) {
      for (auto& [placement, ad] : ads->second.placements) ad.fill = false;
      AdPlatform::SetConfig(*ads);
    }
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{ContentDir()});
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::ProgressStore::SetCurrent(nullptr);
    eng::WallClock::Instance().FollowSystem();
    AdPlatform::Reset();
    std::filesystem::remove_all(dataFolder);
  }
  virtual std::string ContentDir() const { return SNIPER_CONTENT_DIR; }

  // Loads the menu and runs until its controller has started (the frame after the overlay shows it).
  MainMenuManager& StartMenu() {
    EXPECT_TRUE(engine->Scenes().LoadNow(0));
    for (int guard = 0; guard < 1000 && !Menu(); ++guard) Frames(1);
    Frames(1);
    return *Menu();
  }
  MainMenuManager* Menu() const { return engine->FindComponent<MainMenuManager>(); }

  // Advances frames until `seconds` more of game time have passed (the time scale must stay above 0).
  void RunGame(double seconds, double dt = 1.0 / 60) {
    const double end = engine->time().gameTime + seconds - 1e-9;
    for (int guard = 0; engine->time().gameTime < end && guard < 100000; ++guard) engine->Frame(dt);
  }

  template <class T>
  T* On(std::string_view path) const {
    eng::SceneObject* o = engine->FindIncludingInactive(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool Shown(std::string_view path) const {
    eng::SceneObject* o = engine->FindIncludingInactive(path);
    return o && o->ActiveSelf();
  }
  // Sounds of the clip "audio:<name>" started since the journal was last cleared.
  static int Played(std::string_view name) {
    int n = 0;
    for (const auto& p : eng::AudioSystem::Current()->Journal()) n += p.clip.name == name;
    return n;
  }
  // Captured log lines that read exactly `text` at `level`.
  static int Lines(std::string_view text, eng::LogLevel level = eng::LogLevel::Error) {
    int n = 0;
    for (const eng::LogLine& line : eng::Log::Captured()) n += line.text == text && line.level == level;
    return n;
  }

  eng::ProgressStore store;
  std::filesystem::path dataFolder;
};

// The same on the small fixture scenes of tests/frontend/content.
class FrontendFixtureTest : public MenuTest {
 protected:
  std::string ContentDir() const override { return std::string(SNIPER_TEST_DIR) + "/frontend/content"; }
};
