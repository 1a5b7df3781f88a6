#pragma once

#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/SimSchedule.h"

namespace eng::adnet {

/// In-process stand-in for the second ad network's SDK: initialisation with a game id and test
/// mode, then load and show of placements, each behaving as `AdNetConfig::Second` says. Its
/// listener hears everything on the main thread, from inside Pump, which the engine calls every
/// frame with its real clock; an event becomes due its configured latency or ad length after the
/// call that caused it. Main thread only.
class SecondNetwork {
 public:
  using Completion = AdNetConfig::Completion;

  enum class Error {
    NotInitialized,    ///< load or show before initialisation finished
    InvalidGameId,     ///< initialisation with a game id the configuration does not know
    UnknownPlacement,  ///< a placement the configuration does not know
    NoFill,            ///< the placement had no ad to give
    NotReady,          ///< show of a placement that is not loaded
    AlreadyShowing,    ///< show while another ad is up
    ShowFailed,        ///< the ad could not be played
  };

  /// The callbacks; any may be left empty.
  struct Listener {
    std::function<void()> initialized;
    std::function<void(Error, const std::string& message)> initFailed;
    std::function<void(const std::string& placement)> loaded;
    std::function<void(const std::string& placement, Error, const std::string& message)> loadFailed;
    std::function<void(const std::string& placement)> showStarted;
    std::function<void(const std::string& placement, Error, const std::string& message)> showFailed;
    std::function<void(const std::string& placement, Completion)> showCompleted;
  };

  /// A network that behaves as `config` says; it does nothing until initialised.
  explicit SecondNetwork(AdNetConfig::Second config);

  /// Starts initialisation with one of the configured game ids; `listener` hears every event from
  /// now on, initialised or init-failed first.
  void Initialize(const std::string& gameId, bool testMode, Listener listener);
  /// True once initialisation has succeeded.
  bool IsInitialized() const;
  /// The test mode passed to Initialize.
  bool TestMode() const;
  /// Loads `placement`: loaded or load-failed follows after its latency.
  void Load(const std::string& placement);
  /// True while `placement` is loaded and not yet shown.
  bool IsReady(const std::string& placement) const;
  /// Shows a loaded placement: show-started now, show-completed with its completion state after
  /// its length (half of it when skipped); show-failed when it cannot play.
  void Show(const std::string& placement);
  /// Moves simulated time on to `now` seconds (never back) and delivers every event due by then.
  void Pump(double now);
  /// The simulated time.
  double Now() const;
  /// The placement on screen, if any.
  std::optional<std::string> Showing() const;
  /// The simulated time at which the ad on screen ends by itself (0 when none is up).
  double ShowingEndsAt() const;
  /// The player skips the ad on screen: show-completed with Skipped follows at once. No effect when
  /// none is up.
  void Skip();

  /// The error's name, e.g. "NoFill".
  static const char* Name(Error error);

 private:
  void At(double delay, std::function<void(const Listener&)> report);

  const AdNetConfig::Second config_;
  Listener listener_;
  double now_ = 0;
  bool initialized_ = false;
  bool testMode_ = false;
  std::map<std::string, bool> ready_;
  std::optional<std::string> showing_;
  double showingEndsAt_ = 0;
  std::uint64_t shows_ = 0;  // counts shows, so the end of a skipped one is recognised
  SimSchedule schedule_;
};

}  // namespace eng::adnet
