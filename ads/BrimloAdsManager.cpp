/*
 * Static front of the ad plugin: calls go to the main manager found by sharedManager, and when
 * there is none the request ends there. InitializeAds has to come first, since the manager turns
 * down loads and shows until its network has reported ready. Interstitials alone have a second
 * source, FallbackAdsHandler.
 */
#include "ads/BrimloAdsManager.h"

#include "ads/AppOpenAdManager.h"
#include "ads/FallbackAdsHandler.h"
#include "ads/MainAdNetworkManager.h"
#include "platform/engine/Log.h"

bool BrimloAdsManager::m_consent = false;

void BrimloAdsManager::log(std::string_view msg) { eng::Log::Info(std::string(TAG) + std::string(msg)); }

void BrimloAdsManager::InitializeAds(bool consent, std::function<void()> callBack) {
  m_consent = consent;
  if (MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager())
    manager->initializeAds(consent, std::move(callBack));
}

void BrimloAdsManager::ShowBannerAd(BannerSize size, BannerAnchor anchor) {
  log("ShowBanner Called");
  if (MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager()) manager->ShowBannerAd(size, anchor);
}

void BrimloAdsManager::HideBannerAd() {
  log("HideBanner Called");
  if (MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager()) manager->HideBannerAd();
}

void BrimloAdsManager::ShowRectBanner(BannerSize size, BannerAnchor anchor) {
  log("ShowLargeBanner Called");
  if (MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager())
    manager->ShowLargeBannerAd(size, anchor);
}

void BrimloAdsManager::HideLargeBanner() {
  log("HideLargeBanner Called");
  if (MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager()) manager->HideLargeBannerAd();
}

void BrimloAdsManager::ShowInterstitialAd() {
  log("InterstitialAd Called");
  MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
  if (!manager) return;
  // The availability check itself starts a load when no interstitial is ready, so the main network
  // may serve a later call while the fallback loads and shows its own ad now.
  if (manager->isInterstitialAdAvailable()) manager->ShowInterstitialAd();
  else if (FallbackAdsHandler* fallback = FallbackAdsHandler::Instance.Get()) fallback->LoadInerstitialAd();
}

void BrimloAdsManager::ShowRewardedAd(std::function<void()> callback) {
  log("RewardedAd Called");
  MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
  if (!manager || !manager->isRewardedAdAvailable()) return;
  manager->ShowRewardedAd(std::move(callback));
  // Closes the app-open gate at once, ahead of the network's opened event; the manager's Lateee
  // opens it again after the ad has closed or failed.
  AppOpenAdManager::_bShowOpenAppNow = false;
}
