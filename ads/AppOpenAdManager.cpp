/*
 * Moves app-open ads through three id slots, where 0 means empty: Request() fills loading_, the
 * Loaded event moves the id to ad, and ShowLoaded() moves it to showing_. Closed and FailedToShow
 * destroy the shown ad and load the next. Network events are posted to mainThread_ and reach
 * OnAdEvent when OnUpdate pumps that queue. Shows pass through consentWait_, and the static
 * _bShowOpenAppNow decides whether a return to the foreground starts one.
 */
#include "ads/AppOpenAdManager.h"

#include "ads/AdPlatform.h"
#include "ads/AdsWrapper.h"
#include "ads/MainAdNetworkManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using eng::adnet::MainNetwork;
using EventKind = MainNetwork::EventKind;

bool AppOpenAdManager::_bShowOpenAppNow = false;
eng::Ref<AppOpenAdManager> AppOpenAdManager::instance;

namespace {
constexpr double kGateDelay = 3.0;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

MainNetwork* Network() {
  MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
  return manager ? manager->Network() : nullptr;
}
}  // namespace

AppOpenAdManager* AppOpenAdManager::Instance() { return instance.Get(); }

void AppOpenAdManager::Write(const std::string& line) { eng::Log::Info("BrimloPlugin:: " + line); }

void AppOpenAdManager::OnEnable() {
  // Replaces the whole list, so in test mode a failed load has no further id to move on to.
  if (TestAds) AppOpenID = {AdPlatform::Config().main.testIds.appOpen};
}

void AppOpenAdManager::OnStart() {
  if (instance && instance.Get() != this) {
    GetEngine().Destroy(&Object());
    return;
  }
  instance = this;
  GetEngine().DontDestroyOnLoad(&Object());
  LoadAd();
  _bShowOpenAppNow = true;
}

void AppOpenAdManager::OnUpdate() {
  if (loadWanted_) {
    MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
    if (manager && manager->IsInitialized()) {
      // Cleared before the request, so several LoadAd calls made ahead of initialisation lead to a
      // single load.
      loadWanted_ = false;
      Request();
    }
  }
  // Runs the queued OnAdEvent calls. Pumping before consentWait_ means a wait started by a Loaded
  // event is already looked at in this same update.
  mainThread_->Pump();
  consentWait_.Pump(GetEngine());
}

void AppOpenAdManager::LoadAd() {
  MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
  if (!manager || !manager->Network()) {
    Write("No ad network to load an app open ad from");
    return;
  }
  // The network takes requests only once it has initialised; the load goes out then.
  if (!manager->IsInitialized()) {
    loadWanted_ = true;
    return;
  }
  Request();
}

void AppOpenAdManager::Request() {
  MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
  // An empty list is caught here too: index 0 is not below size 0. The request already in flight,
  // if there is one, is left alone.
  if (appOpenIndex < 0 || appOpenIndex >= static_cast<int>(AppOpenID.size())) {
    eng::Log::Error("BrimloPlugin:: App open ad unit id " + std::to_string(appOpenIndex) + " is not set (" +
                    std::to_string(AppOpenID.size()) + " ids)");
    return;
  }
  MainNetwork* network = manager->Network();
  // Keeps at most one request in flight. Events of the dropped one that still arrive no longer
  // match loading_ and are ignored.
  Drop(loading_);
  std::weak_ptr<eng::adnet::CallbackQueue> handOver = mainThread_;
  // Personalised only with the player's consent, like every other request of the plugin.
  loading_ = network->LoadAppOpen(AppOpenID[static_cast<size_t>(appOpenIndex)], manager->RequestExtras(),
                                  [this, handOver](const Event& event) {
                                    // Posting only stores the event; `this` is used when OnUpdate
                                    // pumps the queue, so the slots are not touched from the
                                    // network's own thread.
                                    if (auto queue = handOver.lock())
                                      queue->Post([this, event] { OnAdEvent(event); });
                                  });
}

// Takes the slot by reference and empties it even when the network is gone, so a stale id is never
// left behind.
void AppOpenAdManager::Drop(AdId& id) {
  if (id != 0)
    if (MainNetwork* network = Network()) network->Destroy(id);
  id = 0;
}

