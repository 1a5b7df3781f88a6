#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace eng {
class Engine;
}

// The consent dialog: shown until the question has been dealt with, stores the answer, and offers
// the privacy policy in the browser. The ad facade reads the stored answer when it starts the ad
// networks; a refusal also stops personalised requests at once.
class ConsentScript : public eng::Component {
 public:
  /// Web address of the privacy policy; when left empty, the one of the ads configuration.
  std::string PrivacyPolicy;
  /// The consent dialog panel with its buttons.
  eng::ObjectRef dialog;

  /// True while the dialog is due ("showConsent" reads 0).
  static bool showConsent();
  /// True when the player agreed ("setConsent" is not 0).
  static bool getuserconsent();
  /// Whether full-screen ads must wait (ConsentWait): while a dialog is up or waiting to come up.
  static bool HoldsFullScreenAds(eng::Engine& engine);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnAppQuit() override;

  /// Shows the popup and its dialog (the menu's "Privacy options" button), so an answer can be changed.
  void ShowConsentDialog();
  /// Agree to personalised ads.
  void Yes();
  /// Refuse personalised ads.
  void No();
  /// Refuse for now; the dialog comes back the next time this component starts.
  void Decline();
  /// Marks the question as dealt with and opens the privacy policy.
  void openPrivacyPolicy();

 private:
  void Answer(const char* line, int consent, bool dealtWith);
  bool FullScreenAdUp() const;
  void ShowDialog(bool shown);

  bool requested_ = false;  // ShowConsentDialog came before this component started
  bool waitingForAd_ = false;  // due while a full-screen ad was up: shown when it has gone
};
