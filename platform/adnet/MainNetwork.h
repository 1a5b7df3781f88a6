#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/CallbackQueue.h"
#include "platform/adnet/SimSchedule.h"

namespace eng::adnet {

/// In-process stand-in for the main ad network's SDK: initialisation, interstitials, rewarded
/// videos, app-open ads and two banner slots, each ad behaving as `AdNetConfig::Main` says for its
/// unit id. Time is simulated: the engine calls Advance with its real clock every frame, and an
/// event becomes due its configured latency or ad length after the call that caused it.
///
/// Like a real SDK it reports events from its own worker thread (`CallbackQueue::Mode::
/// WorkerThread`); in `Pump` mode they run inside Pump instead, so tests are deterministic.
/// Every operation may be called from any thread, callbacks included. Destroy and LoadBanner wait
/// for a callback that is running on the worker, so never call them while holding a lock that a
/// callback takes.
class MainNetwork {
 public:
  using AdId = std::uint64_t;                         ///< one load request; never reused, never 0
  using Extras = std::map<std::string, std::string>;  ///< request extras, such as "npa" = "1"

  enum class Format { Interstitial, Rewarded, AppOpen, Banner };
  enum class BannerSlot { Standard, Large };
  /// Where a banner sits on screen.
  enum class BannerAnchor {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
  };
  /// A banner's size in density-independent pixels (320 x 50 standard, 300 x 250 rectangle).
  struct BannerSize {
    int width = 0;
    int height = 0;
    bool operator==(const BannerSize&) const = default;
  };

  enum class EventKind { Loaded, FailedToLoad, Opened, Closed, FailedToShow, RewardEarned };
  /// What an ad reports; `message` is set for the two failures.
  struct Event {
    AdId ad = 0;
    EventKind kind = EventKind::Loaded;
    std::string message;
  };
  using Listener = std::function<void(const Event&)>;

  /// One load request as the network received it.
  struct Request {
    AdId ad = 0;
    Format format = Format::Interstitial;
    std::string unitId;
    Extras extras;
    double time = 0;
  };
  /// A banner on screen.
  struct Banner {
    AdId ad = 0;
    std::string unitId;
    BannerSize size;
    BannerAnchor anchor = BannerAnchor::Top;
  };
  /// The full-screen ad on screen.
  struct FullScreen {
    AdId ad = 0;
    Format format = Format::Interstitial;
    std::string unitId;
    double shownAt = 0;  ///< simulated time the show began
    double endsAt = 0;   ///< simulated time it closes by itself
  };

  /// A network that behaves as `config` says and reports through `delivery`.
  MainNetwork(AdNetConfig::Main config, CallbackQueue::Mode delivery);
  /// Stops the worker first, so no callback runs during or after destruction.
  ~MainNetwork();
  MainNetwork(const MainNetwork&) = delete;
  MainNetwork& operator=(const MainNetwork&) = delete;

  /// Starts initialisation; `onComplete` is reported once it has finished (at once when it has).
  void Initialize(std::function<void()> onComplete);
  /// True once initialisation has finished.
  bool IsInitialized() const;
  /// The network's test ad unit id for `format` (from the configuration).
  std::string TestUnitId(Format format) const;

  /// Requests an interstitial; `listener` hears loaded or failed-to-load, then the show events.
  AdId LoadInterstitial(const std::string& unitId, const Extras& extras, Listener listener);
  /// Requests a rewarded video; when watched to the end it reports reward earned before closed.
  AdId LoadRewarded(const std::string& unitId, const Extras& extras, Listener listener);
  /// Requests an app-open ad.
  AdId LoadAppOpen(const std::string& unitId, const Extras& extras, Listener listener);
  /// Requests a banner for `slot`, replacing (as Destroy) whatever the slot held; it appears in
  /// the slot once loaded.
  AdId LoadBanner(BannerSlot slot, const std::string& unitId, BannerSize size, BannerAnchor anchor,
                  const Extras& extras, Listener listener);
  /// True while `ad` is loaded and not yet shown.
  bool IsLoaded(AdId ad) const;
  /// Shows a loaded full-screen ad: opened, then closed after its length. Fails to show when it is
  /// not loaded, already shown, a banner, another full-screen ad is up, or its unit says so.
  void Show(AdId ad);
  /// The player closes the full-screen ad `ad` before it ends: closed is reported now, and a
  /// rewarded video earns nothing. No effect when `ad` is not on screen.
  void Close(AdId ad);
  /// Forgets `ad` (a banner leaves its slot). Once this returns no callback of it starts, and one
  /// that was running on the worker has finished.
  void Destroy(AdId ad);

  /// Moves simulated time on to `now` seconds (never back) and hands every event due by then to
  /// the delivery thread.
  void Advance(double now);
  /// Pump mode: runs the handed-over callbacks on this thread.
  void Pump();
  /// Worker mode: blocks until every handed-over callback has run.
  void WaitIdle();
  /// The simulated time.
  double Now() const;

  /// The banner shown in `slot`, if any.
  std::optional<Banner> BannerIn(BannerSlot slot) const;
  /// The full-screen ad being shown, if any.
  std::optional<FullScreen> Showing() const;
  /// Every load request so far, oldest first.
  std::vector<Request> Requests() const;

 private:
  enum class State { Loading, Loaded, Failed, Showing, Done };
  struct Ad {
    Format format = Format::Interstitial;
    std::string unitId;
    Listener listener;
    State state = State::Loading;
    Banner banner;  // for banners
    BannerSlot slot = BannerSlot::Standard;
    double shownAt = 0;  // full-screen ads on screen
    double endsAt = 0;
  };

  AdId Load(Format format, const std::string& unitId, const Extras& extras, Listener listener);
  AdId AddLocked(Format format, const std::string& unitId, const Extras& extras, Listener listener);
  void ScheduleLocked(double delay, AdId ad, EventKind kind, std::string message = {});
  void ReleaseLocked(const Event& event);
  void EraseLocked(AdId ad);
  void Deliver(const Event& event);

  const AdNetConfig::Main config_;
  // Held while a callback runs, so Destroy can wait for it; recursive because a callback may
  // destroy ads itself. Always taken before mutex_.
  std::recursive_mutex delivering_;
  mutable std::mutex mutex_;
  double now_ = 0;
  std::optional<double> initDoneAt_;
  bool initialized_ = false;
  AdId nextAd_ = 1;
  std::unordered_map<AdId, Ad> ads_;
  std::map<BannerSlot, AdId> slots_;
  AdId showing_ = 0;
  std::vector<Request> requests_;
  SimSchedule schedule_;
  CallbackQueue queue_;
};

}  // namespace eng::adnet
