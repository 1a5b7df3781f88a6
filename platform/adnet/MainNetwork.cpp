/*
 * Simulates an ad network on a clock that only Advance moves. Loads, shows and initialisation put
 * their outcomes in schedule_; Advance runs those that are due, and for an ad ReleaseLocked
 * updates its state and posts the event to queue_. Deliver then calls the listener, on the worker
 * or inside Pump, with mutex_ free. An ad's state has therefore changed before its listener hears
 * of it. Methods ending in Locked expect the caller to hold mutex_.
 */
#include "platform/adnet/MainNetwork.h"

#include <algorithm>

namespace eng::adnet {

MainNetwork::MainNetwork(AdNetConfig::Main config, CallbackQueue::Mode delivery)
    : config_(std::move(config)), queue_(delivery) {}

MainNetwork::~MainNetwork() { queue_.Stop(); }

void MainNetwork::Initialize(std::function<void()> onComplete) {
  std::lock_guard lock(mutex_);
  // Only the first call sets the finishing time. With a latency of 0.5, calls at times 0 and 0.25
  // both complete at 0.5, while a call at 3 is due at max(3, 0.5) = 3.
  if (!initDoneAt_) initDoneAt_ = now_ + config_.initLatency;
  // Runs from Advance with mutex_ already held, so it writes initialized_ directly; locking again
  // here would deadlock.
  schedule_.Add(std::max(now_, *initDoneAt_), [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (!onComplete) return;
    queue_.Post([this, onComplete] {
      // Held as in Deliver, so a Destroy on another thread waits for this callback too.
      std::lock_guard hold(delivering_);
      onComplete();
    });
  });
}

bool MainNetwork::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::string MainNetwork::TestUnitId(Format format) const {
  switch (format) {
    case Format::Interstitial:
      return config_.testIds.interstitial;
    case Format::Rewarded:
      return config_.testIds.rewarded;
    case Format::AppOpen:
      return config_.testIds.appOpen;
    case Format::Banner:
      return config_.testIds.banner;
  }
  return {};
}

MainNetwork::AdId MainNetwork::LoadInterstitial(const std::string& unitId, const Extras& extras, Listener listener) {
  return Load(Format::Interstitial, unitId, extras, std::move(listener));
}

MainNetwork::AdId MainNetwork::LoadRewarded(const std::string& unitId, const Extras& extras, Listener listener) {
  return Load(Format::Rewarded, unitId, extras, std::move(listener));
}

MainNetwork::AdId MainNetwork::LoadAppOpen(const std::string& unitId, const Extras& extras, Listener listener) {
  return Load(Format::AppOpen, unitId, extras, std::move(listener));
}

MainNetwork::AdId MainNetwork::LoadBanner(BannerSlot slot, const std::string& unitId, BannerSize size,
                                          BannerAnchor anchor, const Extras& extras, Listener listener) {
  std::lock_guard hold(delivering_);
  std::lock_guard lock(mutex_);
  // The old banner goes now, not when the new one has loaded, so the slot shows nothing in between
  // and stays empty if the load fails.
  if (const auto old = slots_.find(slot); old != slots_.end()) EraseLocked(old->second);
  const AdId id = AddLocked(Format::Banner, unitId, extras, std::move(listener));
  Ad& ad = ads_.at(id);
  ad.slot = slot;
  ad.banner = {id, unitId, size, anchor};
  slots_[slot] = id;
  return id;
}

MainNetwork::AdId MainNetwork::Load(Format format, const std::string& unitId, const Extras& extras, Listener listener) {
  std::lock_guard lock(mutex_);
  return AddLocked(format, unitId, extras, std::move(listener));
}

// A refused request still gets an id and an entry in requests_. Its failure arrives later through
// the listener, which is never called from inside the load call.
MainNetwork::AdId MainNetwork::AddLocked(Format format, const std::string& unitId, const Extras& extras,
                                         Listener listener) {
  const AdId id = nextAd_++;
  Ad& ad = ads_[id];
  ad.format = format;
  ad.unitId = unitId;
  ad.listener = std::move(listener);
  requests_.push_back({id, format, unitId, extras, now_});
  const auto unit = config_.units.find(unitId);
  // Judged at the time of the request: a load made before initialisation completes fails even if
  // it completes soon after.
  if (!initialized_)
    ScheduleLocked(0, id, EventKind::FailedToLoad, "the network is not initialised");
  else if (unit == config_.units.end())
    ScheduleLocked(0, id, EventKind::FailedToLoad, "ad unit \"" + unitId + "\" is not configured");
  else if (!unit->second.fill)
    ScheduleLocked(unit->second.loadLatency, id, EventKind::FailedToLoad, unit->second.error);
  else
    ScheduleLocked(unit->second.loadLatency, id, EventKind::Loaded);
  return id;
}

bool MainNetwork::IsLoaded(AdId ad) const {
  std::lock_guard lock(mutex_);
  const auto it = ads_.find(ad);
  return it != ads_.end() && it->second.state == State::Loaded;
}

void MainNetwork::Show(AdId ad) {
  std::lock_guard lock(mutex_);
  const auto it = ads_.find(ad);
  // An unknown or destroyed ad has no listener left to tell, so the call is ignored.
  if (it == ads_.end()) return;
  Ad& shown = it->second;
  const auto fail = [&](std::string message) { ScheduleLocked(0, ad, EventKind::FailedToShow, std::move(message)); };
  if (shown.format == Format::Banner) return fail("a banner shows itself once loaded");
  if (shown.state == State::Showing || shown.state == State::Done) return fail("the ad has already been shown");
  if (shown.state != State::Loaded) return fail("the ad is not loaded");
  // The ad stays Loaded here and can be shown once the screen is free.
  if (showing_ != 0) return fail("another ad is showing");

  const AdNetConfig::Ad& unit = config_.units.at(shown.unitId);  // it loaded, so it exists
  if (!unit.showError.empty()) {
    // A configured show error uses the ad up: a second Show reports that it has already been
    // shown.
    shown.state = State::Done;
    return fail(unit.showError);
  }
  // Set now rather than when Opened is released, so a second Show before the next Advance is
  // refused.
  shown.state = State::Showing;
  showing_ = ad;
  ScheduleLocked(0, ad, EventKind::Opened);
  const bool skipped = unit.completion == AdNetConfig::Completion::Skipped;
  // With a length of 5, a skipped ad closes after 2.5 seconds and a completed or unknown one after
  // 5.
  const double end = skipped ? unit.adLength / 2 : unit.adLength;
  shown.shownAt = now_;
  shown.endsAt = now_ + end;
  // Scheduled before Closed for the same moment. If Closed were released first, the ad would be
  // Done and ReleaseLocked would drop the reward.
  if (shown.format == Format::Rewarded && unit.completion == AdNetConfig::Completion::Completed)
    ScheduleLocked(end, ad, EventKind::RewardEarned);
  ScheduleLocked(end, ad, EventKind::Closed);
}

void MainNetwork::Close(AdId ad) {
  std::lock_guard lock(mutex_);
  const auto it = ads_.find(ad);
  if (it == ads_.end() || it->second.state != State::Showing) return;
  // Set here because this path bypasses ReleaseLocked. A reward still scheduled is then dropped
  // when it comes due.
  it->second.state = State::Done;
  if (showing_ == ad) showing_ = 0;
  // Straight to delivery: the end of the show still scheduled finds the ad no longer showing.
  queue_.Post([this, event = Event{ad, EventKind::Closed, {}}] { Deliver(event); });
}

void MainNetwork::Destroy(AdId ad) {
  std::lock_guard hold(delivering_);
  std::lock_guard lock(mutex_);
  EraseLocked(ad);
}

void MainNetwork::Advance(double now) {
  std::lock_guard lock(mutex_);
  now_ = std::max(now_, now);
  // These actions run with mutex_ held, so they may only change state and post. A listener called
  // from here would deadlock on calling back into the network.
  for (auto& release : schedule_.TakeDue(now_)) release();
}

void MainNetwork::Pump() { queue_.Pump(); }

void MainNetwork::WaitIdle() { queue_.WaitIdle(); }

double MainNetwork::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::optional<MainNetwork::Banner> MainNetwork::BannerIn(BannerSlot slot) const {
  std::lock_guard lock(mutex_);
  const auto inSlot = slots_.find(slot);
  if (inSlot == slots_.end()) return std::nullopt;
  // The lookup cannot miss, because EraseLocked removes an ad from ads_ and slots_ together;
  // showing_ is kept in step the same way.
  const Ad& ad = ads_.at(inSlot->second);
  if (ad.state != State::Loaded) return std::nullopt;
  return ad.banner;
}

std::optional<MainNetwork::FullScreen> MainNetwork::Showing() const {
  std::lock_guard lock(mutex_);
  if (showing_ == 0) return std::nullopt;
  const Ad& ad = ads_.at(showing_);
  return FullScreen{showing_, ad.format, ad.unitId, ad.shownAt, ad.endsAt};
}

std::vector<MainNetwork::Request> MainNetwork::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void MainNetwork::ScheduleLocked(double delay, AdId ad, EventKind kind, std::string message) {
  // The delay counts from the last Advance, not from the real clock. The event carries the ad's id
  // rather than a pointer, so the ad may be destroyed before it comes due.
  schedule_.Add(now_ + delay, [this, event = Event{ad, kind, std::move(message)}] { ReleaseLocked(event); });
}

void MainNetwork::ReleaseLocked(const Event& event) {
  const auto it = ads_.find(event.ad);
  if (it == ads_.end()) return;  // destroyed while the event was pending
  Ad& ad = it->second;
  // The end of a show the player already closed.
  if ((event.kind == EventKind::RewardEarned || event.kind == EventKind::Closed) && ad.state != State::Showing)
    return;
  switch (event.kind) {
    case EventKind::Loaded:
      ad.state = State::Loaded;
      break;
    case EventKind::FailedToLoad:
      ad.state = State::Failed;
      break;
    case EventKind::Closed:
      ad.state = State::Done;
      if (showing_ == event.ad) showing_ = 0;
      break;
    case EventKind::Opened:
    // These leave the state alone: an ad refused because another was showing stays Loaded, and a
    // rewarded one must remain Showing for its Closed to pass the check above.
    case EventKind::FailedToShow:
    case EventKind::RewardEarned:
      break;
  }
  queue_.Post([this, event] { Deliver(event); });
}

void MainNetwork::EraseLocked(AdId ad) {
  ads_.erase(ad);
  // Destroying the ad on screen frees the screen without a Closed event.
  if (showing_ == ad) showing_ = 0;
  std::erase_if(slots_, [ad](const auto& slot) { return slot.second == ad; });
}

void MainNetwork::Deliver(const Event& event) {
  std::lock_guard hold(delivering_);
  Listener listener;
  {
    std::lock_guard lock(mutex_);
    const auto it = ads_.find(event.ad);
    if (it == ads_.end()) return;  // destroyed after the event was handed over
    // Copied so that it can run without mutex_ and call the network itself. The copy also survives
    // a listener that destroys its own ad, which erases the stored one.
    listener = it->second.listener;
  }
  if (listener) listener(event);
}

}  // namespace eng::adnet
