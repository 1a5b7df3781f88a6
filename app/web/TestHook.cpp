/*
 * Answers the page's questions about the running game with JSON text, through C functions that
 * JavaScript calls by name. Attach sets the one shared pointer to the game; while it is null,
 * Status and Object answer null, whereas Store reads the progress store directly. Each reading is
 * built afresh and passes through Reply, whose single buffer holds only the latest answer. Screen
 * positions go through PagePoint first, so that a test can touch the page where the answer says.
 */
#include "app/web/TestHook.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <variant>

#include "app/client/AdOverlayView.h"
#include "app/client/ClientApp.h"
#include "app/client/OnScreenControls.h"
#include "app/client/SdlInput.h"
#include "app/sim/KitShooterActions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/shooter/PlayerLook.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Text.h"

namespace web {
namespace {

// Borrowed, not owned: whoever attaches a game must attach null before shutting it down, as the
// page's loop does.
client::ClientApp* app = nullptr;

const char* Reply(const nlohmann::json& value) {
  // The buffer is static so that the returned pointer outlives the call. The next reading
  // overwrites it, so a caller must copy the text first; ccall does so for a "string" result.
  static std::string text;
  text = value.dump();
  return text.c_str();
}

// A point of the game's screen (pixels, origin bottom-left) where a finger lands on the page.
nlohmann::json PagePoint(eng::Vec2 screen) {
  // Flips y to count from the top, then scales from drawable to window pixels. With a 2048 x 1152
  // drawable in a 1024 x 576 window, (512, 288) becomes (512, 864) and then (256, 432).
  const client::ScreenView& view = app->View();
  const eng::Vec2 page =
      eng::Vec2(screen.x, static_cast<float>(view.drawable.y) - screen.y) * eng::Vec2(view.window) / eng::Vec2(view.drawable);
  return {std::round(page.x * 10) / 10, std::round(page.y * 10) / 10};
}

// The turn from the player's view to one straight at `target`, heading within ±180 degrees.
nlohmann::json AimAt(const eng::SceneObject& target) {
  const eng::PlayerLook* look = app->GetEngine().FindComponent<eng::PlayerLook>();
  if (!look) return nullptr;
  const std::optional<eng::Vec2> wanted = look->ViewTowards(sim::KitShooterActions::AimPoint(target));
  if (!wanted) return nullptr;
  // The remainder picks the shorter way round: from yaw 10 to a wanted 350 the plain difference is
  // 340, which becomes -20.
  const float heading = std::remainder(wanted->x - look->Yaw(), 360.0f);
  return {heading, wanted->y - look->Pitch()};
}

}  // namespace

void TestHook::Attach(client::ClientApp* running) { app = running; }

const char* TestHook::Status() {
  if (!app) return Reply(nullptr);
  eng::Engine& engine = app->GetEngine();
  nlohmann::json status = {{"scene", engine.Scenes().CurrentName()}, {"frame", eng::Time::FrameCount()},
                           {"timeScale", eng::Time::TimeScale()}, {"realTime", eng::Time::RealTime()},
                           {"mouseLook", app->Input().MouseLooking()}, {"ad", ""}, {"adButton", nullptr}};
  if (const auto& ad = app->Ads().FullScreenAd()) {
    status["ad"] = ad->format;
    // Until the ad can be closed or skipped, adButton stays null, so a test can wait for it to
    // appear.
    if (ad->closeAvailable || ad->skipAvailable) {
      const eng::UiRect button = client::AdOverlayView::ButtonRect(eng::Vec2(app->View().drawable));
      status["adButton"] = PagePoint((button.min + button.max) * 0.5f);
    }
  }
  return Reply(status);
}

const char* TestHook::Object(const char* path) {
  if (!app || !path) return Reply(nullptr);
  const eng::SceneObject* object = app->GetEngine().FindIncludingInactive(path);
  if (!object) return Reply(nullptr);
  const eng::Vec3 position = object->transform().Position();
  nlohmann::json found = {{"active", object->ActiveInHierarchy()}, {"position", {position.x, position.y, position.z}},
                          {"reach", nullptr}, {"text", nullptr}, {"aim", nullptr}};
  // A control under a full-screen ad keeps a null reach, because a touch there would not get to
  // it.
  if (const auto at = client::OnScreenControls::TouchPoint(*object); at && !app->Ads().Covers(*at))
    found["reach"] = PagePoint(*at);
  if (const auto* text = object->GetComponent<eng::Text>()) found["text"] = text->text;
  found["aim"] = AimAt(*object);
  return Reply(found);
}

const char* TestHook::Store() {
  // Starting from an explicit object makes an empty store read {} instead of null.
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& entry : eng::ProgressStore::Get().Entries())
    std::visit([&](const auto& value) { keys[entry.first] = value; }, entry.second);
  return Reply(keys);
}

}  // namespace web

// The page's names for the readings (Module.ccall("sniper_status", "string")).
extern "C" {
// EMSCRIPTEN_KEEPALIVE stops the linker from dropping functions that no C++ code calls, and extern
// "C" keeps their names unmangled for the page.
EMSCRIPTEN_KEEPALIVE const char* sniper_status() { return web::TestHook::Status(); }
EMSCRIPTEN_KEEPALIVE const char* sniper_object(const char* path) { return web::TestHook::Object(path); }
EMSCRIPTEN_KEEPALIVE const char* sniper_store() { return web::TestHook::Store(); }
}
