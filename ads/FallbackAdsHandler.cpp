/*
 * Drives the second ad network from creation to the end of an ad. A load is also a request to
 * show: the loaded report passes the placement to ConsentWait, which shows it at once or after the
 * consent dialog. Reports come back through the callbacks built in Listener, driven by OnUpdate,
 * so the component has to keep updating while an ad plays. The game's time scale and the app-open
 * gate in AppOpenAdManager are shared with other code, and the callbacks switch both around an ad.
 */
#include "ads/FallbackAdsHandler.h"

#include "ads/AdPlatform.h"
#include "ads/AdsWrapper.h"
#include "ads/AppOpenAdManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using eng::adnet::SecondNetwork;

eng::Ref<FallbackAdsHandler> FallbackAdsHandler::Instance;

namespace {
// Seconds between the end of an ad and Lateee, so an app-open ad does not follow straight on it.
constexpr double kGateDelay = 3.0;
}

void FallbackAdsHandler::Write(const std::string& line) { eng::Log::Info("Brimlo Plugin:: FallbackAdsHandler:: " + line); }

void FallbackAdsHandler::OnCreate() {
  if (Instance && Instance.Get() != this) {
    // The network belongs to the first handler; a copy only removes itself.
    GetEngine().Destroy(this);
    return;
  }
  Instance = this;
  GetEngine().DontDestroyOnLoad(&Object());
  const eng::adnet::AdNetConfig& config = AdPlatform::Config();
  if (_androidGameId.empty()) _androidGameId = config.second.androidGameId;
  if (_iOSGameId.empty()) _iOSGameId = config.second.iosGameId;
  network_ = std::make_unique<SecondNetwork>(config.second);
  if (network_->IsInitialized()) Write("Advertisement is Initialized");
  else InitializeAds();
}

void FallbackAdsHandler::OnUpdate() {
  // Real time, because showStarted sets the game's time scale to 0 and the completion that sets it
  // back to 1 arrives through this pump.
  if (network_) network_->Pump(eng::Time::RealTime());
  consentWait_.Pump(GetEngine());
}

void FallbackAdsHandler::InitializeAds() {
  if (!network_) return;
  // Any platform name other than "ios" gets the Android id.
  _gameId = eng::Application::Platform() == "ios" ? _iOSGameId : _androidGameId;
  network_->Initialize(_gameId, _testMode, Listener());
}

bool FallbackAdsHandler::IsRewardedAvailable() const { return network_ && network_->IsReady(Rewarded_ID); }

void FallbackAdsHandler::LoadInerstitialAd() {
  if (!network_) return;
  Write("Loading Ad: " + Interstitial_ID);
  network_->Load(Interstitial_ID);
}

void FallbackAdsHandler::LoadRewardedAd() {
  if (!network_) return;
  // The gate closes already at the request, since the ad shows by itself whenever the load
  // finishes.
  AppOpenAdManager::_bShowOpenAppNow = false;
  Write("Loading Ad: " + Rewarded_ID);
  network_->Load(Rewarded_ID);
}

void FallbackAdsHandler::Lateee() { AppOpenAdManager::_bShowOpenAppNow = true; }

SecondNetwork::Listener FallbackAdsHandler::Listener() {
  SecondNetwork::Listener l;
  l.initialized = [this] {
    Write("Second network initialization complete.");
    // The first interstitial needs no request from the game: this load leads to the loaded
    // callback, which shows it.
    LoadInerstitialAd();
  };
  l.initFailed = [](Error error, const std::string& message) {
    Write(std::string("Second network initialization failed: ") + SecondNetwork::Name(error) + " - " + message);
  };
  l.loaded = [this](const std::string& placement) {
    AppOpenAdManager::_bShowOpenAppNow = false;
    Write("Ad Loaded: " + placement);
    // Captures the placement by value, as the show may run in a later frame, after this callback
    // has returned.
    consentWait_.ShowOrWait(GetEngine(), placement, [this, placement] {
      if (network_) network_->Show(placement);
    });
  };
  l.loadFailed = [](const std::string& placement, Error error, const std::string& message) {
    Write("Error showing Ad Unit " + placement + ": " + SecondNetwork::Name(error) + " - " + message);
  };
  l.showStarted = [](const std::string& placement) {
    Write("Ad show started: " + placement);
    eng::Time::SetTimeScale(0);
  };
  l.showFailed = [](const std::string& placement, Error error, const std::string& message) {
    Write("Ad show failed: " + placement + ": " + SecondNetwork::Name(error) + " - " + message);
  };
  l.showCompleted = [this](const std::string& placement, SecondNetwork::Completion state) {
    Write("Ad show completed: " + placement + " with state " + eng::adnet::AdNetConfig::Name(state));
    // A skipped video pays nothing.
    if (placement == Rewarded_ID && state == SecondNetwork::Completion::Completed) {
      Write("rewared Player");
      if (AdsWrapper* facade = AdsWrapper::Instance()) facade->RewardedAdSuccessCalled();
    }
    // Runs for every completion state, so an ad that paid nothing also restarts time and reopens
    // the gate.
    eng::Time::SetTimeScale(1);
    Invoke("Lateee", kGateDelay);
  };
  return l;
}

REGISTER_COMPONENT(FallbackAdsHandler, -290) {
  t.Field("_androidGameId", &FallbackAdsHandler::_androidGameId);
  t.Field("_iOSGameId", &FallbackAdsHandler::_iOSGameId);
  t.Field("_testMode", &FallbackAdsHandler::_testMode);
  t.Field("Rewarded_ID", &FallbackAdsHandler::Rewarded_ID);
  t.Field("Interstitial_ID", &FallbackAdsHandler::Interstitial_ID);
  t.Property("_gameId", [](const FallbackAdsHandler& h) { return h.GameId(); });
  t.Property("IsRewardedAvailable", [](const FallbackAdsHandler& h) { return h.IsRewardedAvailable(); });
  t.Op("InitializeAds", &FallbackAdsHandler::InitializeAds);
  t.Op("LoadInerstitialAd", &FallbackAdsHandler::LoadInerstitialAd);
  t.Op("LoadRewardedAd", &FallbackAdsHandler::LoadRewardedAd);
  t.Op("Lateee", &FallbackAdsHandler::Lateee);
}
