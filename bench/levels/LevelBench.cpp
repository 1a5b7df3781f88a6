#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace {

// Steady play of each level scene, headless: the opening is over and the frame is what remains.
void BM_LevelFrame(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::ProgressStore store;
  store.OpenInMemory();
  eng::ProgressStore::SetCurrent(&store);
  {
    eng::Engine engine;
    if (!engine.Scenes().LoadNow(static_cast<int>(state.range(0)))) state.SkipWithError("level did not load");
    for (int i = 0; i < 60 * 8; ++i) engine.Frame(1.0 / 60);  // past every opening
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(engine.Objects().size());
  }
  eng::ProgressStore::SetCurrent(nullptr);
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

// Loading each level scene from its file, replacing the previous copy.
void BM_LevelLoad(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::ProgressStore store;
  store.OpenInMemory();
  eng::ProgressStore::SetCurrent(&store);
  {
    eng::Engine engine;
    for (auto _ : state)
      if (!engine.Scenes().LoadNow(static_cast<int>(state.range(0)))) state.SkipWithError("level did not load");
  }
  eng::ProgressStore::SetCurrent(nullptr);
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace
