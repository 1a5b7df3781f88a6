#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/RaycastHit.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"

namespace {

using eng::Vec3;

// The gun's hit test (Weapon::AimRay: every collider along an endless ray from the player camera, the
// player's own skipped) in the full level 8 scene, over a fan of directions around the player: all
// headings, from 10 degrees down to 10 degrees up.
void BM_GunHitTestLevel08(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::ProgressStore store;
  store.OpenInMemory();
  eng::ProgressStore::SetCurrent(&store);
  {
    eng::Engine engine;
    if (!engine.Scenes().LoadNow(8)) state.SkipWithError("level 8 did not load");
    for (int i = 0; i < 60 * 8; ++i) engine.Frame(1.0 / 60);  // past the opening
    const eng::WeaponRack* rack = engine.FindComponent<eng::WeaponRack>();
    const eng::Weapon* gun = rack ? rack->CurrentWeapon() : nullptr;
    if (!gun) {
      state.SkipWithError("no weapon in hand");
    } else {
      std::vector<Vec3> directions;
      for (int i = 0; i < 720; ++i) {
        const float heading = glm::radians(static_cast<float>(i) * 0.5f);
        const float tilt = glm::radians(-10 + 20 * static_cast<float>(i % 9) / 8);
        directions.emplace_back(std::cos(tilt) * std::sin(heading), std::sin(tilt), std::cos(tilt) * std::cos(heading));
      }
      const Vec3 origin = gun->AimOrigin();
      size_t next = 0;
      long struck = 0;
      for (auto _ : state) {
        eng::RaycastHit hit;
        struck += gun->AimRay(origin, directions[next], hit);
        next = (next + 1) % directions.size();
      }
      state.SetItemsProcessed(state.iterations());
      state.counters["struck"] = static_cast<double>(struck) / static_cast<double>(state.iterations());
    }
  }
  eng::ProgressStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GunHitTestLevel08)->Unit(benchmark::kMicrosecond);

}  // namespace
