#include "app/client/ClientApp.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/client/FramePacer.h"
#include "app/client/SdlInput.h"
#include "app/client/Window.h"
#include "hud/GUIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/shooter/PainFadeOverlay.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"

namespace client {
namespace {

constexpr double kScreenshotStep = 1.0 / 60;

double Seconds(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

ClientApp::ClientApp(ClientOptions options) : options_(std::move(options)), showFps_(options_.fps) {}

ClientApp::~ClientApp() { Shutdown(); }

int ClientApp::Run() {
  if (!Start()) {
    Shutdown();
    return 1;
  }
  // Screenshots run on a fixed step as fast as they can, so the same frame comes out every time.
  const bool fixedStep = !options_.screenshot.empty();
  FramePacer pacer(fixedStep ? 0 : window_->RefreshRate());
  while (running_) {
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
  if (!options_.script.empty()) {
    std::cerr << "sniper: --script is not available yet; run the script headless with 'sniper-sim " << options_.script
              << "'\n";
    failed_ = true;
    return false;
  }

  const std::string store = options_.storePath.empty() ? ClientOptions::DefaultStorePath() : options_.storePath;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(store).parent_path(), ec);
  if (!eng::ProgressStore::Get().Open(store))
    eng::Log::Warning("Progress is kept in memory this session: \"" + store + "\" cannot be written");

  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "sniper: SDL does not start: " << SDL_GetError() << "\n";
    failed_ = true;
    return false;
  }
  sdlStarted_ = true;
  window_ = Window::Open("Sniper", options_.windowWidth, options_.windowHeight, options_.fullscreen);
  if (!window_) {
    failed_ = true;
    return false;
  }
  engine_ = std::make_unique<eng::Engine>(eng::EngineConfig{options_.contentDir});
  eng::Application::SetPlatform("desktop");
  eng::Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  if (auto sound = eng::SdlAudioBackend::Open(options_.contentDir))
    if (eng::AudioSystem* audio = engine_->GetSystem<eng::AudioSystem>()) audio->SetBackend(std::move(sound));
  renderer_ = std::make_unique<eng::GlRenderer>(options_.contentDir);
  if (!renderer_->Ready()) {
    std::cerr << "sniper: the renderer's shaders do not build on this GL driver (see the log above)\n";
    failed_ = true;
    return false;
  }
  input_ = std::make_unique<SdlInput>(*engine_);
  UpdateView();

  const int index = SceneIndex();
  if (index < 0 || !engine_->Scenes().LoadNow(index)) {
    std::cerr << "sniper: cannot open the scene \"" << options_.scene << "\"; the build list (" << options_.contentDir
              << "/scenes/build.json) has " << engine_->Scenes().SceneCount() << " scenes:";
    for (int i = 0; i < engine_->Scenes().SceneCount(); ++i)
      std::cerr << " " << i << "=" << engine_->Scenes().NameAt(i);
    std::cerr << "\n";
    failed_ = true;
    return false;
  }
  running_ = true;
  return true;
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
  const glm::ivec2 drawable = window_->DrawableSize();
  // A resolution the game asked for is its screen; the window shows it scaled to fit.
  const glm::ivec2 requested(eng::Application::RequestedWidth(), eng::Application::RequestedHeight());
  const glm::ivec2 logical = requested.x > 0 && requested.y > 0 ? requested : drawable;
  eng::Application::SetScreenSize(logical.x, logical.y);
  view_ = Letterbox::Fit(logical, drawable);
  input_->SetView(view_, window_->WindowSize());
}

void ClientApp::HandleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        eng::Application::Quit();  // the frame's end tells the game, then the loop stops
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_->SetFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->SetFocused(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_->SendAppPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine_->SendAppPause(false);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
          window_->ToggleFullscreen();
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat) {
          showFps_ = !showFps_;
          break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_TAB && !e.key.repeat) {
          input_->SetMouseLook(!input_->MouseLookEnabled());
          break;
        }
        input_->Handle(e);
        break;
      default:
        input_->Handle(e);
        break;
    }
  }
}

void ClientApp::Frame(double realDt) {
  const uint64_t start = SDL_GetPerformanceCounter();
  HandleEvents();
  UpdateView();
  input_->BeginFrame(realDt);
  engine_->Frame(realDt);
  if (eng::Application::QuitRequested()) {
    running_ = false;
    return;
  }
  lastStats_ = renderer_->Render(*engine_, view_.logical, view_.drawable, Overlay(), [this] { ImmediatePass(); });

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
    if (options_.quitAfter < 0) eng::Application::Quit();
  }
  if (options_.quitAfter >= 0 && now + 1e-9 >= options_.quitAfter) eng::Application::Quit();

  renderer_->Present(view_.drawable, view_.min, view_.max);
  workTimes_.Add(Seconds(start, SDL_GetPerformanceCounter()));
  window_->Swap();
  frameTimes_.Add(realDt);
}

// The immediate-mode pass, after the canvases: components that draw themselves, and the mini-map
// pictures that GUIManager boxes ask for (a box from the top-left corner, in screen pixels).
void ClientApp::ImmediatePass() {
  std::vector<eng::Component*> drawers;
  for (const auto& object : engine_->Objects())
    for (const auto& c : object->Components())
      if (c->Type().hasDraw && c->IsStarted() && c->IsActiveAndEnabled()) drawers.push_back(c.get());
  for (eng::Component* c : drawers) c->OnDraw();

  const float height = static_cast<float>(view_.logical.y);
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
  const eng::Camera* camera = eng::Camera::Main();
  const eng::WeaponRack* rack = engine_->FindComponent<eng::WeaponRack>();
  const eng::Weapon* weapon = rack ? rack->CurrentWeapon() : nullptr;
  // Not over the panels that stop time (pause, level end, the task pop-up).
  for (const eng::PainFadeOverlay* pain : engine_->FindComponents<eng::PainFadeOverlay>())
    if (pain->IsActiveAndEnabled() && pain->Alpha() > 0) overlay.tints.push_back({pain->Tint(), pain->Texture()});
  overlay.crosshair = camera && !camera->orthographic && weapon && !weapon->IsZoomed() && eng::Time::TimeScale() > 0;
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
  if (engine_ && !eng::Application::QuitSent()) engine_->SendAppQuit();
  eng::ProgressStore::Get().Flush();
  input_.reset();
  renderer_.reset();
  engine_.reset();  // closes the sound device with the audio system
  window_.reset();
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
  running_ = false;
}

}  // namespace client
