#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hud/UIManager.h"
#include "mission/GameManager.h"
#include "platform/engine/FrameTime.h"
#include "platform/ui/Text.h"
#include "tests/mission/MissionEventCounter.h"
#include "tests/mission/MissionFixture.h"

// A level fixture scene (tests/mission/content/templates/MissionRig.json, loaded at its level's build
// index) with the real level interface and mission controller.
class LevelTest : public MissionTest {
 public:
  // Loads level `level`, lets `adjust` set up the mission controller before anything starts, runs the
  // start-up frame without letting time pass, and ends the level's opening (the cut-scene at half
  // speed, the frozen task pop-up) so play runs at time scale 1.
  GameManager& StartLevel(int level, const std::function<void(GameManager&)>& adjust = {}) {
    EXPECT_TRUE(engine->Scenes().LoadNow(level));
    gm = engine->FindComponent<GameManager>();
    EXPECT_NE(gm, nullptr);
    if (adjust) adjust(*gm);
    engine->Frame(0);
    eng::Time::SetTimeScale(1);
    return *gm;
  }

  // What an enemy's death does: one more kill, then the kill rules.
  void Kill(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++gm->currentlyKilledEnemies;
      gm->EnemiesKilled();
    }
  }

  eng::SceneObject* Object(std::string_view path) const { return engine->FindIncludingInactive(path); }
  bool Shown(std::string_view path) const {
    eng::SceneObject* o = Object(path);
    return o && o->ActiveInHierarchy();
  }
  std::string Label(std::string_view path) const {
    eng::SceneObject* o = Object(path);
    eng::Text* text = o ? o->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<no text>";
  }
  template <class T>
  T& On(std::string_view path) const {
    eng::SceneObject* o = Object(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("fixture scene has no such component at " + std::string(path));
    return *c;
  }
  MissionEventCounter& Events() const { return On<MissionEventCounter>("Events"); }
  UIManager& Ui() const { return On<UIManager>("UI Controller"); }

  // Active copies named `name` that are not on their way out.
  int ActiveCopies(std::string_view name) const {
    int n = 0;
    for (const auto& o : engine->Objects()) n += o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroyRequested();
    return n;
  }

  // Lines written exactly as `text` since the log was last cleared.
  static int LogLines(std::string_view text) {
    int n = 0;
    for (const auto& line : eng::Log::Captured()) n += line.text == text;
    return n;
  }

  GameManager* gm = nullptr;
};
