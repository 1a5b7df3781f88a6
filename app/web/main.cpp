// sniper in a browser page: the desktop client's code on the page's frame callback. The page
// (index.html) mounts the saved progress from IndexedDB before this starts.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>

#include "app/client/ClientApp.h"
#include "app/client/ClientOptions.h"
#include "app/web/TestHook.h"
#include "app/web/WebStore.h"
#include "ads/AdPlatform.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/store/ProgressStore.h"

namespace {

struct WebApp {
  client::ClientApp* app = nullptr;
  web::WebStore store;
  double lastNow = 0;
};

WebApp& State() {
  static WebApp state;
  return state;
}

// The longest step a frame takes: after a stall (a tab switch, a slow load) the game goes on from
// where it was instead of jumping.
constexpr double kMaxStep = 0.1;

void Step() {
  WebApp& s = State();
  const double now = emscripten_get_now() / 1000.0;
  const double dt = s.lastNow > 0 ? std::min(now - s.lastNow, kMaxStep) : 1.0 / 60;
  s.lastNow = now;
  s.app->Frame(dt);
  s.store.SyncIfChanged();
  if (!client::ClientApp::Running() || eng::Application::QuitRequested()) {
    web::TestHook::Attach(nullptr);
    s.app->Shutdown();
    s.store.Sync();
    emscripten_cancel_main_loop();
  }
}

// A hidden tab runs no frames: the game hears of its pause at once (and saves), and of the return
// at the next frame, as the desktop client does for a window sent to the background.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  SDL_Event e{};
  e.type = event->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  if (event->hidden && client::ClientApp::Running()) {
    State().app->Frame(0);
    eng::ProgressStore::Get().Flush();
    State().store.Sync();
  }
  return EM_FALSE;
}

}  // namespace

int main() {
  client::ClientOptions options;
  options.contentDir = "/content";
  options.storePath = web::WebStore::kPath;
  // The simulated ad networks report in frame order: the page has one thread.
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
  static client::ClientApp app(std::move(options));
  State().app = &app;
  if (!app.Start()) {
    app.Shutdown();
    return 1;
  }
  web::TestHook::Attach(&app);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(Step, 0, false);
  return 0;
}
