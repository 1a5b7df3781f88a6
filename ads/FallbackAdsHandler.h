#pragma once

#include <memory>
#include <string>

#include "ads/ConsentWait.h"
#include "platform/adnet/SecondNetwork.h"
#include "platform/engine/Component.h"

// The second ad network: initialises it, loads an interstitial on request and shows whatever has
// loaded at once, and stops the game's time while its ad plays. One instance, kept across scene
// loads. The network reports on the main thread, from inside OnUpdate.
class FallbackAdsHandler : public eng::Component {
 public:
  /// The registered handler.
  static eng::Ref<FallbackAdsHandler> Instance;

  /// The network's game id per platform; when left empty, the ids of the ads configuration.
  std::string _androidGameId;
  std::string _iOSGameId;
  /// Initialise the network in test mode.
  bool _testMode = true;
  /// Placement ids.
  std::string Rewarded_ID = "Rewarded_Android";
  std::string Interstitial_ID = "Interstitial_Android";

  void OnCreate() override;
  void OnUpdate() override;

  /// Initialises the network with this platform's game id.
  void InitializeAds();
  /// Whether the rewarded placement is loaded.
  bool IsRewardedAvailable() const;
  /// Loads the interstitial placement; it is shown once loaded.
  void LoadInerstitialAd();
  /// Loads the rewarded placement; it is shown once loaded.
  void LoadRewardedAd();
  /// Opens the app-open gate.
  void Lateee();

  /// The game id used for initialisation.
  const std::string& GameId() const { return _gameId; }
  /// The simulated network SDK (null on a copy that removes itself).
  eng::adnet::SecondNetwork* Network() const { return network_.get(); }

 private:
  using Error = eng::adnet::SecondNetwork::Error;

  eng::adnet::SecondNetwork::Listener Listener();
  static void Write(const std::string& line);

  std::string _gameId;
  std::unique_ptr<eng::adnet::SecondNetwork> network_;
  ConsentWait consentWait_;
};
