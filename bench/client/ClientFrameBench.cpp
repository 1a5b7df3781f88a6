// Frames per second of the desktop client at 1024 x 576, in one run: the reference (a GL window that
// only clears, the driver's ceiling), the floor (Floor/*: the world's copy to the screen, the
// interface's area and the world's pixels drawn alone), the project's empty scene (a camera and the
// sky: the renderer's own floor) and every level's play view; each with its median and worst frame, its draw calls, the
// longest a frame spent on sound, its rate as a share of the reference's and of the empty scene's,
// and for the scenes where its frames go (FrameSplit: main_ms, world_ms, screen_ms).
// On llvmpipe run it as
//   LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen bench_client
// (both are set to these when unset). A frame is the client's whole frame: input, the engine's frame,
// drawing, the picture copied into the window; timed until the GPU is done.
// SNIPER_BENCH_FRAMES and SNIPER_BENCH_WARMUP set the frames counted (300) and before them (150: a level's fade from black is over);
// for instruction counts of whole frames, drawing included, run it under callgrind as
//   SNIPER_BENCH_FRAMES=10 SNIPER_BENCH_WARMUP=30 LP_NUM_THREADS=0 valgrind --tool=callgrind bench_client
// and read the part dumped after each benchmark.
// StartUp/* time the `sniper` program from its start to its first menu frame on screen, with the
// made-up sounds still to be made (a first run) and kept from an earlier run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "app/client/ClientApp.h"
#include "app/client/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/render/gl/MeshBuilder.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/ui/Button.h"

namespace {

constexpr int kWidth = 1024, kHeight = 576;

// SNIPER_BENCH_FRAMES and SNIPER_BENCH_WARMUP change the counts (a run under callgrind wants few).
int FromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && std::atoi(value) > 0 ? std::atoi(value) : otherwise;
}
const int kWarmUpFrames = FromEnvironment("SNIPER_BENCH_WARMUP", 150);
const int kFrames = FromEnvironment("SNIPER_BENCH_FRAMES", 300);

void Prepare() {
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Log::SetConsole(false);
}

double Seconds(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Frame rates measured so far in this run, for the shares.
double referenceFps = 0, emptySceneFps = 0;

void Report(benchmark::State& state, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["fps_median"] = 1 / median;
  state.counters["worst_ms"] = times.back() * 1000;
  state.counters["worst_x_median"] = times.back() / median;
  if (referenceFps > 0) state.counters["x_reference"] = 1 / median / referenceFps;
  if (emptySceneFps > 0) state.counters["x_empty_scene"] = 1 / median / emptySceneFps;
}

// Where a scene's frames go, each part's median in milliseconds: main_ms from the frame's start until
// the world is handed to the rasteriser (input, the engine's frame, the shadows, the mini-map and the
// world's vertices, all on this thread; the rasteriser meanwhile paints only the sky); world_ms from
// then until the world's picture is copied (the interface is laid out meanwhile, then the copy waits
// for the rasteriser's world); screen_ms from then until the frame is done (the interface handed
// over, the picture shown, and the copy and the interface rasterised).
class FrameSplit {
 public:
  using Clock = std::chrono::steady_clock;
  void Add(const eng::DrawStats& stats, Clock::time_point start, Clock::time_point end) {
    if (stats.worldCopied < stats.worldHandedOver || stats.worldHandedOver < start) return;  // no world drawn
    main_.push_back(Milliseconds(start, stats.worldHandedOver));
    world_.push_back(Milliseconds(stats.worldHandedOver, stats.worldCopied));
    screen_.push_back(Milliseconds(stats.worldCopied, end));
  }
  void Report(benchmark::State& state) {
    if (main_.empty()) return;
    state.counters["main_ms"] = Median(main_);
    state.counters["world_ms"] = Median(world_);
    state.counters["screen_ms"] = Median(screen_);
  }

 private:
  static double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  }
  std::vector<double> main_, world_, screen_;
};

// A window of the same size on the same driver that draws with `frame` and shows its picture, timed
// as a scene's frames are; `prepare` runs once with the window's context current.
template <class Setup, class Frame>
std::vector<double> WindowFrames(benchmark::State& state, const char* name, Setup prepare, Frame frame) {
  Prepare();
  std::vector<double> times;
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    state.SkipWithError("SDL does not start here");
    return times;
  }
  {
    auto window = client::Window::Open("reference", kWidth, kHeight, false);
    if (!window) {
      state.SkipWithError("no GL window here");
      SDL_Quit();
      return times;
    }
    SDL_GL_SetSwapInterval(0);
    auto resources = prepare();
    const auto whole = [&] {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, kWidth, kHeight);
      frame(resources);
      window->Swap();
      glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) whole();
    CALLGRIND_ZERO_STATS;
    for (auto _ : state) {
      const uint64_t start = SDL_GetPerformanceCounter();
      whole();
      const double seconds = Seconds(start, SDL_GetPerformanceCounter());
      state.SetIterationTime(seconds);
      times.push_back(seconds);
    }
    CALLGRIND_DUMP_STATS_AT(name);
  }
  SDL_Quit();
  return times;
}

