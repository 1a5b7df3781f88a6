/*
 * Runs the real client inside a test process. Start fills the options and Launch builds the client
 * from them; Restart reuses the same options, and so the same store, with another scene. Input
 * helpers only queue SDL events, so a test must run frames afterwards before it looks for their
 * effect. TearDown destroys the client before deleting its store.
 */
#include "tests/client/ClientFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/client/GlDriverPin.h"

bool ClientTest::Start(const std::string& contentDir, const std::string& scene, float worldScale, glm::ivec2 window) {
  // The final 0 keeps a value already set in the environment, so a run can choose another driver
  // from outside. These must be set before Launch brings the client up.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // ctest runs several of these at once; each rasteriser on every core would only fight the others.
  setenv("LP_NUM_THREADS", "2", 0);
  eng::Log::SetConsole(false);
  client::ClientOptions options;
  options.contentDir = contentDir;
  options.scene = scene;
  options.worldScale = worldScale;
  options.windowWidth = window.x;
  options.windowHeight = window.y;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path store =
      std::filesystem::temp_directory_path() /
      ("sniper-client-" + std::string(test->name()) + "-" + std::to_string(getpid()) + ".db");
  // A file left by an earlier process with the same id would carry old progress into the test.
  // Restart skips this step, which is how progress survives it.
  std::filesystem::remove(store);
  options.storePath = store.string();
  options.soundCacheDir = (std::filesystem::temp_directory_path() / "sniper-client-sounds").string();
  options_ = options;
  return Launch();
}

// Each test process has stores of its own (colleagues' runs of the same tests share the temporary folder).
void ClientTest::TearDown() {
  app.reset();
  // Without a Start the path is empty, and the loop would go on to remove "-wal" and "-shm" in the
  // working directory.
  if (options_.storePath.empty()) return;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(options_.storePath + suffix);
}

bool ClientTest::Restart(const std::string& scene) {
  // Launch builds the new client before assigning it, so without this reset two clients would be
  // alive on one store.
  app.reset();
  options_.scene = scene;
  return Launch();
}

bool ClientTest::Launch() {
  app = std::make_unique<client::ClientApp>(options_);
  const bool started = app->Start();
  if (started) GlDriverPin::Pin();
  return started;
}

void ClientTest::Frames(int n) {
  for (int i = 0; i < n; ++i) app->Frame(1.0 / 60);
}

eng::PngFile::Image ClientTest::Capture() {
  // The request has to come before the frame it captures. That frame also moves the game on by
  // 1/60 s.
  app->CaptureNextFrame();
  Frames(1);
  return app->Captured();
}

bool ClientTest::Click(const std::string& path) {
  eng::SceneObject* o = app->GetEngine().Find(path);
  auto* button = o ? o->GetComponent<eng::Button>() : nullptr;
  if (!button) return false;
  button->Click();
  return true;
}

SDL_Point ClientTest::ToWindow(eng::Vec2 screen) const {
  const client::ScreenView& view = app->View();
  // Flips y, since SDL counts from the top, and scales drawable pixels to window units. With a
  // 1024x576 window and a 2048x1152 drawable, (1024, 1000) becomes (512, 76).
  const eng::Vec2 at = eng::Vec2(screen.x, static_cast<float>(view.drawable.y) - screen.y) * eng::Vec2(view.window) /
                       eng::Vec2(view.drawable);
  return {static_cast<int>(at.x), static_cast<int>(at.y)};
}

void ClientTest::Mouse(Uint8 button, bool down, eng::Vec2 screen) {
  const SDL_Point at = ToWindow(screen);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = at.x;
  e.button.y = at.y;
  SDL_PushEvent(&e);
}

void ClientTest::MouseMotion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  SDL_PushEvent(&e);
}

void ClientTest::Key(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Only the scancode is filled in; the key symbol stays zero, so code reading the symbol would
  // not see this key.
  e.key.keysym.scancode = key;
  SDL_PushEvent(&e);
}

eng::Vec2 ClientTest::CentreOf(const std::string& path) {
  eng::SceneObject* o = app->GetEngine().Find(path);
  const auto* rect = o ? o->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) {
    // Marks the test failed without stopping it; the caller goes on with the bottom-left corner.
    ADD_FAILURE() << "no widget " << path;
    return {0, 0};
  }
  const eng::UiRect r = rect->ScreenRect();
  return (r.min + r.max) * 0.5f;
}
