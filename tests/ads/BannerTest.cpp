/*
 * Follows banners from a call on the facade to the slot they end up in. The facade first waits a
 * short delay before its Current changes, and only then does the network load the banner, which
 * takes another 0.5 in the fixture. The tests therefore check the facade right after the delay and
 * the network after a further 0.6. Hiding, freezing the game and starting a second facade are
 * tried against this sequence.
 */
#include "ads/AdsMaster.h"
#include "tests/ads/AdsFixture.h"

using Banner = AdsWrapper::CurrentBanner;
using Slot = eng::adnet::MainNetwork::BannerSlot;

namespace {
constexpr BannerSize kStandard{320, 50};
constexpr BannerSize kRectangle{300, 250};
}  // namespace

// The delay ends between 0.17 and 0.20 after the call. The banner has the standard size but sits
// in the large slot, which is why HideBanner leaves it up.
TEST_F(AdsTest, MenuBannerGoesToTheLargeSlotAndOnlyALargeSlotHideTakesItDown) {
  Start();
  AdsMaster::ShowBanner();
  EXPECT_EQ(Facade().Current(), Banner::Nothing);
  RunFor(0.17);
  EXPECT_EQ(Facade().Current(), Banner::Nothing);
  RunFor(0.03);
  EXPECT_EQ(Facade().Current(), Banner::Big);
  RunFor(0.6);  // the large slot's load
  const auto shown = Network().BannerIn(Slot::Large);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->size, kStandard);
  EXPECT_EQ(shown->anchor, BannerAnchor::Top);
  EXPECT_FALSE(Network().BannerIn(Slot::Standard));

  Facade().HideBanner();
  EXPECT_TRUE(Network().BannerIn(Slot::Large)) << "HideBanner alone leaves the large slot";
  EXPECT_EQ(Facade().Current(), Banner::Nothing);
  AdsMaster::HideAllBanner();
  EXPECT_FALSE(Network().BannerIn(Slot::Large)) << "AdsMaster hides both slots at once";
}

// This path has a shorter delay, ending between 0.10 and 0.12.
TEST_F(AdsTest, StandardBannerComesAfterBothHidesAndRemembersItsPlace) {
  Start();
  Facade().ShowBanner(kStandard, BannerAnchor::Bottom);
  RunFor(0.1);
  EXPECT_EQ(Facade().Current(), Banner::Nothing);
  RunFor(0.02);
  EXPECT_EQ(Facade().Current(), Banner::Smart);
  RunFor(0.6);
  const auto shown = Network().BannerIn(Slot::Standard);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->anchor, BannerAnchor::Bottom);
  EXPECT_EQ(shown->unitId, "banner-a");
  EXPECT_EQ(Lines(Plugin("<color=red>===================Banner Request==================</color>")), 1);
}

TEST_F(AdsTest, DelayedBigBannerIsNeverCancelledByALaterHide) {
  Start();
  Facade().ShowBigBanner(kRectangle, BannerAnchor::TopRight);
  RunFor(0.1);
  // Called at 0.1, while the show is still waiting. It does not cancel that show, which takes
  // effect by 0.22.
  Facade().HideAllBanner();
  EXPECT_EQ(Facade().Current(), Banner::Nothing);
  RunFor(0.12);
  EXPECT_EQ(Facade().Current(), Banner::Big);
  RunFor(0.6);
  ASSERT_TRUE(Network().BannerIn(Slot::Large));
  EXPECT_EQ(Network().BannerIn(Slot::Large)->size, kRectangle);
}

TEST_F(AdsTest, BannersStillComeUpWhileTheGameIsFrozen) {
  Start();
  // With a time scale of 0 scaled time stops, so the banner comes up only if its delay and load do
  // not depend on it.
  eng::Time::SetTimeScale(0);
  AdsMaster::ShowBigBanner();
  RunFor(0.25);
  EXPECT_EQ(Facade().Current(), Banner::Big);
  RunFor(0.6);
  const auto shown = Network().BannerIn(Slot::Large);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->size, kRectangle);
  EXPECT_EQ(shown->anchor, BannerAnchor::TopRight);
}