// The reference: a window that only clears its picture and shows it.
void EmptyWindow(benchmark::State& state) {
  const auto times = WindowFrames(
      state, "reference", [] { return 0; },
      [](int) {
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
      });
  if (times.empty()) return;
  referenceFps = 1 / Median(times);
  Report(state, times);
  state.counters["draw_calls"] = 0;
}
BENCHMARK(EmptyWindow)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The parts of a level's frame that no scene can do without, drawn alone the way the renderer draws
// them: the world's half-size picture copied to the whole screen (its copy shader, into a frame without
// a depth buffer), and with it one translucent tinted quad of the interface's area on level 7's play
// view (232 000 pixels, the sum of its quads), drawn by the interface's batch as it draws its common
// case (the tinted shader, premultiplied alpha, smooth sampling). A level's rate against these shows
// how much of its frame is the driver's floor.
constexpr float kInterfacePixels = 232000;

// Floor/WorldPixelsAndCopy is the copy with the half-size picture first filled once by the mesh shader (its
// shadowed build, one look-up in the sun's map a pixel) with the depth test on, as a level's world
// fills it: the least a world that covers the screen costs.
enum class FloorPart { Copy, CopyAndInterface, WorldPixelsAndCopy };

struct FloorResources {
  eng::RenderTarget world;
  std::unique_ptr<eng::GlProgram> copy;
  GLuint vao = 0;
  std::unique_ptr<eng::GlTexture> sprite;
  std::unique_ptr<eng::QuadBatch> batch;
  eng::DrawStats stats;
  std::unique_ptr<eng::GlProgram> mesh;
  GLuint instances = 0;
  std::unique_ptr<eng::GlMesh> plane;
  std::unique_ptr<eng::ShadowMap> shadows;
};

// The unit plane turned to face the view and stretched over the whole of clip space, at half depth.
eng::MeshInstance ScreenFillingPlane() {
  eng::MeshInstance plane;
  plane.model = eng::Mat4(glm::vec4(2, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 2, 0, 0), glm::vec4(0, 0, 0.5f, 1));
  plane.normal = glm::inverseTranspose(glm::mat3(plane.model));
  plane.color = {0.5f, 0.45f, 0.4f, 1};
  return plane;
}

