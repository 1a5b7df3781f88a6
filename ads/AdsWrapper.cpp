/*
 * Turns banner requests into timed hides and shows on BrimloAdsManager, and passes interstitial
 * and rewarded requests on to it. A banner request clears both slots, then a real-time sequence
 * puts the new banner up and records its kind, size and position. HideCurrentBanner and
 * ShowPreviousCurrentBanner work as a pair on that record, one taking the banner down and the
 * other bringing it back.
 */
#include "ads/AdsWrapper.h"

#include <string>

#include "ads/FallbackAdsHandler.h"
#include "ads/MainAdNetworkManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Text.h"

eng::Ref<AdsWrapper> AdsWrapper::instance;

namespace {
// Real-time waits, so banners still come up while the game is paused or over at time scale 0. The
// shows come after both hides (the large slot's goes 0.05 s late).
constexpr float kBannerDelay = 0.11f;
// Must stay above kBigBannerHideDelay. For a request at 0 s the large slot is hidden at 0.05 s and
// filled at 0.2 s; with a shorter delay than the hide's, the late hide would remove the new
// banner.
constexpr float kBigBannerDelay = 0.2f;
constexpr float kBigBannerHideDelay = 0.05f;

// No stored answer reads as 0, and OnStart takes only 1 as consent, so a player who has not
// answered yet counts as not consenting.
int StoredConsent() { return eng::ProgressStore::Get().GetInt(AdsWrapper::ConsentValue, 0); }
}  // namespace

AdsWrapper* AdsWrapper::Instance() { return instance.Get(); }

void AdsWrapper::OnStart() {
  // A later copy removes its object and returns before InitializeAds, so only the copy that
  // registers starts the plugin.
  if (instance) {
    GetEngine().Destroy(&Object());
    return;
  }
  instance = this;
  GetEngine().DontDestroyOnLoad(&Object());
  // Read once per run: an answer given later in the consent dialog reaches the network next launch.
  static const std::function<void()> initialized = [] {
    // The answer is read again when the callback runs, so the logged value can differ from the one
    // passed to InitializeAds if it changes in between.
    eng::Log::Info("Initialized with consent : " + std::to_string(StoredConsent()));
  };
  BrimloAdsManager::InitializeAds(StoredConsent() == 1, initialized);
}

// The action is taken by value so that it lives in the coroutine across the wait; a reference
// could dangle by the time the sequence resumes.
eng::Sequence AdsWrapper::WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> _action) {
  co_await eng::WaitReal{waitTime};
  if (_action) _action();
}

void AdsWrapper::ShowBanner(BannerSize _adSize, BannerAnchor _adpos) {
  // The record is written inside the delayed action because HideAllBanner resets _currentBanner
  // twice, at once and again with the large slot's hide at 0.05 s. Written at the request, it
  // would be wiped before the banner came up at 0.11 s.
  auto show = [this, _adSize, _adpos] {
    BrimloAdsManager::ShowBannerAd(_adSize, _adpos);
    _currentBanner = CurrentBanner::Smart;
    _prevoisAdSize = _adSize;
    _prevoisAdPos = _adpos;
  };
  HideAllBanner();
  StartSequence(WaitForSecondsAndExecuteRealTime(kBannerDelay, show));
}

void AdsWrapper::ShowBigBanner(BannerSize _adSize, BannerAnchor _adpos) {
  auto show = [this, _adSize, _adpos] {
    BrimloAdsManager::ShowRectBanner(_adSize, _adpos);
    _currentBanner = CurrentBanner::Big;
    _prevoisAdSize = _adSize;
    _prevoisAdPos = _adpos;
  };
  HideAllBanner();
  StartSequence(WaitForSecondsAndExecuteRealTime(kBigBannerDelay, show));
}

