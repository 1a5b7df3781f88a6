/*
 * Runs the main ad network for interstitials, rewarded videos and two banner slots. Network
 * callbacks are posted to mainThread_ and handled in OnUpdate, except an earned reward, which only
 * raises a flag that OnUpdate pays out. Each kind has a Slot with its unit ids, current ad and
 * loading flag; showing a full-screen ad moves it out of the slot, so the next one can load while
 * it plays. Setup must run before anything else, and initializeAds must have completed before
 * loads or shows are accepted. Full-screen shows pass through ConsentWait and are checked again
 * when they run.
 */
#include "ads/MainAdNetworkManager.h"

#include <utility>

#include "ads/AdPlatform.h"
#include "ads/AdsWrapper.h"
#include "ads/AppOpenAdManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using eng::adnet::MainNetwork;
using EventKind = MainNetwork::EventKind;

eng::Ref<MainAdNetworkManager> MainAdNetworkManager::registered_;

namespace {
constexpr double kAppOpenGateDelay = 3.0;  // game seconds after a full-screen ad before app-open ads may show
}

// The network goes first: its callbacks use mainThread_ and isRewarded, which are still alive
// while it is being destroyed.
MainAdNetworkManager::~MainAdNetworkManager() { network_.reset(); }

void MainAdNetworkManager::Write(std::string_view line) {
  eng::Log::Info("Brimlo Plugin:: MainAdNetworkManager:: " + std::string(line));
}

// Callers may ask before this component's OnCreate has run; the instance found in the scene is
// then set up here, so a non-null result has its network and queue.
MainAdNetworkManager* MainAdNetworkManager::sharedManager() {
  if (MainAdNetworkManager* manager = registered_.Get()) return manager;
  if (!eng::Engine::HasCurrent()) return nullptr;
  MainAdNetworkManager* found = eng::Engine::Current().FindComponent<MainAdNetworkManager>();
  if (found && !found->Setup()) return nullptr;
  return found;
}

void MainAdNetworkManager::OnCreate() {
  if (registered_ && registered_.Get() != this) {
    // Removes the whole scene object, not just this component.
    GetEngine().Destroy(&Object());
    return;
  }
  Setup();
}

bool MainAdNetworkManager::Setup() {
  // OnCreate arrives here a second time when sharedManager has already done the setup; without
  // this test the network would be built anew and its ads lost.
  if (registered_.Get() == this) return true;
  if (registered_) return false;
  registered_ = this;
  GetEngine().DontDestroyOnLoad(&Object());
  eng::Application::SetNeverSleep(true);
  // Created before the network, whose callbacks post into it.
  mainThread_ = std::make_unique<eng::adnet::CallbackQueue>(eng::adnet::CallbackQueue::Mode::Pump);
  network_ = std::make_unique<MainNetwork>(AdPlatform::Config().main, AdPlatform::Delivery());
  // Test mode replaces the configured lists with one id each, so a failed load has no further unit
  // to try.
  if (_bTestAds) {
    interID = {network_->TestUnitId(MainNetwork::Format::Interstitial)};
    bannerID = {network_->TestUnitId(MainNetwork::Format::Banner)};
    BigBannerID = bannerID;
    rewardedID = {network_->TestUnitId(MainNetwork::Format::Rewarded)};
  }
  return true;
}

void MainAdNetworkManager::OnUpdate() {
  if (!network_) return;
  // The reward check comes first, so a report is paid no earlier than the frame after it arrived.
  if (isRewarded.exchange(false)) {
    Write("Giving Reward");
    // The handle is emptied before the call, so a reward that asks for another video can store a
    // new handle without overwriting the function still running.
    if (Action reward = std::exchange(RewardHandle, nullptr)) reward();
    LoadRewardedAd();
  }
  network_->Advance(eng::Time::RealTime());
  network_->Pump();
  // Comes after the network's own pump, so events posted during that pump are handled in this same
  // frame.
  mainThread_->Pump();
  consentWait_.Pump(GetEngine());
}

