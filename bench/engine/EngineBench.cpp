/*
 * Times three engine workloads without any game content: frames full of small updating components,
 * frames in which a fixed share of waiting sequences resumes, and the loading of a generated scene
 * file. Each benchmark builds its objects or files first, so only the loop over state is timed.
 * The two component types at the top supply the load, and registering them lets scene JSON name
 * them.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace {

// A typical small per-frame component: reads the clock and moves its object.
class Spinner : public eng::Component {
 public:
  float speed = 1;
  void OnUpdate() override { transform().localPosition.x += speed * static_cast<float>(eng::Time::DeltaTime()); }
};

class Sleeper : public eng::Component {
 public:
  // Never finishes: each resume goes straight back into a wait of the same length, so the number
  // of live sequences stays constant while frames are timed.
  eng::Sequence Wait(double seconds) {
    while (true) co_await eng::WaitGame{seconds};
  }
};

REGISTER_COMPONENT(Spinner, 0) { t.Field("speed", &Spinner::speed); }
REGISTER_COMPONENT(Sleeper, 0) {}

eng::EngineConfig NoContent() { return {std::filesystem::temp_directory_path().string() + "/sniper-bench-none"}; }

// 1 000 objects with 3 updating components each.
void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine(NoContent());
  for (int i = 0; i < 1000; ++i) {
    eng::SceneObject* o = engine.CreateObject("Object " + std::to_string(i));
    for (int k = 0; k < 3; ++k) o->AddComponent<Spinner>();
  }
  // One untimed frame keeps first-frame work of the new components out of the measurement.
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

// 10 000 waiting sequences of which 100 resume each frame.
void BM_FrameOf10000SequencesWith100Resuming(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::Engine engine(NoContent());
  const double dt = 1.0 / 60;
  std::vector<Sleeper*> hosts;
  for (int i = 0; i < 100; ++i) hosts.push_back(engine.CreateObject("Host")->AddComponent<Sleeper>());
  // Periods of 100 frames with staggered phases: 100 of them come due in every frame.
  for (int i = 0; i < 10000; ++i) {
    Sleeper* host = hosts[static_cast<size_t>(i % 100)];
    if (i % 100 == 0) engine.Frame(dt);
    // A frame runs before each batch of 100, so batch 0 starts one frame ahead of batch 1. The
    // microsecond taken off keeps rounding in the summed frame times from pushing a resume to
    // frame 101.
    host->StartSequence(host->Wait(100 * dt - 1e-6));
  }
  for (auto _ : state) engine.Frame(dt);
}
BENCHMARK(BM_FrameOf10000SequencesWith100Resuming)->Unit(benchmark::kMicrosecond);

// Loading a 2 000-object scene file.
void BM_Load2000ObjectScene(benchmark::State& state) {
  eng::Log::SetConsole(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sniper-bench-scene";
  std::filesystem::create_directories(dir / "scenes");
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < 200; ++i) {
    nlohmann::json group = {{"name", "Group " + std::to_string(i)}, {"position", {i, 0, 0}}, {"children", nlohmann::json::array()}};
    for (int k = 0; k < 9; ++k)
      group["children"].push_back({{"name", "Item " + std::to_string(k)},
                                   {"position", {0, k, 0}},
                                   {"rotation", {0, 45, 0}},
                                   {"components", {{{"type", "Spinner"}, {"speed", 2.5}}}}});
    objects.push_back(group);
  }
  std::ofstream(dir / "scenes" / "Big.json") << nlohmann::json{{"name", "Big"}, {"objects", objects}}.dump();
  // Big is the first entry, hence index 0 in LoadNow below. Both streams are temporaries that
  // close at their semicolon, so the files are complete before the engine starts.
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Big"]})";
  eng::Engine engine(eng::EngineConfig{dir.string()});
  for (auto _ : state) {
    if (!engine.Scenes().LoadNow(0)) state.SkipWithError("load failed");
  }
  // 200 groups with 9 children each make 200 * 10 = 2000 objects.
  state.counters["objects"] = static_cast<double>(engine.Objects().size());
}
BENCHMARK(BM_Load2000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
