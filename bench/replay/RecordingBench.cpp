// What recording costs a frame, what a state digest costs, and how fast a recording replays headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "ads/AdPlatform.h"
#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRecorder.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"
#include "app/sim/StateDigest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputEvent.h"

namespace {

// Level 6 after a second of play, as a recording or a digest finds it.
std::unique_ptr<eng::Engine> Level6() {
  eng::Log::SetConsole(false);
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
  auto engine = std::make_unique<eng::Engine>();
  engine->Scenes().LoadNow(6);
  for (int i = 0; i < 60; ++i) engine->Frame(1.0 / 60);
  return engine;
}

// The recorder's share of a frame while the player looks around with the mouse: the look finger's
// move and the mouse axes, the wall clock's check, the frame's length on its line.
void BM_RecordLookingFrame(benchmark::State& state) {
  const std::unique_ptr<eng::Engine> engine = Level6();
  std::string error;
  const std::string file = std::filesystem::temp_directory_path().string() + "/sniper-bench-recording.scn";
  auto recorder = sim::ScenarioRecorder::Open({file}, error);
  recorder->Begin(6);
  eng::InputEvent move;
  move.kind = eng::InputEvent::Kind::Touch;
  move.phase = eng::TouchPhase::Moved;
  move.finger = 1;
  eng::InputEvent axis;
  axis.kind = eng::InputEvent::Kind::EngineAxis;
  axis.name = "Mouse X";
  float x = 500;
  for (auto _ : state) {
    recorder->BeforeFrame();
    x += 0.25f;
    move.point = {x, 300};
    axis.value = x;
    recorder->OnInput(move);
    recorder->OnInput(axis);
    recorder->AfterFrame(*engine, 0.0167);
  }
  recorder->Finish(*engine);
  state.counters["bytes/frame"] = static_cast<double>(recorder->Size()) / static_cast<double>(state.iterations());
  std::filesystem::remove(file);
}
BENCHMARK(BM_RecordLookingFrame)->Unit(benchmark::kMicrosecond);

void BM_StateDigestOfLevel6(benchmark::State& state) {
  const std::unique_ptr<eng::Engine> engine = Level6();
  for (auto _ : state) benchmark::DoNotOptimize(sim::StateDigest::Of(*engine));
}
BENCHMARK(BM_StateDigestOfLevel6)->Unit(benchmark::kMicrosecond);

// The level 6 recording kept under tests (44.6 s of play), replayed headless as sniper-sim does.
void BM_ReplayLevel6Recording(benchmark::State& state) {
  eng::Log::SetConsole(false);
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
  const sim::Script script =
      sim::ScriptParser::ParseFile(std::string(SNIPER_CONTENT_DIR) + "/../tests/scenarios/recordings/level06-lost.scn");
  for (auto _ : state) {
    std::ostringstream out;
    sim::ScenarioRunner runner(sim::RunOptions{}, out);
    runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
    if (runner.Run(script) != sim::ScenarioRunner::kAllPassed) state.SkipWithError("the replay failed");
  }
  state.counters["x real time"] =
      benchmark::Counter(44.6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayLevel6Recording)->Unit(benchmark::kMillisecond);

}  // namespace
