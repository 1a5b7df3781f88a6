/*
 * Forwards the game's fixed-placement ad requests to the AdsWrapper facade, which is looked up
 * anew on each call. Both banner requests go through the facade's ShowBigBanner, so they share the
 * large slot and the later one replaces the earlier.
 */
#include "ads/AdsMaster.h"

#include "ads/AdsWrapper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

eng::Ref<AdsMaster> AdsMaster::Instance;

void AdsMaster::OnCreate() {
  // A second copy is left alone: it is neither registered nor removed.
  if (Instance) return;
  Instance = this;
  GetEngine().DontDestroyOnLoad(&Object());
}

void AdsMaster::ShowInterstitia() {
  if (AdsWrapper* facade = AdsWrapper::Instance()) facade->ShowInterstitial();
}

void AdsMaster::ShowBigBanner() {
  if (AdsWrapper* facade = AdsWrapper::Instance())
    facade->ShowBigBanner(BrimloAdsManager::MediumRectangle, BannerAnchor::TopRight);
}

void AdsMaster::ShowBanner() {
  if (AdsWrapper* facade = AdsWrapper::Instance()) facade->ShowBigBanner(BrimloAdsManager::Banner, BannerAnchor::Top);
}

// Calls the two single hides, not the facade's HideAllBanner(), which would take the large slot
// down 0.05 s late.
void AdsMaster::HideAllBanner() {
  if (AdsWrapper* facade = AdsWrapper::Instance()) {
    facade->HideBanner();
    facade->HideBigBanner();
  }
}

void AdsMaster::ShowReward() {}
void AdsMaster::GiveReward() {}

REGISTER_COMPONENT(AdsMaster, 0) {}
