#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ConsentWait.h"
#include "platform/adnet/CallbackQueue.h"
#include "platform/adnet/MainNetwork.h"
#include "platform/engine/Component.h"

// Shows the main network's app-open ad when the game starts and when it comes back to the
// foreground, taking the facade's banner down and putting it back around it. One instance, kept
// across scene loads. Its network events are handed to the main thread and handled in OnUpdate.
class AppOpenAdManager : public eng::Component {
 public:
  /// App-open ad unit ids in the order tried.
  std::vector<std::string> AppOpenID;
  /// Test mode: AppOpenID becomes the network's single app-open test id.
  bool TestAds = false;
  /// Show the first ad loaded in this run at once.
  bool firstRunOnly = true;

  /// Whether a return to the foreground may show an app-open ad; false while another full-screen
  /// ad is on its way or showing.
  static bool _bShowOpenAppNow;

  /// The registered instance, or null.
  static AppOpenAdManager* Instance();

  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnAppPause(bool paused) override;

  /// Requests an app-open ad for the current id; waits for the network to initialise first.
  void LoadAd();
  /// Shows the loaded ad unless none is loaded or one is showing.
  void ShowAdIfAvailable();
  /// Takes the banner down, reloads and shows an app-open ad, as on a return to the foreground.
  void ShowAppOpen();
  /// Opens the gate 3 s of game time from now.
  void Abc();
  /// Opens the gate.
  void Lateee();

  /// True while an app-open ad is on screen.
  bool IsShowingAd() const { return isShowingAd; }

 private:
  using AdId = eng::adnet::MainNetwork::AdId;
  using Event = eng::adnet::MainNetwork::Event;

  void Request();
  void ShowLoaded();
  void OnAdEvent(const Event& event);
  void Drop(AdId& id);
  static void Write(const std::string& line);

  static eng::Ref<AppOpenAdManager> instance;

  AdId ad = 0;        // loaded, not yet shown
  AdId loading_ = 0;  // the request in flight
  AdId showing_ = 0;  // on screen; a new one may load meanwhile
  bool isShowingAd = false;
  int appOpenIndex = 0;
  bool loadWanted_ = false;  // LoadAd came before the network had initialised
  ConsentWait consentWait_;
  // The network's listeners hold it weakly: an event that arrives once this component is gone finds
  // no queue and is dropped, so the network may outlive the component.
  std::shared_ptr<eng::adnet::CallbackQueue> mainThread_ =
      std::make_shared<eng::adnet::CallbackQueue>(eng::adnet::CallbackQueue::Mode::Pump);
};
