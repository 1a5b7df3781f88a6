#include "ads/ConsentScript.h"

#include "ads/AdPlatform.h"
#include "ads/AdTestOverlay.h"
#include "ads/MainAdNetworkManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "state/Keys.h"

namespace {
eng::ProgressStore& Store() { return eng::ProgressStore::Get(); }
}  // namespace

bool ConsentScript::showConsent() { return Store().GetInt(state::keys::showConsent, 0) == 0; }

bool ConsentScript::getuserconsent() { return Store().GetInt(state::keys::setConsent, 0) != 0; }

// The dialog and full-screen ads never cover each other's place: an ad that falls due while the dialog
// is up (or waiting to come up) waits for its answer, and a dialog that falls due while an ad is up
// comes up once the ad has gone. A dialog the player cannot see cannot be answered.
bool ConsentScript::HoldsFullScreenAds(eng::Engine& engine) {
  for (const ConsentScript* consent : engine.FindComponents<ConsentScript>()) {
    const eng::SceneObject* panel = consent->dialog.Get();
    if (consent->waitingForAd_ || (panel && panel->ActiveInHierarchy())) return true;
  }
  return false;
}

bool ConsentScript::FullScreenAdUp() const {
  const AdTestOverlay* ads = GetEngine().FindComponent<AdTestOverlay>();
  return ads && ads->FullScreen().has_value();
}

void ConsentScript::ShowDialog(bool shown) {
  waitingForAd_ = shown && FullScreenAdUp();
  if (waitingForAd_) {
    eng::Log::Info("Consent dialog waits for the full-screen ad on screen");
    shown = false;
  }
  if (eng::SceneObject* panel = dialog.Get()) panel->SetActive(shown);
}

void ConsentScript::OnUpdate() {
  if (!waitingForAd_ || FullScreenAdUp()) return;
  eng::Log::Info("Consent dialog comes up after the full-screen ad");
  ShowDialog(true);
}

void ConsentScript::OnCreate() {
  if (PrivacyPolicy.empty()) PrivacyPolicy = AdPlatform::Config().privacyPolicy;
}

void ConsentScript::OnStart() {
  eng::Time::SetTimeScale(1);
  if (Store().GetInt(state::keys::Coming_From_OtherScene, 0) == 0) {
    const bool due = showConsent();
    ShowDialog(due || requested_);
    if (!due)
      eng::Log::Info(Store().GetInt(state::keys::setConsent, 0) == 1 ? "Consent Given as True"
                                                                      : "Consent Given as False");
    eng::Log::Info("Initailizing start called...");
  } else {
    Store().SetInt(state::keys::Coming_From_OtherScene, 0);
  }
}

void ConsentScript::OnAppQuit() {
  if (Store().GetInt(state::keys::Coming_From_OtherScene, 0) == 1)
    Store().SetInt(state::keys::Coming_From_OtherScene, 0);
}

void ConsentScript::ShowConsentDialog() {
  // The popup may never have been brought up in this visit of the menu (back from a level); its
  // start step then must not hide the dialog asked for here.
  if (!IsStarted()) requested_ = true;
  Object().SetActive(true);
  if (eng::SceneObject* panel = dialog.Get()) panel->SetActive(true);
}

void ConsentScript::Yes() { Answer("Consent: Yes pressed Consent Given ", 1, true); }

void ConsentScript::No() { Answer("Consent: No pressed Consent Given ", 0, true); }

void ConsentScript::Decline() { Answer("Consent: Decline pressed Consent Given ", 0, false); }

void ConsentScript::Answer(const char* line, int consent, bool dealtWith) {
  ShowDialog(false);
  if (dealtWith) Store().SetInt(state::keys::showConsent, 1);
  Store().SetInt(state::keys::setConsent, consent);
  eng::Log::Info(line + std::to_string(Store().GetInt(state::keys::setConsent, 0)));
  eng::Time::SetTimeScale(1);
  // An agreement reaches the networks at the next launch; a refusal must not wait for one.
  if (consent == 0)
    if (MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager()) manager->WithdrawConsent();
}

void ConsentScript::openPrivacyPolicy() {
  Store().SetInt(state::keys::showConsent, 1);
  if (PrivacyPolicy.empty()) {
    eng::Log::Error("ConsentScript: no privacy policy address is set (field PrivacyPolicy or \"privacyPolicy\" of the ads configuration)");
    return;
  }
  eng::Application::OpenURL(PrivacyPolicy);
}

REGISTER_COMPONENT(ConsentScript, 0) {
  t.Field("PrivacyPolicy", &ConsentScript::PrivacyPolicy);
  t.Field("dialog", &ConsentScript::dialog);
  t.Op("ShowConsentDialog", &ConsentScript::ShowConsentDialog);
  t.Op("Yes", &ConsentScript::Yes);
  t.Op("No", &ConsentScript::No);
  t.Op("Decline", &ConsentScript::Decline);
  t.Op("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy);
}
