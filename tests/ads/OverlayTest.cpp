/*
 * Checks what the test overlay reports about the ads on screen: slot, size, anchor and label for
 * banners, and format, countdown and buttons for full-screen ads. The overlay also acts on them,
 * through CloseAd and SkipAd, and the networks must answer as they would to a player.
 */
#include "ads/AdsMaster.h"
#include "tests/ads/AdsFixture.h"

TEST_F(AdsTest, OverlayShowsBannersInTheirSlotAtTheirSizeAndAnchor) {
  // Without placements the second network shows no start-up interstitial, which would otherwise
  // count as a full-screen ad.
  config.second.placements.clear();
  Start();
  Facade().ShowBanner({320, 50}, BannerAnchor::Bottom);
  RunFor(1);
  // This call brings up the 300x250 banner in the large slot, listed after the standard one.
  Facade().ThoraAlagSeCallKAro();
  RunFor(1);
  const auto banners = Overlay().Banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_FALSE(banners[0].largeSlot);
  EXPECT_EQ(banners[0].size, (BannerSize{320, 50}));
  EXPECT_EQ(banners[0].anchor, BannerAnchor::Bottom);
  EXPECT_EQ(banners[0].label, "TEST AD - Banner 320x50");
  EXPECT_TRUE(banners[1].largeSlot);
  EXPECT_EQ(banners[1].label, "TEST AD - Banner 300x250");
  EXPECT_FALSE(Overlay().FullScreen());
}

TEST_F(AdsTest, OverlayCountsAnInterstitialDownAndItsCloseButtonEndsIt) {
  config.second.placements.clear();
  Start();
  RunFor(1.1);
  AdsMaster::ShowInterstitia();
  Frames(1);
  RunFor(2);
  const auto shown = Overlay().FullScreen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->format, "interstitial");
  EXPECT_EQ(shown->label, "TEST AD - Interstitial (inter-b)");
  // A five-second ad after two seconds leaves three.
  EXPECT_NEAR(shown->countdown, 3.0, 0.05);
  EXPECT_TRUE(shown->closeAvailable);
  EXPECT_FALSE(shown->skipAvailable);

  Overlay().SkipAd();  // an interstitial has no skip button
  EXPECT_TRUE(Overlay().FullScreen());
  Overlay().CloseAd();
  Frames(1);
  EXPECT_FALSE(Overlay().FullScreen());
  EXPECT_EQ(Lines(Plugin("Interstitial ad closed")), 1);
  // Runs past the moment at which the ad would have ended by itself.
  RunFor(5);
  EXPECT_EQ(Lines(Plugin("Interstitial ad closed")), 1) << "the show's own end is not reported again";
}

TEST_F(AdsTest, OverlayOffersSkipOnRewardedVideosOfBothNetworks) {
  Start();
  // Lets the second network's start-up interstitial finish, so that the overlay has one
  // full-screen ad to report.
  RunFor(6.5);
  BrimloAdsManager::ShowRewardedAd([] {});
  Frames(1);
  auto shown = Overlay().FullScreen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->network, AdTestOverlay::Network::Main);
  EXPECT_EQ(shown->format, "rewarded");
  EXPECT_TRUE(shown->skipAvailable);
  EXPECT_FALSE(shown->closeAvailable);
  Overlay().SkipAd();
  Frames(1);
  EXPECT_FALSE(Overlay().FullScreen());

  FallbackAdsHandler::Instance->LoadRewardedAd();
  RunFor(1.1);
  shown = Overlay().FullScreen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->network, AdTestOverlay::Network::Second);
  EXPECT_EQ(shown->label, "TEST AD - Second network rewarded video (Rewarded_Android)");
  EXPECT_TRUE(shown->skipAvailable);
}