eng::adnet::MainNetwork::Extras MainAdNetworkManager::RequestExtras() const {
  // With consent the request carries npa=0, without it npa=1. The flag is read anew for each load,
  // so a change counts from the next request on.
  return {{"npa", consent ? "0" : "1"}};
}

// Also vouches for network_ being set: the load and hide paths use the pointer after this test
// without checking it again.
bool MainAdNetworkManager::CheckInitialized(std::string_view what) const {
  if (isInitialized && network_) return true;
  Write(std::string(what) + ": the ad network is not initialized yet");
  return false;
}

void MainAdNetworkManager::initializeAds(bool consentGiven, Action callBack) {
  if (!network_) return;
  Write(std::string("initializeAds called, consent: ") + (consentGiven ? "True" : "False"));
  consent = consentGiven;
  network_->Initialize([this, callBack = std::move(callBack)] {
    mainThread_->Post([this, callBack] {
      // Comes before callBack, so the caller's code finds isInitialized set and can request ads
      // straight away.
      OnInitSuccess();
      if (callBack) callBack();
    });
  });
}

void MainAdNetworkManager::OnInitSuccess() {
  Write("Ad network initialized");
  // Must precede the two loads, which CheckInitialized would otherwise turn down.
  isInitialized = true;
  LoadInterstitialAd();
  LoadRewardedAd();
}

void MainAdNetworkManager::WithdrawConsent() {
  // Works in one direction only, from agreed to refused. Ads already loaded are kept; only later
  // requests change.
  if (!consent) return;
  consent = false;
  Write("Consent withdrawn: requests are non-personalized from now on");
}

// Gives the four kinds one shape, so Load, Show and OnAdEvent need no copy per kind. Writes
// through the returned Slot reach the manager's own fields, and those methods rely on that.
MainAdNetworkManager::Slot MainAdNetworkManager::SlotOf(Kind kind) {
  switch (kind) {
    case Kind::Interstitial:
      return {"Interstitial", interID, interstitial, interIndex, isInterLoading};
    case Kind::Rewarded:
      return {"Rewarded", rewardedID, rewardedAd, rewardedIndex, isRewardedLoading};
    case Kind::Banner:
      return {"Banner", bannerID, bannerView, bannerIndex, isBannerLoading};
    case Kind::LargeBanner:
      break;
  }
  return {"Large banner", BigBannerID, largeBannerView, BigBannerIndex, isBigBannerLoading};
}

// An id of 0 means no ad, so dropping twice does nothing the second time.
void MainAdNetworkManager::Drop(AdId& ad) {
  if (ad != 0) network_->Destroy(ad);
  ad = 0;
}

void MainAdNetworkManager::Load(Kind kind, int index) {
  Slot slot = SlotOf(kind);
  // Catches an empty list as well: with 0 ids, index 0 is already out of range. The loading flag
  // is cleared so that later requests are not blocked.
  if (index < 0 || index >= static_cast<int>(slot.ids.size())) {
    eng::Log::Error("Brimlo Plugin:: MainAdNetworkManager:: " + std::string(slot.name) + " ad unit id " +
                    std::to_string(index) + " is not set (" + std::to_string(slot.ids.size()) + " ids)");
    slot.loading = false;
    return;
  }
  // The slot owns one ad at a time. Once the old id is gone from it, late load events of that ad
  // no longer match and are ignored.
  Drop(slot.ad);
  slot.index = index;
  const std::string& unit = slot.ids[static_cast<size_t>(index)];
  switch (kind) {
    case Kind::Interstitial:
      slot.ad = network_->LoadInterstitial(unit, RequestExtras(), HandOver(kind));
      break;
    case Kind::Rewarded:
      slot.ad = network_->LoadRewarded(unit, RequestExtras(), HandOver(kind));
      break;
    case Kind::Banner:
      slot.ad = network_->LoadBanner(MainNetwork::BannerSlot::Standard, unit, bannerAdSize, bannerAdPosition,
                                     RequestExtras(), HandOver(kind));
      break;
    case Kind::LargeBanner:
      slot.ad = network_->LoadBanner(MainNetwork::BannerSlot::Large, unit, largeBannerAdSize,
                                     largeBannerAdPosition, RequestExtras(), HandOver(kind));
      break;
  }
  // Setting this after the call loses nothing: the load's events wait in mainThread_ and are
  // handled in a later pump, not inside the call.
  slot.loading = true;
}