// Previous is remembered whether or not respawn is on; respawn decides only whether the banner
// returns. The "No Ad to show" line appears only when respawn is on and nothing was up.
TEST_F(AdsTest, HideCurrentBannerAndPutItBack) {
  struct Case {
    const char* name;
    bool respawn;
    int show;  // 0 nothing, 1 standard, 2 large
    Banner previous;
    bool comesBack;
    int noAdLines;
  };
  const Case cases[] = {
      {"nothing up, respawn on", true, 0, Banner::Nothing, false, 1},
      {"nothing up, respawn off", false, 0, Banner::Nothing, false, 0},
      {"standard up, respawn on", true, 1, Banner::Smart, true, 0},
      {"large up, respawn on", true, 2, Banner::Big, true, 0},
      {"large up, respawn off", false, 2, Banner::Big, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Facade().RespawnPreviousBanner = c.respawn;
    if (c.show == 1) Facade().ShowBanner(kStandard, BannerAnchor::BottomLeft);
    if (c.show == 2) Facade().ShowBigBanner(kRectangle, BannerAnchor::Center);
    // Long enough for the facade's delay and the 0.5 load, so the banner is really up before it is
    // hidden.
    RunFor(1);
    // Cleared so the line counts below cover only the hide and the attempt to put the banner back.
    eng::Log::ClearCapture();

    Facade().HideCurrentBanner();
    RunFor(0.1);
    EXPECT_EQ(Facade().Previous(), c.previous);
    EXPECT_EQ(Facade().Current(), Banner::Nothing);
    EXPECT_FALSE(Network().BannerIn(Slot::Standard));
    EXPECT_FALSE(Network().BannerIn(Slot::Large));

    Facade().ShowPreviousCurrentBanner();
    EXPECT_EQ(Lines("we will show their ads again"), 1);
    EXPECT_EQ(Lines("No Ad to show"), c.noAdLines);
    RunFor(1);
    EXPECT_EQ(Facade().Current(), c.comesBack ? c.previous : Banner::Nothing);
    // When nothing was shown this picks the large slot, which must then still be empty.
    const auto slot = c.show == 1 ? Slot::Standard : Slot::Large;
    EXPECT_EQ(static_cast<bool>(Network().BannerIn(slot)), c.comesBack);
    if (c.comesBack) {
      EXPECT_EQ(Network().BannerIn(slot)->size, c.show == 1 ? kStandard : kRectangle);
      EXPECT_EQ(Network().BannerIn(slot)->anchor, c.show == 1 ? BannerAnchor::BottomLeft : BannerAnchor::Center);
    }
    // The fixture is rebuilt by hand between cases. The loop ends on SetUp because the test
    // framework calls TearDown once more after the body.
    TearDown();  // a fresh engine and store for the next case
    SetUp();
  }
}

TEST_F(AdsTest, DirectRectangleSkipsTheFacadeState) {
  Start();
  // Asks for the rectangle without the facade's delay, so 0.6 covers the load alone, and Current
  // stays Nothing although a banner is up.
  Facade().ThoraAlagSeCallKAro();
  EXPECT_EQ(Facade().Current(), Banner::Nothing);
  RunFor(0.6);
  ASSERT_TRUE(Network().BannerIn(Slot::Large));
  EXPECT_EQ(Network().BannerIn(Slot::Large)->size, kRectangle);
  EXPECT_EQ(Lines(Tagged("ShowLargeBanner Called")), 1);
}

// No scene is loaded, so no facade exists; the static calls must return without logging anything.
TEST_F(AdsTest, CallsBeforeAFacadeRegisteredAreDropped) {
  AdsMaster::ShowBanner();
  AdsMaster::ShowInterstitia();
  AdsMaster::HideAllBanner();
  EXPECT_TRUE(eng::Log::Captured().empty());
}

TEST_F(AdsTest, ASecondFacadeRemovesItsObjectAndDoesNotStartThePluginAgain) {
  Start();
  AdsWrapper* first = &Facade();
  ASSERT_TRUE(engine->Scenes().LoadNow(kAgain));
  // Gives the second copy time to start and be removed before the components are counted. The
  // first facade must survive the scene change, and the plugin's start-up line must still appear
  // just once.
  Frames(2);
  EXPECT_EQ(&Facade(), first);
  EXPECT_EQ(engine->FindComponents<AdsWrapper>().size(), 1u);
  EXPECT_EQ(engine->FindComponents<MainAdNetworkManager>().size(), 1u);
  EXPECT_EQ(engine->FindComponents<AppOpenAdManager>().size(), 1u);
  EXPECT_EQ(engine->FindComponents<FallbackAdsHandler>().size(), 1u);
  EXPECT_EQ(FallbackAdsHandler::Instance->Interstitial_ID, "Interstitial_Android");
  EXPECT_EQ(eng::Log::Count("initializeAds called"), 1);
  EXPECT_TRUE(engine->Find("Second Handler")) << "a second handler removes only its component";
}
