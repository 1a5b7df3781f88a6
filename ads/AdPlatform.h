#pragma once

#include <filesystem>
#include <string>

#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/AnalyticsClient.h"
#include "platform/adnet/CallbackQueue.h"

// Where the ad plugin gets its simulated SDKs' settings from: the ads configuration (content/ads.json
// unless the program names another), how the main network delivers its events, and the data folder
// the analytics SDK writes to. The programs set these before the first scene loads; tests set them
// per test. Main thread only.
class AdPlatform {
 public:
  /// Reads the ads configuration from `path` at the next Config() instead of content/ads.json.
  static void SetConfigPath(std::string path);
  /// Uses `config` as it is (tests).
  static void SetConfig(eng::adnet::AdNetConfig config);
  /// The configuration, read on first use. A file that cannot be read is reported with an error line
  /// naming it and the field, and the plugin runs on an empty configuration (every request fails).
  static const eng::adnet::AdNetConfig& Config();

  /// How the main network reports its events: from its own worker thread (the default, as a real
  /// SDK does) or inside the frame (deterministic runs).
  static void SetDelivery(eng::adnet::CallbackQueue::Mode mode);
  /// The delivery mode of the next main network made.
  static eng::adnet::CallbackQueue::Mode Delivery();

  /// The game's data folder for the analytics events file.
  static void SetDataFolder(std::filesystem::path folder);
  /// The data folder: the one set, else $XDG_DATA_HOME/sniper, else ~/.local/share/sniper.
  static std::filesystem::path DataFolder();
  /// The process's analytics SDK, writing under DataFolder().
  static eng::adnet::AnalyticsClient& Analytics();

  /// Back to start-up settings.
  static void Reset();
};
