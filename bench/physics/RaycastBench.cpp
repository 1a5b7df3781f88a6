/*
 * Times physics queries and the fixed step against a random yard of boxes. Yard builds the engine,
 * the boxes and a table of 1024 rays before timing starts, and the ray benchmarks walk that table
 * in a circle, one ray per iteration. The fixed step benchmark adds ground, falling bodies and
 * triggers to the same yard and steps physics directly, without running engine frames.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using eng::Vec3;

struct Ray {
  Vec3 origin, direction;
};

// A level-sized yard: 300 boxes of 0.5 to 3 m over 80 × 80 m, and rays from head height in all directions.
class Yard {
 public:
  explicit Yard(int boxes) {
    eng::Log::SetConsole(false);
    engine_ = std::make_unique<eng::Engine>();
    // The constant seed gives each run of a build the same boxes and rays, so timings can be
    // compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-40, 40), size(0.5f, 3), turn(-1, 1);
    for (int i = 0; i < boxes; ++i) {
      eng::SceneObject* o = engine_->CreateObject("Box");
      o->transform().localPosition = Vec3(across(rng), size(rng) / 2, across(rng));
      o->transform().localRotation = glm::angleAxis(turn(rng) * 3.14f, Vec3(0, 1, 0));
      o->AddComponent<eng::BoxCollider>()->size = Vec3(size(rng), size(rng), size(rng));
      // Every fourth box goes on layer 13, 75 of 300, which gives the layer mask benchmark a
      // minority to pick out.
      o->SetLayer(i % 4 == 0 ? 13 : 0);
    }
    // No frame runs before the queries, so the positions set above are handed to physics here.
    eng::PhysicsSystem::Of(*engine_).SyncTransforms();
    for (int i = 0; i < 1024; ++i) {
      // Scaling y by 0.2 keeps most rays fairly flat. The small offset gives an all-zero draw a
      // length, since normalizing a zero vector yields NaN.
      const Vec3 dir = glm::normalize(Vec3(turn(rng), turn(rng) * 0.2f, turn(rng)) + Vec3(1e-4f));
      rays_.push_back({Vec3(across(rng), 1.6f, across(rng)), dir});
    }
  }
  eng::Engine& engine() { return *engine_; }
  eng::PhysicsSystem& physics() { return eng::PhysicsSystem::Of(*engine_); }
  // The mask wraps the index because the table size is a power of two: 1025 & 1023 is 1.
  const Ray& ray(size_t i) const { return rays_[i & 1023]; }

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::vector<Ray> rays_;
};

void BM_RaycastNearest(benchmark::State& state) {
  Yard yard(static_cast<int>(state.range(0)));
  const float reach = static_cast<float>(state.range(1));
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    eng::RaycastHit hit;
    const Ray& r = yard.ray(i++);
    hits += yard.physics().Raycast(r.origin, r.direction, reach, hit);
  }
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
// Arguments are box count and reach; the second and third runs each change one of them against the
// first.
BENCHMARK(BM_RaycastNearest)->Args({300, 100})->Args({300, 10000})->Args({1000, 100});

void BM_RaycastLayerMask(benchmark::State& state) {
  Yard yard(300);
  size_t i = 0;
  for (auto _ : state) {
    eng::RaycastHit hit;
    const Ray& r = yard.ray(i++);
    benchmark::DoNotOptimize(yard.physics().Raycast(r.origin, r.direction, 10000, hit, 1u << 13));
  }
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaycastLayerMask);

void BM_RaycastAll(benchmark::State& state) {
  Yard yard(300);
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = yard.ray(i++);
    benchmark::DoNotOptimize(yard.physics().RaycastAll(r.origin, r.direction, 100));
  }
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaycastAll);

// One fixed step of a busy level: 300 static boxes, 20 falling crates, 10 trigger zones.
void BM_FixedStep(benchmark::State& state) {
  Yard yard(300);
  eng::SceneObject* ground = yard.engine().CreateObject("Ground");
  // Half the 1 m thickness below zero, so the top face lies at y = 0.
  ground->transform().localPosition = Vec3(0, -0.5f, 0);
  ground->AddComponent<eng::BoxCollider>()->size = Vec3(100, 1, 100);
  for (int i = 0; i < 20; ++i) {
    eng::SceneObject* crate = yard.engine().CreateObject("Crate");
    crate->transform().localPosition = Vec3(i * 3.0f - 30, 8, 2);
    crate->AddComponent<eng::SphereCollider>()->radius = 0.3f;
    crate->AddComponent<eng::Rigidbody>();
  }
  for (int i = 0; i < 10; ++i) {
    eng::SceneObject* zone = yard.engine().CreateObject("Zone");
    // Zone i shares x and z with crate 2i (zone 1 and crate 2 are both at x = -24), so every
    // second crate starts right above a trigger.
    zone->transform().localPosition = Vec3(i * 6.0f - 30, 1, 2);
    auto* box = zone->AddComponent<eng::BoxCollider>();
    box->size = Vec3(3);
    box->isTrigger = true;
  }
  // The scene is not reset between iterations, so the average covers the fall and whatever follows
  // it.
  for (auto _ : state) yard.physics().OnFixedStep(0.02);
}
BENCHMARK(BM_FixedStep);

}  // namespace
