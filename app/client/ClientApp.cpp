#include "app/client/ClientApp.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>

#include "app/client/FramePacer.h"
#include "app/client/KeyBindings.h"
#include "app/client/SdlInput.h"
#include "app/client/Window.h"
#include "app/sim/RunOptions.h"
#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRecorder.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"
#include "ads/AdPlatform.h"
#include "hud/GUIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/ClipBank.h"
#include "platform/audio/sdl/ClipSynth.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/input/BackendInput.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/shooter/PainFadeOverlay.h"
#include "platform/store/ProgressStore.h"

namespace client {
namespace {

constexpr double kScreenshotStep = 1.0 / 60;

double Seconds(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

ClientApp* ClientApp::running_ = nullptr;

ClientApp::ClientApp(ClientOptions options) : options_(std::move(options)) {}

ClientApp::~ClientApp() { Shutdown(); }

int ClientApp::Run() {
  if (!Start()) {
    Shutdown();
    return 1;
  }
  if (!options_.script.empty()) {
    const int code = RunScript();
    Shutdown();
    return code;
  }
  // Screenshots run on a fixed step as fast as they can, so the same frame comes out every time.
  const bool fixedStep = !options_.screenshot.empty();
  FramePacer pacer(fixedStep ? 0 : window_->RefreshRate());
  while (active_) {
    if (!fixedStep) {
      const int cap = display_->FrameRateCap();
      pacer.SetRate(cap > 0 ? cap : window_->RefreshRate());
    }
    const double dt = pacer.Tick();
    Frame(fixedStep ? kScreenshotStep : dt);
    if (!fixedStep) pacer.Wait();
  }
  Shutdown();
  return failed_ ? 1 : 0;
}

bool ClientApp::Start() {
  if (!Window::HasDisplay()) {
    if (options_.screenshot.empty()) {
      std::cerr << "sniper: no display here (DISPLAY and WAYLAND_DISPLAY are unset); take a picture with "
                   "'sniper --screenshot shot.png --at 5' (renders off-screen) or play a mission headless with "
                   "'sniper-sim SCRIPT.scn'\n";
      failed_ = true;
      return false;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  // The sprites painted in code need no window: they are painted while the store, the window and
  // the GL context open, which take about as long.
  atlas_ = eng::SpriteAtlasImage::Start();
  // A script's runner keeps its own store (a fresh one unless --store is given).
  if (options_.script.empty()) {
    const std::string store = options_.storePath.empty() ? ClientOptions::DefaultStorePath() : options_.storePath;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(store).parent_path(), ec);
    if (!eng::ProgressStore::Get().Open(store))
      eng::Log::Warning("Progress is kept in memory this session: \"" + store + "\" cannot be written");
  }
  display_.emplace(options_);
  StartMakingSounds();  // on a worker, while the window, the renderer and the scene come up
  if (!OpenWindow()) {
    failed_ = true;
    return false;
  }
  running_ = this;
  if (!options_.script.empty()) return true;

  if (!options_.record.empty() && !StartRecorder(options_.record)) {
    failed_ = true;
    return false;
  }
  if (!OpenGame(-1)) {
    std::cerr << "sniper: cannot open the scene \"" << options_.scene << "\"; the build list (" << options_.contentDir
              << "/scenes/build.json) has " << engine_->Scenes().SceneCount() << " scenes:";
    for (int i = 0; i < engine_->Scenes().SceneCount(); ++i)
      std::cerr << " " << i << "=" << engine_->Scenes().NameAt(i);
    std::cerr << "\n";
    failed_ = true;
    return false;
  }
  active_ = true;
  return true;
}

// Every clip the content lists, the music last: it is the longest to make, and the menu shows before
// it is ready (it starts playing when it is).
void ClientApp::StartMakingSounds() {
  if (sounds_) return;
  const std::string cache = options_.soundCacheDir.empty() ? ClientOptions::DefaultSoundCache() : options_.soundCacheDir;
  sounds_ = std::make_shared<eng::ClipBank>(eng::SdlAudioBackend::kRate, cache);
  eng::AudioClipRegistry clips;
  clips.Load(options_.contentDir);
  for (const bool music : {false, true})
    for (const auto& [name, clip] : clips.Listed())
      if ((eng::ClipSynth::KindOf(name) == eng::ClipSynth::Kind::Music) == music && clip.file.empty() && clip.length > 0)
        sounds_->Request(name, clip.length);
}

// A scene's sounds are ready before its first frame, all but the music: a shot or a click must not
// wait for the worker (by now it has usually made them all).
void ClientApp::OpenSound() {
  auto sound = eng::SdlAudioBackend::Open(options_.contentDir, sounds_);
  eng::AudioSystem* audio = engine_->GetSystem<eng::AudioSystem>();
  if (!sound || !audio) return;
  for (const auto& [name, clip] : audio->Clips().Listed())
    if (eng::ClipSynth::KindOf(name) != eng::ClipSynth::Kind::Music && clip.file.empty() && clip.length > 0)
      sounds_->Wait(name, clip.length);
  audio->SetBackend(std::move(sound));
}

bool ClientApp::OpenGame(int index) {
  ownEngine_ = std::make_unique<eng::Engine>(eng::EngineConfig{options_.contentDir});
  if (index < 0) index = SceneIndex();
  if (index < 0) return false;
  if (recorder_) recorder_->Begin(index);
  return engine_->Scenes().LoadNow(index);
}

bool ClientApp::StartRecorder(const std::string& path) {
  sim::ScenarioRecorder::Setup setup;
  setup.path = path;
  setup.contentDir = options_.contentDir;
  setup.digestEvery = options_.digestEvery;
  std::string error;
  recorder_ = sim::ScenarioRecorder::Open(std::move(setup), error);
  if (!recorder_) {
    std::cerr << "sniper: " << error << "\n";
    return false;
  }
  // Ad events in frame order, as the replay has them; the worker thread's timing cannot be replayed.
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
  eng::Log::Info("Recording into " + path);
  return true;
}

// F9, between frames. A recording starts from the start of the scene shown, on a fresh engine, exactly
// as its replay starts; stopping it writes the state digest and closes the file.
void ClientApp::ToggleRecording() {
  if (recorder_) {
    recorder_->Finish(*engine_);
    eng::Log::Info("Recording saved: " + recorder_->Path());
    recorder_.reset();
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(ClientOptions::RecordingsFolder(), ec);
  std::string stamp = eng::IsoDateTime::Format(eng::WallClock::SystemNow());
  for (char& ch : stamp)
    if (ch == ':') ch = '-';
  const std::string path = ClientOptions::RecordingsFolder() + "/recording-" + stamp + ".scn";
  const int index = engine_->Scenes().CurrentIndex();
  if (!StartRecorder(path)) return;
  eng::ProgressStore::Get().Flush();
  ownEngine_.reset();
  if (!OpenGame(index)) {
    std::cerr << "sniper: the scene " << index << " does not open again for the recording\n";
    active_ = false;
    failed_ = true;
  }
}

bool ClientApp::OpenWindow() {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "sniper: SDL does not start: " << SDL_GetError() << "\n";
    return false;
  }
  sdlStarted_ = true;
  window_ = Window::Open("Sniper", options_.windowWidth, options_.windowHeight, display_->Fullscreen());
  if (!window_) return false;
  renderer_ = std::make_unique<eng::GlRenderer>(options_.contentDir, std::move(atlas_));
  if (!renderer_->Ready()) {
    std::cerr << "sniper: the renderer's shaders do not build on this GL driver (see the log above)\n";
    return false;
  }
  ApplyDisplay();
  if (renderer_->WorldScale() < 1)
    eng::Log::Info("The world is drawn at " + std::to_string(static_cast<int>(renderer_->WorldScale() * 100)) +
                   " % of the screen's size (--world-scale 1 for full size)");
  return true;
}

int ClientApp::RunScript() {
  // Ad events in frame order, as sniper-sim has them, so a recording replays here as it does there.
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
  sim::RunOptions run;
  run.contentDir = options_.contentDir;
  if (!options_.storePath.empty()) run.storePath = options_.storePath;
  try {
    const sim::Script script = sim::ScriptParser::ParseFile(options_.script);
    sim::ScenarioRunner runner(run, std::cout);
    runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
    return runner.Run(script);
  } catch (const std::exception& e) {
    std::cout << "error: " << e.what() << std::endl;
    return sim::ScenarioRunner::kScriptError;
  }
}

void ClientApp::Attach(eng::Engine& engine) {
  if (engine_ || windowClosed_) return;
  engine_ = &engine;
  eng::Application::SetPlatform("desktop");
  eng::Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  input_ = std::make_unique<SdlInput>(engine);
  input_->SetAdOverlay(&ads_);
  bindingsRevision_ = -1;
  hints_.clear();
  ads_ = AdOverlayView{};
  inBackground_ = false;
  soundPending_ = true;  // the audio system is made after this system
  screenshotTaken_ = false;
  UpdateView();  // the first scene loads on the window's screen size (a sprite scaled to the screen, say)
}

void ClientApp::Detach(eng::Engine& engine) {
  if (engine_ != &engine) return;
  input_.reset();
  engine_ = nullptr;
}

int ClientApp::SceneIndex() const {
  const eng::SceneManager& scenes = engine_->Scenes();
  if (options_.scene.empty()) return scenes.SceneCount() > 0 ? 0 : -1;
  if (options_.scene.find_first_not_of("0123456789") == std::string::npos && options_.scene.size() < 6) {
    const int index = std::stoi(options_.scene);
    return index < scenes.SceneCount() ? index : -1;
  }
  return scenes.IndexOf(options_.scene);
}

void ClientApp::UpdateView() {
  // The game's screen is the window's drawing area at its real size, whatever resolution the game asks
  // for: the interface lays out against its 1024 x 576 reference and scales to it (eng::LayoutSpace).
  // A replay keeps the screen it was recorded on: the window takes that size.
  if (eng::Application::ScreenFixed()) {
    const glm::ivec2 fixed(eng::Application::ScreenWidth(), eng::Application::ScreenHeight());
    const glm::ivec2 drawable = window_->DrawableSize(), window = window_->WindowSize();
    if (drawable != fixed && drawable.x > 0 && drawable.y > 0)
      SDL_SetWindowSize(window_->Handle(), fixed.x * window.x / drawable.x, fixed.y * window.y / drawable.y);
  }
  view_ = ScreenView::Of(window_->DrawableSize(), window_->WindowSize());
  if (!eng::Application::ScreenFixed()) eng::Application::SetScreenSize(view_.drawable.x, view_.drawable.y);
  input_->SetView(view_);
}

void ClientApp::HandleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (!ownEngine_) {
          // A script cannot be stopped half-way: it plays on headless and prints its results.
          windowClosed_ = true;
          SDL_HideWindow(window_->Handle());
          return;
        }
        eng::BackendInput::AppQuit();  // the frame's end tells the game, then the loop stops
        break;
      case SDL_WINDOWEVENT:
        // Another window in front is the desktop's way of sending the game to the background; coming
        // back to it is a return to the foreground (where the app-open ad may show).
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          input_->SetFocused(true);
          SetInBackground(false);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          input_->SetFocused(false);
          SetInBackground(true);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetInBackground(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetInBackground(false);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
          display_->SetFullscreen(!window_->IsFullscreen());
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat) {
          display_->SetFrameTimes(!showFps_);
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F9 && !e.key.repeat && ownEngine_) {
          toggleRecording_ = true;
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_TAB && !e.key.repeat) {
          input_->SetMouseLook(!input_->MouseLookEnabled());
          break;
        }
        if (ownEngine_) input_->Handle(e);
        break;
      default:
        // A script plays its own input; the player's would make it another run.
        if (ownEngine_) input_->Handle(e);
        break;
    }
  }
}

// Pause and resume go to the game once per trip to the background, however many window events it took.
bool ClientApp::Fullscreen() const { return window_ && window_->IsFullscreen(); }

void ClientApp::ApplyDisplay() {
  if (display_->Fullscreen() != window_->IsFullscreen()) window_->SetFullscreen(display_->Fullscreen());
  const float scale = display_->WorldScale() > 0 ? display_->WorldScale() : eng::GlRenderer::DriverWorldScale();
  if (scale != renderer_->WorldScale()) renderer_->SetWorldScale(scale);
  showFps_ = display_->FrameTimes();
}

void ClientApp::SetInBackground(bool background) {
  if (background == inBackground_ || !ownEngine_) return;
  inBackground_ = background;
  eng::BackendInput::AppPause(background);
}

void ClientApp::Frame(double realDt) {
  if (recorder_) {
    realDt = sim::ScenarioRecorder::FrameLength(realDt);
    recorder_->BeforeFrame();
  }
  engine_->Frame(realDt);
  if (recorder_) recorder_->AfterFrame(*engine_, realDt);
  if (eng::Application::QuitRequested()) active_ = false;
  if (toggleRecording_ && active_) ToggleRecording();
  toggleRecording_ = false;
}

void ClientApp::BeforeInput() {
  frameStart_ = SDL_GetPerformanceCounter();
  if (soundPending_) {
    soundPending_ = false;
    OpenSound();
  }
  // The bindings follow the saved ones from the first frame on (the input system is made after the
  // client attaches) and again after every change on the settings screen; the tutorial names their
  // keys beside the touch controls.
  if (auto* input = engine_->GetSystem<eng::InputSystem>(); input && input->BindingsRevision() != bindingsRevision_) {
    bindingsRevision_ = input->BindingsRevision();
    KeyBindings bindings = KeyBindings::FromSaved();
    std::map<std::string, std::string> hints = bindings.ControlHints();
    for (const auto& [control, keys] : hints_)
      if (!hints.contains(control)) hints[control];  // a control whose keys have all gone names none now
    for (const auto& [control, keys] : hints)
      if (const auto known = hints_.find(control); known == hints_.end() || known->second != keys) {
        input->SetControlHint(control, keys);
        if (recorder_) recorder_->ControlHint(control, keys);
      }
    hints_ = std::move(hints);
    input_->SetBindings(std::move(bindings));
  }
  HandleEvents();
  if (windowClosed_) {
    Detach(*engine_);
    return;
  }
  ApplyDisplay();
  UpdateView();
  if (!ownEngine_) return;
  // A quit that fell due while drawing comes in as the player's quit would: with this frame's input.
  if (quitDue_) {
    quitDue_ = false;
    eng::BackendInput::AppQuit();
  }
  input_->BeginFrame(engine_->time().unscaledDeltaTime);
}

void ClientApp::Draw() {
  ads_.Update(*engine_, eng::Vec2(view_.drawable));
  lastStats_ = renderer_->Render(*engine_, view_.drawable, view_.drawable, Overlay(), [this] { ImmediatePass(); });
  const double now = engine_->time().realTime;
  const bool screenshotDue = !options_.screenshot.empty() && !screenshotTaken_ && now + 1e-9 >= options_.at;
  if (captureNext_ || screenshotDue) {
    captureNext_ = false;
    const glm::ivec2 size = renderer_->FrameSize();
    captured_ = {size.x, size.y, 3, renderer_->ReadFrame()};
  }
  if (screenshotDue) {
    screenshotTaken_ = true;
    if (!WriteScreenshot()) failed_ = true;
    if (options_.quitAfter < 0 && ownEngine_) quitDue_ = true;
  }
  if (options_.quitAfter >= 0 && now + 1e-9 >= options_.quitAfter && ownEngine_) quitDue_ = true;
}

void ClientApp::Show() {
  renderer_->Present(view_.drawable, {0, 0}, view_.drawable);
  workTimes_.Add(Seconds(frameStart_, SDL_GetPerformanceCounter()));
  window_->Swap();
  if (!std::exchange(firstShown_, true)) eng::Log::Info(kFirstFrameLine);
  const double dt = engine_->time().unscaledDeltaTime;
  frameTimes_.Add(dt);
  // A script runs its frames back to back; shown in the window, they keep to the script's clock.
  if (!ownEngine_ && lastShown_ && !options_.fast) {
    const double left = dt - Seconds(lastShown_, SDL_GetPerformanceCounter());
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
  lastShown_ = SDL_GetPerformanceCounter();
}

// The immediate-mode pass, after the canvases: components that draw themselves, and the mini-map
// pictures that GUIManager boxes ask for (a box from the top-left corner, in screen pixels).
void ClientApp::ImmediatePass() {
  std::vector<eng::Component*> drawers;
  for (const auto& object : engine_->Objects())
    for (const auto& c : object->Components())
      if (c->Type().hasDraw && c->IsStarted() && c->IsActiveAndEnabled()) drawers.push_back(c.get());
  for (eng::Component* c : drawers) c->OnDraw();

  const float height = static_cast<float>(view_.drawable.y);
  for (const GUIManager* gui : engine_->FindComponents<GUIManager>()) {
    if (!gui->IsActiveAndEnabled()) continue;
    const eng::Sprite* picture = gui->MiniMapTexture.kind == "texture"
                                     ? renderer_->RenderTexture(gui->MiniMapTexture.name)
                                     : &renderer_->Sprites().Get(gui->MiniMapTexture);
    if (!picture) continue;
    const GUIManager::ScreenBox box = gui->ScreenRect();
    const eng::UiRect rect{{box.left, height - box.top - box.height}, {box.left + box.width, height - box.top}};
    renderer_->Canvas().DrawSprite(*picture, rect, {1, 1, 1, 1}, 1);
  }
}

eng::FrameOverlay ClientApp::Overlay() const {
  eng::FrameOverlay overlay;
  for (const eng::PainFadeOverlay* pain : engine_->FindComponents<eng::PainFadeOverlay>())
    if (pain->IsActiveAndEnabled() && pain->Alpha() > 0) overlay.tints.push_back({pain->Tint(), pain->Texture()});

  ads_.AddTo(overlay);
  if (recorder_) overlay.lines.push_back("REC (F9 stops)");
  if (showFps_) {
    overlay.lines.push_back("frame " + frameTimes_.Summary());
    char work[64];
    std::snprintf(work, sizeof work, "work %.1f ms median, %.1f ms worst", workTimes_.Median() * 1000,
                  workTimes_.Worst() * 1000);
    overlay.lines.emplace_back(work);
    overlay.lines.push_back("draw calls " + std::to_string(lastStats_.drawCalls) + ", meshes " +
                            std::to_string(lastStats_.meshes) + ", cameras " + std::to_string(lastStats_.cameras));
  }
  return overlay;
}

bool ClientApp::WriteScreenshot() const {
  if (!eng::PngFile::Write(options_.screenshot, captured_)) return false;
  eng::Log::Info("Screenshot " + options_.screenshot + " at " + std::to_string(engine_->time().realTime) + " s");
  return true;
}

void ClientApp::Shutdown() {
  if (recorder_ && engine_) recorder_->Finish(*engine_);
  recorder_.reset();
  if (ownEngine_ && !eng::Application::QuitSent()) ownEngine_->SendAppQuit();
  if (ownEngine_) eng::ProgressStore::Get().Flush();
  ownEngine_.reset();  // closes the sound device with its audio system
  input_.reset();
  engine_ = nullptr;
  renderer_.reset();
  window_.reset();
  running_ = nullptr;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
  active_ = false;
}

}  // namespace client