void AppOpenAdManager::OnAdEvent(const Event& event) {
  switch (event.kind) {
    case EventKind::Loaded:
      if (event.ad != loading_) return;
      Write("AdLoaded Successfully");
      // An earlier ad that was loaded but not shown is destroyed before its place is taken.
      // Emptying loading_ on the next line matters as well: the next Request() would otherwise
      // destroy the ad that has just become ready.
      Drop(ad);
      ad = std::exchange(loading_, 0);
      if (firstRunOnly) {
        // Cleared first, so only the first successful load shows itself; later ads wait for a call
        // to ShowAdIfAvailable.
        firstRunOnly = false;
        ShowAdIfAvailable();
      }
      return;
    case EventKind::FailedToLoad:
      if (event.ad != loading_) return;
      loading_ = 0;
      Write("Failed to load the ad. (reason: " + event.message + ")");
      // With two ids, a failure at index 0 moves to 1 and loads again, and a failure at index 1
      // stops. The index never goes back, so later loads keep using the id reached.
      if (appOpenIndex < static_cast<int>(AppOpenID.size()) - 1) {
        ++appOpenIndex;
        LoadAd();
      }
      return;
    case EventKind::Opened:
      if (event.ad != showing_) return;
      Write("Displayed app open ad");
      isShowingAd = true;
      return;
    case EventKind::Closed:
      if (event.ad != showing_) return;
      Write("Closed app open ad");
      if (AdsWrapper* facade = AdsWrapper::Instance()) facade->ShowPreviousCurrentBanner();
      Drop(showing_);
      isShowingAd = false;
      // Loads the next ad right away, so that one can be ready for the next return to the
      // foreground.
      LoadAd();
      return;
    case EventKind::FailedToShow:
      if (event.ad != showing_) return;
      Write("Failed to present the ad (reason: " + event.message + ")");
      Drop(showing_);
      isShowingAd = false;
      LoadAd();
      return;
    case EventKind::RewardEarned:
      return;
  }
}

void AppOpenAdManager::ShowAdIfAvailable() {
  MainNetwork* network = Network();
  if (ad == 0 || isShowingAd || !network) {
    Write(std::string("IsAdAvailable: ") + TrueFalse(ad != 0));
    return;
  }
  consentWait_.ShowOrWait(GetEngine(), "app open ad", [this] { ShowLoaded(); });
}

void AppOpenAdManager::ShowLoaded() {
  MainNetwork* network = Network();
  // Tested again because the consent wait may run this some time after ShowAdIfAvailable made the
  // same tests.
  if (ad == 0 || isShowingAd || !network) return;
  Write("Show Ad Successfully Called");
  // Moving the id out of ad lets another ad load and take that slot while this one is on screen,
  // and it lets OnAdEvent match the coming events against showing_.
  showing_ = std::exchange(ad, 0);
  network->Show(showing_);
}

void AppOpenAdManager::OnAppPause(bool paused) {
  Write(std::string("_bShowOpenAppNow : ") + TrueFalse(_bShowOpenAppNow));
  // Only the return to the foreground counts; going to the background just logs the gate.
  if (!paused && _bShowOpenAppNow) ShowAppOpen();
}

void AppOpenAdManager::ShowAppOpen() {
  if (AdsWrapper* facade = AdsWrapper::Instance()) facade->HideCurrentBanner();
  // The new request goes into loading_ and leaves ad alone, so the next line shows the ad loaded
  // earlier, if there is one, and the new one serves a later showing.
  LoadAd();
  ShowAdIfAvailable();
  Write("OPENNNNNNNNNN");
}

void AppOpenAdManager::Abc() { Invoke("Lateee", kGateDelay); }

void AppOpenAdManager::Lateee() { _bShowOpenAppNow = true; }

// Ordered just after AdsWrapper at -300, so within one scene the facade has called InitializeAds
// before OnStart here asks for its first ad.
REGISTER_COMPONENT(AppOpenAdManager, -290) {
  t.Field("AppOpenID", &AppOpenAdManager::AppOpenID);
  t.Field("TestAds", &AppOpenAdManager::TestAds);
  t.Field("firstRunOnly", &AppOpenAdManager::firstRunOnly);
  t.Property("isShowingAd", [](const AppOpenAdManager& m) { return m.IsShowingAd(); });
  t.Property("_bShowOpenAppNow", [](const AppOpenAdManager&) { return AppOpenAdManager::_bShowOpenAppNow; });
  t.Op("LoadAd", &AppOpenAdManager::LoadAd);
  t.Op("ShowAdIfAvailable", &AppOpenAdManager::ShowAdIfAvailable);
  t.Op("ShowAppOpen", &AppOpenAdManager::ShowAppOpen);
  t.Op("Abc", &AppOpenAdManager::Abc);
  t.Op("Lateee", &AppOpenAdManager::Lateee);
}
