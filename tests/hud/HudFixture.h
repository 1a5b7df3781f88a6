#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frontend/MainMenuManager.h"
#include "hud/UIManager.h"
#include "mission/GameManager.h"
#include "platform/engine/Application.h"
#include "platform/store/ProgressStore.h"
#include "tests/engine/EngineFixture.h"

// An engine on the level fixture content (tests/hud/content): build index n is a level n scene made
// from the "Level" template, index 0 a bare "MainMenu". Each test gets a fresh in-memory store.
class HudTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.reset();  // one engine at a time: the fixture's own goes before ours is made
    eng::Application::Reset();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/hud/content"});
    eng::ProgressStore::SetCurrent(&store);
    MainMenuManager::isLS = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::ProgressStore::SetCurrent(nullptr);
  }

  // Loads level `level` without starting it: fields can be changed before its components start.
  UIManager& Prepare(int level) {
    EXPECT_TRUE(engine->Scenes().LoadNow(level));
    ui = engine->Find("UI Controller")->GetComponent<UIManager>();
    gm = engine->Find("GameManager")->GetComponent<GameManager>();
    return *ui;
  }
  // Loads level `level` and runs its first frame, in which every component starts.
  UIManager& Start(int level) {
    Prepare(level);
    Frames(1);
    return *ui;
  }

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
  bool Shown(const eng::ObjectRef& ref) const { return ref.Get() && ref->ActiveSelf(); }
  bool Shown(std::string_view path) const {
    eng::SceneObject* o = engine->FindIncludingInactive(path);
    return o && o->ActiveSelf();
  }

  // Captured log lines that read exactly `text` at `level`.
  static int Lines(std::string_view text, eng::LogLevel level = eng::LogLevel::Error) {
    int n = 0;
    for (const eng::LogLine& line : eng::Log::Captured()) n += line.text == text && line.level == level;
    return n;
  }

  eng::ProgressStore store;
  UIManager* ui = nullptr;
  GameManager* gm = nullptr;
};