void AdsWrapper::HideBanner() {
  BrimloAdsManager::HideBannerAd();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideBigBanner() {
  BrimloAdsManager::HideLargeBanner();
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideAllBanner() {
  HideBanner();
  StartSequence(WaitForSecondsAndExecuteRealTime(kBigBannerHideDelay, [this] { HideBigBanner(); }));
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::HideCurrentBanner() {
  // Copied before the switch, since each hide resets _currentBanner to Nothing. Calling this twice
  // with no show in between stores Nothing the second time, and there is then no banner to bring
  // back.
  _previousBanner = _currentBanner;
  switch (_currentBanner) {
    case CurrentBanner::Nothing:
      // Both slots are cleared even with an empty record, which also takes down a banner from
      // ThoraAlagSeCallKAro, as that one leaves no record.
      HideAllBanner();
      break;
    case CurrentBanner::Smart:
      HideBanner();
      break;
    case CurrentBanner::Big:
      HideBigBanner();
      break;
  }
  _currentBanner = CurrentBanner::Nothing;
}

void AdsWrapper::ShowPreviousCurrentBanner() {
  if (RespawnPreviousBanner) {
    switch (_previousBanner) {
      case CurrentBanner::Nothing:
        eng::Log::Info("No Ad to show");
        break;
      case CurrentBanner::Smart:
        // Size and position are still those of the last banner shown, because the hides reset only
        // the kind. The banner returns through the normal path, clearing and delay included.
        ShowBanner(_prevoisAdSize, _prevoisAdPos);
        break;
      case CurrentBanner::Big:
        ShowBigBanner(_prevoisAdSize, _prevoisAdPos);
        break;
    }
  }
  // Logged whether or not a banner was put back.
  eng::Log::Info("we will show their ads again");
}

void AdsWrapper::ShowInterstitial() { BrimloAdsManager::ShowInterstitialAd(); }

void AdsWrapper::ShowRewardedAd() {
  // The fallback handler is consulted here for the log lines only; the choice below rests on the
  // main network's manager alone.
  if (FallbackAdsHandler* fallback = FallbackAdsHandler::Instance.Get()) {
    eng::Log::Info("id utha b paya kia? : " + fallback->Rewarded_ID);
    eng::Log::Info(std::string("Rewarded is ready : ") + (fallback->IsRewardedAvailable() ? "True" : "False"));
  }
  MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
  if (manager && manager->isRewardedAdAvailable())
    BrimloAdsManager::ShowRewardedAd([this] { RewardedAdSuccessCalled(); });
  else
    SetStatus("Show rewarded video not available popup");
}

void AdsWrapper::RewardedAdSuccessCalled() {
  eng::Log::Info("RewardedAdSuccessCalled");
  SetStatus("Implement your reward here OR call from here");
}

void AdsWrapper::RewardedAdNotAvailable() { eng::Log::Info("rewarded ad not available, show UI accordingly"); }

void AdsWrapper::TestingBannerButton() { ShowBanner(BrimloAdsManager::Banner, BannerAnchor::Top); }

void AdsWrapper::TestingBigBannerButton() { ShowBigBanner(BrimloAdsManager::MediumRectangle, BannerAnchor::Top); }

void AdsWrapper::ThoraAlagSeCallKAro() { BrimloAdsManager::ShowRectBanner(BrimloAdsManager::MediumRectangle, BannerAnchor::Top); }

void AdsWrapper::SetStatus(const char* text) {
  // Without a text object assigned, the status is dropped.
  if (eng::Text* status = _txtStatus.Get()) status->text = text;
}

// Early, so the facade is registered before the menu asks for its banner as it starts.
REGISTER_COMPONENT(AdsWrapper, -300) {
  t.Field("_txtStatus", &AdsWrapper::_txtStatus);
  t.Field("RespawnPreviousBanner", &AdsWrapper::RespawnPreviousBanner);
  // Published as the enum's number: 0 for Nothing, 1 for Smart, 2 for Big.
  t.Property("_currentBanner", [](const AdsWrapper& w) { return static_cast<int>(w.Current()); });
  t.Property("_previousBanner", [](const AdsWrapper& w) { return static_cast<int>(w.Previous()); });
  t.Op("HideBanner", &AdsWrapper::HideBanner);
  t.Op("HideBigBanner", &AdsWrapper::HideBigBanner);
  t.Op("HideAllBanner", &AdsWrapper::HideAllBanner);
  t.Op("HideCurrentBanner", &AdsWrapper::HideCurrentBanner);
  t.Op("ShowPreviousCurrentBanner", &AdsWrapper::ShowPreviousCurrentBanner);
  t.Op("ShowInterstitial", &AdsWrapper::ShowInterstitial);
  t.Op("ShowRewardedAd", &AdsWrapper::ShowRewardedAd);
  t.Op("RewardedAdSuccessCalled", &AdsWrapper::RewardedAdSuccessCalled);
  t.Op("RewardedAdNotAvailable", &AdsWrapper::RewardedAdNotAvailable);
  t.Op("TestingBannerButton", &AdsWrapper::TestingBannerButton);
  t.Op("TestingBigBannerButton", &AdsWrapper::TestingBigBannerButton);
  t.Op("ThoraAlagSeCallKAro", &AdsWrapper::ThoraAlagSeCallKAro);
}