void Floor(benchmark::State& state, FloorPart part) {
  const auto prepare = [] {
    auto r = std::make_unique<FloorResources>();
    r->world.Resize(kWidth / 2, kHeight / 2);
    r->copy = eng::GlProgram::Build("copy", eng::shaders::kCopyVertex, eng::shaders::kCopyFragment);
    glGenVertexArrays(1, &r->vao);
    const std::vector<uint8_t> white(16 * 16 * 4, 255);
    r->sprite = std::make_unique<eng::GlTexture>(16, 16, white.data());
    r->batch = std::make_unique<eng::QuadBatch>();
    const std::string shadowed = "#define SHADOWS\n";
    r->mesh = eng::GlProgram::Build("mesh", shadowed + eng::shaders::kMeshVertex, shadowed + eng::shaders::kMeshFragment);
    glGenBuffers(1, &r->instances);
    r->plane = std::make_unique<eng::GlMesh>(eng::MeshBuilder::Plane(), r->instances);
    r->shadows = std::make_unique<eng::ShadowMap>();
    r->shadows->Bind();
    return r;
  };
  const auto frame = [part](std::unique_ptr<FloorResources>& r) {
    r->world.Bind();
    glClearColor(0.4f, 0.5f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (part == FloorPart::WorldPixelsAndCopy) {
      r->mesh->Use();
      const eng::Mat4 identity(1);
      glUniformMatrix4fv(r->mesh->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(identity));
      glUniformMatrix4fv(r->mesh->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(identity));
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, r->shadows->Texture());
      glUniform1i(r->mesh->Uniform("uShadowMap"), 1);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      r->plane->Draw({ScreenFillingPlane()});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    r->copy->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r->world.ColorTexture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glUniform1i(r->copy->Uniform("uPicture"), 0);
    glBindVertexArray(r->vao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    if (part != FloorPart::CopyAndInterface) return;
    glEnable(GL_BLEND);
    r->batch->Begin(glm::ortho(0.0f, static_cast<float>(kWidth), 0.0f, static_cast<float>(kHeight)), r->stats);
    const float side = std::sqrt(kInterfacePixels);
    r->batch->Rect(r->sprite->Id(), {10, 10}, {10 + side * 1.6f, 10 + side / 1.6f}, {0, 0}, {1, 1}, {1, 1, 1, 0.5f});
    r->batch->Flush();
    glDisable(GL_BLEND);
  };
  const char* names[] = {"floor: world copy", "floor: world copy and interface", "floor: world pixels and copy"};
  const auto times = WindowFrames(state, names[static_cast<int>(part)], prepare, frame);
  if (!times.empty()) Report(state, times);
}
BENCHMARK_CAPTURE(Floor, WorldCopy, FloorPart::Copy)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, WorldCopyAndInterfaceArea, FloorPart::CopyAndInterface)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, WorldPixelsAndCopy, FloorPart::WorldPixelsAndCopy)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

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
  options.soundCacheDir = (std::filesystem::temp_directory_path() / "sniper-bench-sounds").string();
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

  // Under callgrind (LP_NUM_THREADS=0 draws on this thread) the counted frames are a part of their own.
  CALLGRIND_ZERO_STATS;
  const eng::AudioSystem* audio = app.GetEngine().GetSystem<eng::AudioSystem>();
  std::vector<double> times;
  FrameSplit split;
  double soundWorst = 0;
  for (auto _ : state) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const auto started = std::chrono::steady_clock::now();
    app.Frame(1.0 / 60);
    glFinish();
    const double seconds = Seconds(start, SDL_GetPerformanceCounter());
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    split.Add(app.LastStats(), started, std::chrono::steady_clock::now());
    if (audio) soundWorst = std::max(soundWorst, audio->FrameSeconds());
  }
  CALLGRIND_DUMP_STATS_AT(scene.c_str());
  if (scene == "Empty") emptySceneFps = 1 / Median(times);
  Report(state, times);
  split.Report(state);
  state.counters["draw_calls"] = app.LastStats().drawCalls;
  state.counters["meshes"] = app.LastStats().meshes;
  state.counters["sound_worst_ms"] = soundWorst * 1000;
}

void EmptyScene(benchmark::State& state) { Frames(state, std::string(SNIPER_BENCH_DIR) + "/content", "Empty", 0); }
BENCHMARK(EmptyScene)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

const bool kLevelsRegistered = [] {
  for (int level = 1; level <= 10; ++level) {
    const std::string name = "PlayView/Level" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    benchmark::RegisterBenchmark(
        name.c_str(),
        [level](benchmark::State& state) { Frames(state, SNIPER_CONTENT_DIR, std::to_string(level), level); })
        ->UseManualTime()
        ->Iterations(kFrames)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// Starts `sniper` on the menu and waits for its line about the first frame on screen; the seconds
// from before the process was made to that line (0 when it never came). The program is then ended.
double FirstMenuFrame(const std::string& dataHome) {
  int out[2];
  if (pipe(out) != 0) return 0;
  const uint64_t start = SDL_GetPerformanceCounter();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    const std::string store = dataHome + "/progress.db";
    execl(SNIPER_CLIENT_PATH, SNIPER_CLIENT_PATH, "--store", store.c_str(), "--content", SNIPER_CONTENT_DIR,
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  double seconds = 0;
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find(client::ClientApp::kFirstFrameLine) != std::string::npos) {
      seconds = Seconds(start, SDL_GetPerformanceCounter());
      break;
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(out[0]);
  return seconds;
}

void StartUp(benchmark::State& state, bool soundsKept) {
  Prepare();
  const std::string dataHome = (std::filesystem::temp_directory_path() / "sniper-bench-startup").string();
  std::filesystem::remove_all(dataHome);
  if (soundsKept) FirstMenuFrame(dataHome);  // a first run makes and keeps the sounds
  std::vector<double> times;
  for (auto _ : state) {
    if (!soundsKept) std::filesystem::remove_all(dataHome);
    const double seconds = FirstMenuFrame(dataHome);
    if (seconds <= 0) {
      state.SkipWithError("sniper did not show a frame");
      return;
    }
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1000;
  state.counters["worst_ms"] = times.back() * 1000;
}
BENCHMARK_CAPTURE(StartUp, FirstMenuFrame_SoundsToMake, false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, FirstMenuFrame_SoundsKept, true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
