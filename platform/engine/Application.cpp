/*
 * Keeps one process-wide record of settings and requests, which the static functions read and
 * write. An address must pass the check of scheme and characters; it is then remembered and goes
 * to the installed opener, or to the log when none is set. Quitting uses two flags, the request
 * and the mark that quit events were sent, so that the frame loop sends them once.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Log.h"

namespace eng {
namespace {

struct AppState {
  std::function<void(const std::string&)> opener;
  std::string lastUrl;
  bool quitRequested = false;
  bool quitSent = false;
  std::string platform = "desktop";
  bool neverSleep = false;
  int screenWidth = 1024, screenHeight = 576;
  bool screenFixed = false;
  int requestedWidth = 0, requestedHeight = 0;
  bool requestedFullscreen = false;
};

// The record is built on first use, so a caller that runs during static initialisation still finds
// it constructed.
AppState& State() {
  static AppState state;
  return state;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool Application::IsOpenableURL(std::string_view url) {
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative where char is
  // signed and so counting as control characters.
  for (char ch : url)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return false;
  static const std::string_view schemes[] = {"http://", "https://", "market://", "itms-apps://"};
  for (std::string_view s : schemes)
    if (StartsWith(url, s) && url.size() > s.size()) return true;
  return false;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    Log::Error("OpenURL refused \"" + std::string(url) + "\": only http, https and store addresses open");
    return false;
  }
  AppState& s = State();
  // Stored before the opener runs, so the opener already sees this address here. A refused address
  // leaves the earlier one in place.
  s.lastUrl = std::string(url);
  if (s.opener) s.opener(s.lastUrl);
  else Log::Info("OpenURL " + s.lastUrl);
  return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }
const std::string& Application::LastOpenedURL() { return State().lastUrl; }

void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested; }
bool Application::QuitSent() { return State().quitSent; }
void Application::MarkQuitSent() { State().quitSent = true; }

const std::string& Application::Platform() { return State().platform; }
void Application::SetPlatform(std::string platform) { State().platform = std::move(platform); }
bool Application::NeverSleep() { return State().neverSleep; }
void Application::SetNeverSleep(bool neverSleep) { State().neverSleep = neverSleep; }

int Application::ScreenWidth() { return State().screenWidth; }
int Application::ScreenHeight() { return State().screenHeight; }
void Application::SetScreenSize(int width, int height) {
  State().screenWidth = width;
  State().screenHeight = height;
}

void Application::FixScreenSize(int width, int height) {
  SetScreenSize(width, height);
  State().screenFixed = true;
}
bool Application::ScreenFixed() { return State().screenFixed; }

void Application::SetResolution(int width, int height, bool fullscreen) {
  AppState& s = State();
  s.requestedWidth = width;
  s.requestedHeight = height;
  s.requestedFullscreen = fullscreen;
}
int Application::RequestedWidth() { return State().requestedWidth; }
int Application::RequestedHeight() { return State().requestedHeight; }
bool Application::RequestedFullscreen() { return State().requestedFullscreen; }

void Application::Reset() {
  // The opener is moved out first because the assignment replaces the whole record, and the
  // backend's opener has to outlive a change of engine.
  auto opener = std::move(State().opener);
  State() = AppState{};
  State().opener = std::move(opener);
}

}  // namespace eng
