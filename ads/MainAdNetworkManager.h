#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/BrimloAdsManager.h"
#include "ads/ConsentWait.h"
#include "platform/adnet/CallbackQueue.h"
#include "platform/adnet/MainNetwork.h"
#include "platform/engine/Component.h"

// Owns the main ad network: initialisation with the consent answer, one loaded ad per format, a list
// of ad unit ids per format tried in order, availability checks that reload, and the rewarded video's
// reward paid on the main thread. One instance, kept across scene loads.
//
// The network reports from its own thread. Its reward report only sets the atomic `isRewarded`,
// which the per-frame check reads; every other event is handed to the main thread through a queue
// and handled in OnUpdate, so the fields below are only ever touched on the main thread.
class MainAdNetworkManager : public eng::Component {
 public:
  using Action = std::function<void()>;

  /// Test mode: each id list becomes the network's test id for that format.
  bool _bTestAds = false;
  /// Ad unit ids in the order they are tried.
  std::vector<std::string> interID;
  std::vector<std::string> bannerID;
  std::vector<std::string> BigBannerID;
  std::vector<std::string> rewardedID;

  /// The registered manager; when none is, the first one in the scene is registered.
  static MainAdNetworkManager* sharedManager();

  void OnCreate() override;
  void OnUpdate() override;

  /// Starts the network with the consent flag; `callBack` (may be empty) runs once it has initialised.
  void initializeAds(bool consent, Action callBack);
  /// Requests a banner for the standard slot.
  void ShowBannerAd(BannerSize size, BannerAnchor anchor);
  /// Takes the standard slot's banner down and ends its pending load.
  void HideBannerAd();
  /// Requests a banner for the large slot.
  void ShowLargeBannerAd(BannerSize size, BannerAnchor anchor);
  /// Takes the large slot's banner down and ends its pending load.
  void HideLargeBannerAd();
  /// Whether an interstitial is loaded; starts a load when not.
  bool isInterstitialAdAvailable();
  /// Shows the loaded interstitial, if any.
  void ShowInterstitialAd();
  /// Whether a rewarded video is loaded; starts a load when not.
  bool isRewardedAdAvailable();
  /// Shows the loaded rewarded video; `callback` runs at the per-frame check after its reward.
  void ShowRewardedAd(Action callback);

  /// The network has initialised: interstitial and rewarded loads start.
  void OnInitSuccess();
  /// Loads an interstitial from the first id, unless one is loading.
  void LoadInterstitialAd();
  /// Loads an interstitial from id `index`.
  void LoadInterstitialAd(int index);
  /// Requests a standard-slot banner from the first id, unless one is loading.
  void LoadBannerAd(BannerSize size, BannerAnchor anchor);
  /// Requests a standard-slot banner from id `index` with the stored size and anchor.
  void LoadBannerAd(int index);
  /// Requests a large-slot banner from the first id, unless one is loading.
  void LoadLargeBannerAd(BannerSize size, BannerAnchor anchor);
  /// Requests a large-slot banner from id `index` with the stored size and anchor.
  void LoadLargeBannerAd(int index);
  /// Loads a rewarded video from the first id, unless one is loading.
  void LoadRewardedAd();
  /// Loads a rewarded video from id `index`.
  void LoadRewardedAd(int index);
  /// Opens the app-open gate again.
  void Lateee();

  /// The player has withdrawn consent: every later request asks for non-personalised ads.
  void WithdrawConsent();
  /// The consent flag requests are made with.
  bool Consent() const { return consent; }
  /// True once the network reported its initialisation complete.
  bool IsInitialized() const { return isInitialized; }
  /// The simulated network SDK (null on a copy that removes itself).
  eng::adnet::MainNetwork* Network() const { return network_.get(); }
  /// The request extras every load carries: "npa" = "0" with consent, "1" without.
  eng::adnet::MainNetwork::Extras RequestExtras() const;

  ~MainAdNetworkManager() override;

 private:
  using AdId = eng::adnet::MainNetwork::AdId;
  using Event = eng::adnet::MainNetwork::Event;
  enum class Kind { Interstitial, Rewarded, Banner, LargeBanner };
  // One format's id list and the state of its load.
  struct Slot {
    const char* name;
    std::vector<std::string>& ids;
    AdId& ad;
    int& index;
    bool& loading;
  };

  Slot SlotOf(Kind kind);
  bool Setup();
  bool CheckInitialized(std::string_view what) const;
  void Load(Kind kind, int index);
  void Drop(AdId& ad);
  void Show(Kind kind);
  eng::adnet::MainNetwork::Listener HandOver(Kind kind);
  void OnAdEvent(Kind kind, const Event& event);
  void OnRewardEvent(const Event& event);
  void OnFullScreenEvent(Kind kind, const Event& event);
  void RewardedFailed(const std::string& message, bool failedLoad);
  static void Write(std::string_view line);

  static eng::Ref<MainAdNetworkManager> registered_;

  Action RewardHandle;
  AdId interstitial = 0, bannerView = 0, largeBannerView = 0, rewardedAd = 0;
  // The full-screen ad on screen, kept apart so the next load does not destroy it.
  AdId interShowing_ = 0, rewardedShowing_ = 0;
  bool consent = false;
  bool isInitialized = false;
  std::atomic<bool> isRewarded{false};  // written on the network's thread
  int interIndex = 0, rewardedIndex = 0, bannerIndex = 0, BigBannerIndex = 0;
  bool isInterLoading = false, isRewardedLoading = false, isBannerLoading = false, isBigBannerLoading = false;
  BannerSize bannerAdSize, largeBannerAdSize;
  BannerAnchor bannerAdPosition = BannerAnchor::Top, largeBannerAdPosition = BannerAnchor::Top;

  // Events handed from the network's thread to the main thread; pumped in OnUpdate.
  std::unique_ptr<eng::adnet::CallbackQueue> mainThread_;
  ConsentWait consentWait_;
  // Last, so it goes first: its worker is stopped before anything its callbacks touch is freed.
  std::unique_ptr<eng::adnet::MainNetwork> network_;
};
