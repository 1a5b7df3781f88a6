/*
 * Checks how the main network manager requests ads, mostly by reading the simulated network's list
 * of requests. For a format with several ids it walks them in order, moving on when a load fails
 * and stopping at the first success. Banners add slot rules: a slot that is loading ignores
 * another show until it is hidden. The remaining tests cover requests before initialisation, the
 * test ids, and the "npa" extra that carries the consent answer.
 */
#include "ads/ConsentScript.h"
#include "tests/ads/AdsFixture.h"

using Format = eng::adnet::MainNetwork::Format;

TEST_F(AdsTest, SecondIdIsTriedOnlyAfterTheFirstFailedAndASuccessEndsTheWalk) {
  Load();
  RunFor(0.5);  // initialised in this frame: the first interstitial load goes out
  RunFor(0.05);
  ASSERT_EQ(Requests(Format::Interstitial).size(), 1u);
  EXPECT_EQ(Requests(Format::Interstitial)[0].unitId, "inter-a");
  // The first load fails one second after it was sent. At 0.95 seconds there is still one request,
  // and at 1.15 the second has gone out.
  RunFor(0.9);
  EXPECT_EQ(Requests(Format::Interstitial).size(), 1u) << "the second id waits for the first one's failure";
  RunFor(0.2);
  ASSERT_EQ(Requests(Format::Interstitial).size(), 2u);
  EXPECT_EQ(Requests(Format::Interstitial)[1].unitId, "inter-b");
  EXPECT_NEAR(Requests(Format::Interstitial)[1].time - Requests(Format::Interstitial)[0].time, 1.0, 0.05);
  EXPECT_EQ(Lines(Plugin("Interstitial ad failed to load: No fill.")), 1);
  RunFor(1.2);
  EXPECT_EQ(Lines(Plugin("Interstitial ad loaded")), 1);
  EXPECT_TRUE(Manager().isInterstitialAdAvailable());
  // A loaded ad ends the walk: neither the availability query above nor five more seconds send a
  // request.
  RunFor(5);
  EXPECT_EQ(Requests(Format::Interstitial).size(), 2u);
}

TEST_F(AdsTest, AWalkThatRanOutStartsAgainFromTheFirstIdWhenAsked) {
  config.main.units["inter-b"].fill = false;
  Start();
  RunFor(2);
  ASSERT_EQ(Requests(Format::Interstitial).size(), 2u);
  // Asking is not a plain read: with nothing loaded it starts a new walk, which takes the count
  // from 2 to 3 on this line.
  EXPECT_FALSE(Manager().isInterstitialAdAvailable());
  ASSERT_EQ(Requests(Format::Interstitial).size(), 3u);
  EXPECT_EQ(Requests(Format::Interstitial)[2].unitId, "inter-a");
}

TEST_F(AdsTest, ASecondShowOfALoadingSlotIsIgnoredAndAHiddenOneIsServedAgain) {
  Start();
  Manager().ShowBannerAd({320, 50}, BannerAnchor::Top);
  // Ignored because the slot is still loading, so the banner that arrives keeps the anchor of the
  // first call.
  Manager().ShowBannerAd({320, 50}, BannerAnchor::Bottom);
  EXPECT_EQ(Requests(Format::Banner).size(), 1u);
  RunFor(0.6);
  ASSERT_TRUE(Network().BannerIn(MainNetwork::BannerSlot::Standard));
  EXPECT_EQ(Network().BannerIn(MainNetwork::BannerSlot::Standard)->anchor, BannerAnchor::Top);

  Manager().ShowLargeBannerAd({300, 250}, BannerAnchor::Top);
  // Hiding during the load frees the slot, so the next show sends a second request, and its anchor
  // is the one that counts.
  Manager().HideLargeBannerAd();
  Manager().ShowLargeBannerAd({300, 250}, BannerAnchor::Center);
  // Both banner slots use the same format, so the large ones are picked out by unit id. The list
  // is read afresh on each call.
  const auto large = [&] {
    std::vector<MainNetwork::Request> r = Requests(Format::Banner);
    std::erase_if(r, [](const auto& q) { return q.unitId != "large-a"; });
    return r;
  };
  EXPECT_EQ(large().size(), 2u);
  RunFor(0.6);
  ASSERT_TRUE(Network().BannerIn(MainNetwork::BannerSlot::Large));
  EXPECT_EQ(Network().BannerIn(MainNetwork::BannerSlot::Large)->anchor, BannerAnchor::Center);
}

TEST_F(AdsTest, AFailedBannerTriesTheNextIdWithTheSameSizeAndAnchor) {
  config.main.units["banner-a"].fill = false;
  Start();
  Manager().ShowBannerAd({320, 50}, BannerAnchor::BottomRight);
  // Long enough for the first id to fail and the second to load. The caller asks once; the manager
  // repeats the size and anchor itself.
  RunFor(1.2);
  const auto shown = Network().BannerIn(MainNetwork::BannerSlot::Standard);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->unitId, "banner-b");
  EXPECT_EQ(shown->anchor, BannerAnchor::BottomRight);
}

