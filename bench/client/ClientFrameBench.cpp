// Frames per second of the desktop client: every level's play view and an empty scene (a camera
// and nothing else: the renderer's ceiling on the driver), at 1024 x 576. On llvmpipe run it as
//   LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen bench_client
// (both are set to these when unset). A frame is the client's whole frame: input, the engine's frame,
// drawing, the picture copied into the window; timed until the GPU is done.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

namespace {

constexpr int kWarmUpFrames = 90;

void Prepare() {
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Log::SetConsole(false);
}

void Click(eng::Engine& engine, const char* path) {
  if (eng::SceneObject* o = engine.Find(path))
    if (auto* button = o->GetComponent<eng::Button>()) button->Click();
}

// Runs one scene; `level` > 0 skips the level's opening into its play view first.
void Frames(benchmark::State& state, const std::string& contentDir, const std::string& scene, int level) {
  Prepare();
  client::ClientOptions options;
  options.contentDir = contentDir;
  options.scene = scene;
  options.storePath = (std::filesystem::temp_directory_path() / "sniper-bench-client.db").string();
  client::ClientApp app(options);
  if (!app.Start()) {
    state.SkipWithError("the client does not start here");
    return;
  }
  app.Frame(1.0 / 60);
  if (level > 0) {
    Click(app.GetEngine(), "Level Canvas/Skip Button");
    app.Frame(1.0 / 60);
    Click(app.GetEngine(), "Level Canvas/Task PopUp/Card/OK Button");
  }
  for (int i = 0; i < kWarmUpFrames; ++i) app.Frame(1.0 / 60);
  glFinish();  // the warm-up's frames may still be drawing; they must not count to the first measured one

  std::vector<double> times;
  for (auto _ : state) {
    const uint64_t start = SDL_GetPerformanceCounter();
    app.Frame(1.0 / 60);
    glFinish();
    const double seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["fps_median"] = 1 / median;
  state.counters["worst_ms"] = times.back() * 1000;
  state.counters["draw_calls"] = app.LastStats().drawCalls;
  state.counters["meshes"] = app.LastStats().meshes;
}

void EmptyScene(benchmark::State& state) { Frames(state, std::string(SNIPER_BENCH_DIR) + "/content", "Empty", 0); }
BENCHMARK(EmptyScene)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

const bool kLevelsRegistered = [] {
  for (int level = 1; level <= 10; ++level) {
    const std::string name = "PlayView/Level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    benchmark::RegisterBenchmark(
        name.c_str(),
        [level](benchmark::State& state) { Frames(state, SNIPER_CONTENT_DIR, std::to_string(level), level); })
        ->UseManualTime()
        ->Iterations(300)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
