#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/shooter/EnemyBrain.h"
#include "platform/store/ProgressStore.h"

namespace {

// The player as the enemies see him: a body with a controller and the weapon rack at his eyes.
const char* const kPlayer = R"({"name": "FPS Player", "tag": "Player",
  "components": [{"type": "PlayerBody", "hitPoints": 1e9, "hitPainSeconds": 0},
                 {"type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8}],
  "children": [{"name": "FPS Weapons", "position": [0, 1.6, 0], "components": [{"type": "WeaponRack"}]}]})";

// A frame of a fight, headless: the player on open ground among crates, and N copies of the game's
// "Enemy Soldier" template in a ring 10 to 35 units away, all alert, turning and shooting at him.
// The busiest level holds about a dozen enemies; N = 0 is the same ground and player without them.
void BM_AlertEnemiesFrame(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::ProgressStore store;
  store.OpenInMemory();
  eng::ProgressStore::SetCurrent(&store);
  {
    eng::Engine engine;
    eng::Random::Seed(1);
    eng::SceneObject* ground = engine.CreateObject("Ground");
    ground->transform().localPosition = eng::Vec3(0, -0.5f, 0);
    ground->AddComponent<eng::BoxCollider>()->size = eng::Vec3(200, 1, 200);
    for (int i = 0; i < 24; ++i) {
      const float angle = 0.26f * static_cast<float>(i);
      eng::SceneObject* crate = engine.CreateObject("Crate");
      crate->transform().localPosition = eng::Vec3(std::sin(angle) * 45, 0.75f, std::cos(angle) * 45);
      crate->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1.5f);
    }
    const auto player = std::make_shared<const eng::Template>("FPS Player", "templates/FPS Player.json",
                                                              nlohmann::json::parse(kPlayer));
    if (!engine.Instantiate(eng::TemplateRef{player, {}})) state.SkipWithError("the player was not made");

    const eng::TemplateRef soldier{engine.LoadTemplate("Enemy Soldier"), {}};
    if (!soldier) state.SkipWithError("no Enemy Soldier template");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const float distance = 10 + 25 * static_cast<float>(i % 4) / 3;
      const eng::Vec3 feet(std::sin(angle) * distance, 0, std::cos(angle) * distance);
      const eng::Quat facing = glm::angleAxis(angle + 3.14159265f, eng::Vec3(0, 1, 0));
      if (eng::SceneObject* enemy = engine.Instantiate(soldier, feet, facing))
        enemy->GetComponent<eng::EnemyBrain>()->Alert();
    }
    for (int i = 0; i < 60 * 3; ++i) engine.Frame(1.0 / 60);  // past every reaction time

    int shots = 0;
    for (auto* brain : engine.FindComponents<eng::EnemyBrain>()) shots -= brain->ShotsFired();
    for (auto _ : state) engine.Frame(1.0 / 60);
    for (auto* brain : engine.FindComponents<eng::EnemyBrain>()) shots += brain->ShotsFired();
    state.counters["shots/frame"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
  }
  eng::ProgressStore::SetCurrent(nullptr);
}
BENCHMARK(BM_AlertEnemiesFrame)->Arg(0)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