TEST_F(AdsTest, BeforeInitialisationRequestsAreDroppedWithALine) {
  // No time passes after the load, so the network is not ready. The two queries and the banner
  // call below account for the three expected lines.
  Load();
  EXPECT_FALSE(Manager().IsInitialized());
  EXPECT_FALSE(Manager().isRewardedAdAvailable());
  EXPECT_FALSE(Manager().isInterstitialAdAvailable());
  BrimloAdsManager::ShowBannerAd({320, 50}, BannerAnchor::Top);
  EXPECT_TRUE(Network().Requests().empty());
  EXPECT_GE(eng::Log::Count("the ad network is not initialized yet"), 3);
}

TEST_F(AdsTest, TestModeUsesTheNetworksTestIds) {
  Start(kTestIds);
  RunFor(0.1);
  for (const auto& r : Network().Requests()) {
    SCOPED_TRACE(r.unitId);
    EXPECT_TRUE(r.unitId.starts_with("test-"));
  }
  // The at() call fails the test when no app-open request was made, which the loop above would not
  // notice.
  EXPECT_EQ(Requests(Format::AppOpen).at(0).unitId, "test-app-open");
  EXPECT_TRUE(eng::Application::NeverSleep());
}

// Whatever the stored answer, a request is personalised only when the player agreed.
TEST_F(AdsTest, EveryRequestCarriesTheConsentAnswer) {
  struct Case {
    const char* name;
    // An empty optional leaves the key unwritten, which differs from a stored 0.
    std::optional<int> setConsent;
    std::optional<int> consentValue;
    // "1" asks for non-personalised ads, "0" allows personalised ones.
    const char* npa;
  };
  const Case cases[] = {
      {"never asked", std::nullopt, std::nullopt, "1"},
      {"refused", 0, std::nullopt, "1"},
      {"agreed", 1, std::nullopt, "0"},
      {"app-open key alone does not give consent", 0, 2, "1"},
      {"an odd stored value is no consent", 2, std::nullopt, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setConsent) store.SetInt("setConsent", *c.setConsent);
    if (c.consentValue) store.SetInt("ConsentValue", *c.consentValue);
    Start();
    Manager().ShowBannerAd({320, 50}, BannerAnchor::Top);
    Manager().ShowLargeBannerAd({300, 250}, BannerAnchor::Top);
    RunFor(2);
    // Collecting the formats proves that the loop really covered four kinds of request and did not
    // pass on a short list.
    std::set<Format> formats;
    for (const auto& r : Network().Requests()) {
      formats.insert(r.format);
      EXPECT_EQ(r.extras.at("npa"), c.npa) << r.unitId;
    }
    EXPECT_EQ(formats.size(), 4u) << "interstitial, rewarded, banner and app-open requests were checked";
    // The line prints the stored number as it is: a stored 2 is logged as 2, although it counts as
    // no consent.
    EXPECT_EQ(Lines("Initialized with consent : " + std::to_string(c.setConsent.value_or(0))), 1);
    EXPECT_EQ(BrimloAdsManager::m_consent, std::string(c.npa) == "0");
    TearDown();
    SetUp();
  }
}

TEST_F(AdsTest, AnAgreementAfterStartWaitsForTheNextLaunchButARefusalIsAtOnce) {
  Start();
  // The popup was never brought up here, so the search has to include inactive objects.
  ConsentScript* consent = engine->FindComponent<ConsentScript>(true);
  ASSERT_NE(consent, nullptr);
  consent->Yes();
  Manager().ShowBannerAd({320, 50}, BannerAnchor::Top);
  EXPECT_EQ(Requests(Format::Banner).back().extras.at("npa"), "1");
  EXPECT_EQ(store.GetInt("setConsent"), 1);

  TearDown();  // the next launch, with the stored answer
  SetUp();
  // The rebuilt fixture does not rely on the earlier answer; both keys are written by hand to
  // stand for a player who agreed.
  store.SetInt("setConsent", 1);
  store.SetInt("showConsent", 1);
  Start();
  Manager().ShowBannerAd({320, 50}, BannerAnchor::Top);
  EXPECT_EQ(Requests(Format::Banner).back().extras.at("npa"), "0");
  engine->FindComponent<ConsentScript>(true)->No();
  // Showing again without hiding would be ignored, and back() would then return the earlier
  // request with "0".
  Manager().HideBannerAd();
  Manager().ShowBannerAd({320, 50}, BannerAnchor::Top);
  EXPECT_EQ(Requests(Format::Banner).back().extras.at("npa"), "1");
  EXPECT_EQ(Lines(Plugin("Consent withdrawn: requests are non-personalized from now on")), 1);
}