MainNetwork::Listener MainAdNetworkManager::HandOver(Kind kind) {
  // Runs on the network's thread: the reward report only sets the flag; the rest waits for the frame.
  return [this, kind](const Event& event) {
    if (event.kind == EventKind::RewardEarned) {
      Write("Rewarded ad: the user earned the reward");
      // Set from the network's thread and taken by an atomic exchange in OnUpdate, so the reward
      // callback itself runs on the main thread.
      isRewarded = true;
      return;
    }
    // The event is captured by copy, because the task runs after this callback has returned.
    mainThread_->Post([this, kind, event] { OnAdEvent(kind, event); });
  };
}

void MainAdNetworkManager::OnAdEvent(Kind kind, const Event& event) {
  Slot slot = SlotOf(kind);
  // Events of an ad dropped since are unhooked: load events belong to the ad loading or loaded,
  // show events to the one on screen.
  const bool loadEvent = event.kind == EventKind::Loaded || event.kind == EventKind::FailedToLoad;
  // Banners have no showing id, so their open and close events are dropped by the test below.
  const AdId* showing = kind == Kind::Interstitial ? &interShowing_ : kind == Kind::Rewarded ? &rewardedShowing_ : nullptr;
  // Say interstitial 7 is on screen and 8 is loading: Closed for 7 and Loaded for 8 pass, while a
  // late Loaded for 7 does not match the slot and is dropped.
  if (loadEvent ? event.ad != slot.ad : !(showing && *showing != 0 && event.ad == *showing)) return;
  const std::string name = slot.name;
  switch (event.kind) {
    case EventKind::Loaded:
      slot.loading = false;
      Write(name + " ad loaded");
      return;
    case EventKind::FailedToLoad:
      Write(name + " ad failed to load: " + event.message);
      // Walks down the id list: with three ids, failures at 0 and 1 load 1 and 2, and a failure at
      // 2 ends the attempt. The loading flag stays true in between, so a new request does not
      // restart at 0.
      if (slot.index < static_cast<int>(slot.ids.size()) - 1) Load(kind, slot.index + 1);
      else slot.loading = false;
      if (kind == Kind::Rewarded) RewardedFailed(event.message, true);
      return;
    case EventKind::Opened:
    case EventKind::Closed:
    case EventKind::FailedToShow:
    case EventKind::RewardEarned:
      OnFullScreenEvent(kind, event);
      return;
  }
}

// Expects the caller to have checked that the slot's ad is loaded. Ownership passes from the slot
// to the showing id, which keeps the ad alive until it closes or fails.
void MainAdNetworkManager::Show(Kind kind) {
  Slot slot = SlotOf(kind);
  AdId& showing = kind == Kind::Rewarded ? rewardedShowing_ : interShowing_;
  Drop(showing);
  showing = std::exchange(slot.ad, 0);
  // The network may say "loaded" before its loaded event has reached this thread; that event is now
  // for the ad on screen and is dropped, so the load ends here.
  slot.loading = false;
  network_->Show(showing);
}

