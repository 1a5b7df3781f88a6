#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng::adnet {

/// How the simulated ad networks behave, read from `content/ads.json` (or another file): per ad
/// unit id of the main network and per placement of the second network, whether a request is
/// filled, how long it takes, how long the ad plays and how the player leaves it. No id in it
/// belongs to a real account.
struct AdNetConfig {
  /// How a shown full-screen ad ends.
  enum class Completion {
    Completed,  ///< watched to the end; a rewarded video earns its reward
    Skipped,    ///< closed or skipped at half its length; no reward
    Unknown,    ///< ends at its full length without the network knowing it was watched; no reward
  };

  /// The behaviour of one ad unit or placement. Every field has a default.
  struct Ad {
    bool fill = true;                               ///< "fill": a load succeeds
    std::string error = "No fill";                  ///< "error": the failed-to-load message when not filled
    double loadLatency = 1.0;                       ///< "loadLatency": seconds from request to loaded or failed
    double adLength = 5.0;                          ///< "adLength": seconds a full-screen ad plays
    Completion completion = Completion::Completed;  ///< "completion": "completed"/"skipped"/"unknown"
    std::string showError;                          ///< "showError": when set, showing fails with this message
  };

  /// The network's own test ad unit ids, one per format (what test mode requests).
  struct TestIds {
    std::string interstitial, banner, rewarded, appOpen;
  };

  /// "mainNetwork": banners, interstitials, rewarded videos, app-open ads.
  struct Main {
    double initLatency = 0.5;         ///< "initLatency": seconds until initialisation completes
    TestIds testIds;                  ///< "testIds": each must be one of `units`
    std::map<std::string, Ad> units;  ///< "units": by ad unit id
  };

  /// "secondNetwork": placements shown with listener callbacks.
  struct Second {
    double initLatency = 0.5;              ///< "initLatency"
    std::string androidGameId;             ///< "gameIds"."android"
    std::string iosGameId;                 ///< "gameIds"."ios"
    bool testMode = true;                  ///< "testMode": the setting the game initialises with
    std::map<std::string, Ad> placements;  ///< "placements": by placement id
  };

  Main main;
  Second second;
  /// "privacyPolicy" (optional): web address of the game's privacy policy, shown from the consent
  /// dialog; an http or https address.
  std::string privacyPolicy;

  /// The shipped file, `content/ads.json`.
  static std::string DefaultPath();
  /// Reads the file at `path`; on failure nothing, and `error` names the file and the field.
  static std::optional<AdNetConfig> Load(const std::string& path, std::string& error);
  /// Reads JSON `text`; `source` names it in errors.
  static std::optional<AdNetConfig> Parse(std::string_view text, const std::string& source, std::string& error);
  /// "completed", "skipped" or "unknown".
  static const char* Name(Completion completion);
};

}  // namespace eng::adnet
