/*
 * Plays out an ad network's initialise, load and show cycle on simulated time. Each request hands
 * a report to At, which queues it; Pump moves the clock and runs the reports that are due, so the
 * listener never hears from inside the call that caused the event. Show and Skip change the ad on
 * screen at once, while initialized_ and a placement's readiness turn true when their report runs.
 * Without calls to Pump nothing initialises or loads.
 */
#include "platform/adnet/SecondNetwork.h"

#include <algorithm>

namespace eng::adnet {

SecondNetwork::SecondNetwork(AdNetConfig::Second config) : config_(std::move(config)) {}

void SecondNetwork::Initialize(const std::string& gameId, bool testMode, Listener listener) {
  listener_ = std::move(listener);
  testMode_ = testMode;
  // An empty id is refused on its own, as it would otherwise match a platform whose configured id
  // is empty.
  if (gameId.empty() || (gameId != config_.androidGameId && gameId != config_.iosGameId)) {
    At(0, [gameId](const Listener& l) {
      if (l.initFailed) l.initFailed(Error::InvalidGameId, "game id \"" + gameId + "\" is not configured");
    });
    return;
  }
  // Once initialised, a repeated call reports success at the next Pump instead of waiting out the
  // latency again.
  At(initialized_ ? 0 : config_.initLatency, [this](const Listener& l) {
    initialized_ = true;
    if (l.initialized) l.initialized();
  });
}

bool SecondNetwork::IsInitialized() const { return initialized_; }

bool SecondNetwork::TestMode() const { return testMode_; }

void SecondNetwork::Load(const std::string& placement) {
  const auto failed = [placement](Error error, std::string message) {
    return [placement, error, message](const Listener& l) {
      if (l.loadFailed) l.loadFailed(placement, error, message);
    };
  };
  const auto ad = config_.placements.find(placement);
  if (!initialized_) return At(0, failed(Error::NotInitialized, "the network is not initialised"));
  if (ad == config_.placements.end())
    return At(0, failed(Error::UnknownPlacement, "placement \"" + placement + "\" is not configured"));
  if (!ad->second.fill) return At(ad->second.loadLatency, failed(Error::NoFill, ad->second.error));
  // Readiness is set before the callback, so a loaded callback may call Show straight away.
  At(ad->second.loadLatency, [this, placement](const Listener& l) {
    ready_[placement] = true;
    if (l.loaded) l.loaded(placement);
  });
}

bool SecondNetwork::IsReady(const std::string& placement) const {
  const auto it = ready_.find(placement);
  return it != ready_.end() && it->second;
}

void SecondNetwork::Show(const std::string& placement) {
  const auto fail = [this, &placement](Error error, std::string message) {
    At(0, [placement, error, message](const Listener& l) {
      if (l.showFailed) l.showFailed(placement, error, message);
    });
  };
  if (!initialized_) return fail(Error::NotInitialized, "the network is not initialised");
  if (showing_) return fail(Error::AlreadyShowing, "\"" + *showing_ + "\" is showing");
  if (!IsReady(placement)) return fail(Error::NotReady, "placement \"" + placement + "\" is not loaded");

  ready_[placement] = false;  // an ad plays once; the next show needs a new load
  const AdNetConfig::Ad& ad = config_.placements.at(placement);
  // The load is already spent here, so an ad that fails to play needs a new Load too.
  if (!ad.showError.empty()) return fail(Error::ShowFailed, ad.showError);
  showing_ = placement;
  const std::uint64_t show = ++shows_;
  At(0, [placement](const Listener& l) {
    if (l.showStarted) l.showStarted(placement);
  });
  // A 30 second ad set to end as skipped, shown at time 100, ends at 115; otherwise it ends at
  // 130.
  const double end = ad.completion == Completion::Skipped ? ad.adLength / 2 : ad.adLength;
  showingEndsAt_ = now_ + end;
  At(end, [this, placement, show, completion = ad.completion](const Listener& l) {
    if (show != shows_ || !showing_) return;  // skipped by the player before its end
    showing_.reset();
    if (l.showCompleted) l.showCompleted(placement, completion);
  });
}

void SecondNetwork::Skip() {
  if (!showing_) return;
  const std::string placement = *showing_;
  showing_.reset();
  // The end event of this show stays queued, and the new count makes it stale. If show 1 is
  // skipped the count goes to 2 and the next show is 3, so the event holding 1 returns without a
  // report.
  ++shows_;
  At(0, [placement](const Listener& l) {
    if (l.showCompleted) l.showCompleted(placement, Completion::Skipped);
  });
}

double SecondNetwork::ShowingEndsAt() const { return showing_ ? showingEndsAt_ : 0; }

void SecondNetwork::Pump(double now) {
  now_ = std::max(now_, now);
  // The due reports are already out of the schedule, so one that calls Load or Show can add events
  // during this loop. Those wait for a later Pump, even with no delay.
  for (auto& report : schedule_.TakeDue(now_)) report();
}

double SecondNetwork::Now() const { return now_; }

std::optional<std::string> SecondNetwork::Showing() const { return showing_; }

const char* SecondNetwork::Name(Error error) {
  switch (error) {
    case Error::NotInitialized:
      return "NotInitialized";
    case Error::InvalidGameId:
      return "InvalidGameId";
    case Error::UnknownPlacement:
      return "UnknownPlacement";
    case Error::NoFill:
      return "NoFill";
    case Error::NotReady:
      return "NotReady";
    case Error::AlreadyShowing:
      return "AlreadyShowing";
    case Error::ShowFailed:
      return "ShowFailed";
  }
  return "ShowFailed";
}

void SecondNetwork::At(double delay, std::function<void(const Listener&)> report) {
  // The listener is read when the event is delivered, and copied so a callback may call
  // Initialize with a new one.
  schedule_.Add(now_ + delay, [this, report = std::move(report)] {
    const Listener listener = listener_;
    report(listener);
  });
}

}  // namespace eng::adnet