void MainAdNetworkManager::OnFullScreenEvent(Kind kind, const Event& event) {
  const bool rewarded = kind == Kind::Rewarded;
  AdId& showing = rewarded ? rewardedShowing_ : interShowing_;
  switch (event.kind) {
    case EventKind::Opened:
      Write(rewarded ? "Rewarded ad opened" : "Interstitial ad opened");
      AppOpenAdManager::_bShowOpenAppNow = false;
      return;
    case EventKind::Closed:
      Write(rewarded ? "Rewarded ad closed" : "Interstitial ad closed");
      Drop(showing);
      // A rewarded video is reloaded elsewhere: by OnUpdate after paying the reward, or by
      // isRewardedAdAvailable at the next request if none was earned.
      if (!rewarded) LoadInterstitialAd();
      // The gate that Opened closed stays shut for 3 more seconds after the ad has gone.
      Invoke("Lateee", kAppOpenGateDelay);
      return;
    case EventKind::FailedToShow:
      Write(std::string(rewarded ? "Rewarded" : "Interstitial") + " ad failed to show: " + event.message);
      // An ad that could not play now (another one was up) is still loaded: keep it for next time.
      if (network_->IsLoaded(showing) && SlotOf(kind).ad == 0) SlotOf(kind).ad = std::exchange(showing, 0);
      else Drop(showing);
      // False marks a failed show rather than a failed load, which only changes the log; the
      // facade is told either way.
      if (rewarded) RewardedFailed(event.message, false);
      return;
    case EventKind::Loaded:
    case EventKind::FailedToLoad:
    // HandOver keeps reward reports back and OnAdEvent deals with load events itself, so these
    // kinds need no work here.
    case EventKind::RewardEarned:
      return;
  }
}

void MainAdNetworkManager::RewardedFailed(const std::string& message, bool failedLoad) {
  Write(message);
  if (failedLoad) Write("rewarded ad failed");
  if (AdsWrapper* facade = AdsWrapper::Instance()) facade->RewardedAdNotAvailable();
  Invoke("Lateee", kAppOpenGateDelay);
}

void MainAdNetworkManager::LoadInterstitialAd() {
  // A load under way is left alone, since starting at index 0 again would drop the ad being
  // loaded.
  if (!CheckInitialized("LoadInterstitialAd") || isInterLoading) return;
  LoadInterstitialAd(0);
}

void MainAdNetworkManager::LoadInterstitialAd(int index) {
  if (CheckInitialized("LoadInterstitialAd")) Load(Kind::Interstitial, index);
}

void MainAdNetworkManager::LoadRewardedAd() {
  if (!CheckInitialized("LoadRewardedAd") || isRewardedLoading) return;
  LoadRewardedAd(0);
}

void MainAdNetworkManager::LoadRewardedAd(int index) {
  if (CheckInitialized("LoadRewardedAd")) Load(Kind::Rewarded, index);
}

void MainAdNetworkManager::LoadBannerAd(BannerSize size, BannerAnchor anchor) {
  if (!CheckInitialized("LoadBannerAd") || isBannerLoading) return;
  // Stored rather than just passed on, because a retry with the next unit id reads them again in
  // Load. A request made while a banner is loading leaves them unchanged.
  bannerAdSize = size;
  bannerAdPosition = anchor;
  LoadBannerAd(0);
  Write("<color=red>===================Banner Request==================</color>");
}

void MainAdNetworkManager::LoadBannerAd(int index) {
  if (CheckInitialized("LoadBannerAd")) Load(Kind::Banner, index);
}

void MainAdNetworkManager::LoadLargeBannerAd(BannerSize size, BannerAnchor anchor) {
  if (!CheckInitialized("LoadLargeBannerAd") || isBigBannerLoading) return;
  largeBannerAdSize = size;
  largeBannerAdPosition = anchor;
  LoadLargeBannerAd(0);
  Write("<color=red>===================Large Rectangele Banner Request==================</color>");
}

void MainAdNetworkManager::LoadLargeBannerAd(int index) {
  if (CheckInitialized("LoadLargeBannerAd")) Load(Kind::LargeBanner, index);
}

void MainAdNetworkManager::ShowBannerAd(BannerSize size, BannerAnchor anchor) { LoadBannerAd(size, anchor); }

void MainAdNetworkManager::HideBannerAd() {
  if (!CheckInitialized("HideBannerAd")) return;
  Drop(bannerView);
  // Without this, hiding a banner in mid-load would block the next one: the dropped ad's events no
  // longer match the slot and could not clear the flag.
  isBannerLoading = false;
}

void MainAdNetworkManager::ShowLargeBannerAd(BannerSize size, BannerAnchor anchor) { LoadLargeBannerAd(size, anchor); }

