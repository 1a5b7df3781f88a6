/*
 * Keeps the ad plugin's process-wide settings in a single Settings value, built on first use, that
 * the static accessors read and write through State(). The configuration is loaded and the
 * analytics client constructed when first asked for, then kept until a setter or Reset() replaces
 * or drops them. Nothing here locks.
 */
#include "ads/AdPlatform.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/engine/Log.h"

namespace {

struct Settings {
  std::string configPath = eng::adnet::AdNetConfig::DefaultPath();
  std::optional<eng::adnet::AdNetConfig> config;
  eng::adnet::CallbackQueue::Mode delivery = eng::adnet::CallbackQueue::Mode::WorkerThread;
  std::optional<std::filesystem::path> dataFolder;
  std::unique_ptr<eng::adnet::AnalyticsClient> analytics;
};

Settings& State() {
  static Settings settings;
  return settings;
}

}  // namespace

void AdPlatform::SetConfigPath(std::string path) {
  State().configPath = std::move(path);
  State().config.reset();
}

void AdPlatform::SetConfig(eng::adnet::AdNetConfig config) { State().config = std::move(config); }

const eng::adnet::AdNetConfig& AdPlatform::Config() {
  Settings& s = State();
  if (!s.config) {
    std::string error;
    s.config = eng::adnet::AdNetConfig::Load(s.configPath, error);
    if (!s.config) {
      eng::Log::Error("Ads configuration not loaded, every ad request will fail: " + error);
      // The empty configuration is stored like a loaded one, so a failed load is logged once and
      // not tried again until SetConfigPath() or Reset() clears it.
      s.config = eng::adnet::AdNetConfig{};
    }
  }
  return *s.config;
}

void AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode mode) { State().delivery = mode; }

eng::adnet::CallbackQueue::Mode AdPlatform::Delivery() { return State().delivery; }

void AdPlatform::SetDataFolder(std::filesystem::path folder) {
  State().dataFolder = std::move(folder);
  // The client was built on the old folder; the next Analytics() call builds one on the new
  // folder. A reference obtained earlier must not be used after this.
  State().analytics.reset();
}

std::filesystem::path AdPlatform::DataFolder() {
  if (State().dataFolder) return *State().dataFolder;
  // An empty variable counts as unset: XDG_DATA_HOME="" with HOME=/h gives /h/.local/share/sniper,
  // and with neither set the path starts at the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "sniper";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "sniper";
}

eng::adnet::AnalyticsClient& AdPlatform::Analytics() {
  Settings& s = State();
  if (!s.analytics) s.analytics = std::make_unique<eng::adnet::AnalyticsClient>(DataFolder());
  return *s.analytics;
}

void AdPlatform::Reset() { State() = Settings{}; }
