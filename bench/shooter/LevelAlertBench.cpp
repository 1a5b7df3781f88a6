#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hud/UIManager.h"
#include "mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/shooter/PlayerBody.h"
#include "platform/shooter/Walker.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Button.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Presses a button of the level's canvas the way the player would, if it is on screen.
void Press(eng::Engine& engine, const std::string& path) {
  eng::SceneObject* object = engine.FindIncludingInactive(path);
  if (!object || !object->ActiveInHierarchy()) return;
  if (auto* button = object->GetComponent<eng::Button>()) button->Click();
}

// The worst moment of a real level, headless: the level's own scene with every one of its enemies
// alert at once, each in sight of the player and shooting at him, frame after frame. The player hangs
// above the middle of the enemies, out of his body's physics, so that no wall hides him from anyone;
// he cannot be hurt, and the mission timer and the sniper and bomb countdowns stand still, so the level
// never ends under the benchmark. The argument is the level: level 4 has the most soldiers (twelve),
// level 8 the most trigger volumes (bomb zones, safe spot, patrol points and its guards').
void BM_LevelAllAlertFrame(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::ProgressStore store;
  store.OpenInMemory();
  eng::ProgressStore::SetCurrent(&store);
  {
    eng::Engine engine;
    eng::Random::Seed(1);
    const int level = static_cast<int>(state.range(0));
    if (!engine.Scenes().LoadNow(level)) state.SkipWithError("level did not load");
    engine.Frame(kFrame);
    Press(engine, "Level Canvas/Skip Button");
    Press(engine, "Level Canvas/Task PopUp/Card/OK Button");
    engine.Frame(kFrame);

    eng::SceneObject* player = engine.Find("FPS Player");
    const std::vector<eng::EnemyBrain*> brains = engine.FindComponents<eng::EnemyBrain>();
    if (!player || brains.empty()) {
      state.SkipWithError("no player or no enemies in this level");
    } else {
      if (auto* body = player->GetComponent<eng::PlayerBody>()) body->invulnerable = true;
      if (auto* walker = player->GetComponent<eng::Walker>()) walker->SetEnabled(false);
      if (auto* controller = player->GetComponent<eng::CharacterController>()) controller->SetEnabled(false);
      if (eng::SceneObject* ui = engine.Find("UI Controller"))
        if (auto* manager = ui->GetComponent<UIManager>()) manager->watchTime = true;
      if (eng::SceneObject* mission = engine.Find("GameManager"))
        if (auto* manager = mission->GetComponent<GameManager>()) manager->sniperBool = false;

      eng::Vec3 middle(0);
      for (const eng::EnemyBrain* brain : brains) middle += brain->transform().Position();
      middle /= static_cast<float>(brains.size());
      player->transform().SetPosition(middle + eng::Vec3(0, 12, 0));
      for (eng::EnemyBrain* brain : brains) {
        brain->viewDistance = 1000;
        brain->Alert();
      }
      for (int i = 0; i < 60 * 3; ++i) engine.Frame(kFrame);  // turned to the player, past every reaction time
    }

    int shots = 0;
    for (const eng::EnemyBrain* brain : brains) shots -= brain->ShotsFired();
    for (auto _ : state) engine.Frame(kFrame);
    int inSight = 0;
    for (const eng::EnemyBrain* brain : engine.FindComponents<eng::EnemyBrain>()) {
      shots += brain->ShotsFired();
      inSight += brain->HasLineOfSight() && brain->CurrentState() == eng::EnemyBrain::State::Alert;
    }
    state.counters["enemies"] = static_cast<double>(brains.size());
    state.counters["in sight"] = inSight;
    state.counters["shots/s"] = benchmark::Counter(shots / kFrame, benchmark::Counter::kAvgIterations);
    if (eng::Time::TimeScale() != 1) state.SkipWithError("the level stopped under the benchmark");
  }
  eng::ProgressStore::SetCurrent(nullptr);
}
BENCHMARK(BM_LevelAllAlertFrame)->DenseRange(2, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