void MainAdNetworkManager::HideLargeBannerAd() {
  if (!CheckInitialized("HideLargeBannerAd")) return;
  Drop(largeBannerView);
  isBigBannerLoading = false;
}

// More than a query: when no interstitial is ready it starts a load, unless one is running, so
// asking again later can succeed.
bool MainAdNetworkManager::isInterstitialAdAvailable() {
  if (!CheckInitialized("isInterstitialAdAvailable")) return false;
  if (interstitial != 0 && network_->IsLoaded(interstitial)) return true;
  LoadInterstitialAd();
  return false;
}

void MainAdNetworkManager::ShowInterstitialAd() {
  if (!isInterstitialAdAvailable()) return;
  consentWait_.ShowOrWait(GetEngine(), "interstitial", [this] {
    // Checked again because the show may have waited for the consent dialog. Of two requests kept
    // meanwhile, the first uses up the ad and the second ends here.
    if (!isInterstitialAdAvailable()) return;
    Write("Showing interstitial ad");
    Show(Kind::Interstitial);
  });
}

bool MainAdNetworkManager::isRewardedAdAvailable() {
  if (!CheckInitialized("isRewardedAdAvailable")) return false;
  if (rewardedAd != 0 && network_->IsLoaded(rewardedAd)) return true;
  // As with interstitials, a request that finds no video prepares one for the next.
  LoadRewardedAd();
  return false;
}

void MainAdNetworkManager::ShowRewardedAd(Action callback) {
  if (!CheckInitialized("ShowRewardedAd")) return;
  // A reward already earned and not yet paid stays for the per-frame check: a new request must not
  // cancel it.
  if (isRewardedAdAvailable()) {
    consentWait_.ShowOrWait(GetEngine(), "rewarded video", [this, callback = std::move(callback)]() mutable {
      if (!isRewardedAdAvailable()) {
        if (AdsWrapper* facade = AdsWrapper::Instance()) facade->RewardedAdNotAvailable();
        return;
      }
      // Stored only when the show really starts, so a request still waiting for the dialog does
      // not replace the handle of an earlier video.
      RewardHandle = std::move(callback);
      Write("Showing rewarded ad");
      Show(Kind::Rewarded);
    });
  } else if (AdsWrapper* facade = AdsWrapper::Instance()) {
    // With no video ready the callback is discarded, and the facade's notice is the only answer
    // the caller's side gets.
    facade->RewardedAdNotAvailable();
  }
}

void MainAdNetworkManager::Lateee() { AppOpenAdManager::_bShowOpenAppNow = true; }

// Early, so the plugin is registered before the menu and the facade ask for it.
REGISTER_COMPONENT(MainAdNetworkManager, -300) {
  t.Field("_bTestAds", &MainAdNetworkManager::_bTestAds);
  t.Field("interID", &MainAdNetworkManager::interID);
  t.Field("bannerID", &MainAdNetworkManager::bannerID);
  t.Field("BigBannerID", &MainAdNetworkManager::BigBannerID);
  t.Field("rewardedID", &MainAdNetworkManager::rewardedID);
  t.Property("isInitialized", [](const MainAdNetworkManager& m) { return m.IsInitialized(); });
  t.Property("consent", [](const MainAdNetworkManager& m) { return m.Consent(); });
  // The delayed Invoke calls use this same name, so the strings have to change together.
  t.Op("Lateee", &MainAdNetworkManager::Lateee);
  // The cast picks the overload without arguments; the name alone is ambiguous because of the one
  // taking an index.
  t.Op("LoadInterstitialAd", static_cast<void (MainAdNetworkManager::*)()>(&MainAdNetworkManager::LoadInterstitialAd));
  t.Op("LoadRewardedAd", static_cast<void (MainAdNetworkManager::*)()>(&MainAdNetworkManager::LoadRewardedAd));
  t.Op("ShowInterstitialAd", &MainAdNetworkManager::ShowInterstitialAd);
  t.Op("HideBannerAd", &MainAdNetworkManager::HideBannerAd);
  t.Op("HideLargeBannerAd", &MainAdNetworkManager::HideLargeBannerAd);
}
