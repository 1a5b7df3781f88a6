// The simulated ads as the desktop client shows them: full-screen ads over everything with their
// close or skip button, banners in their place, and no click reaching the game through an ad.
#include <filesystem>

#include "ads/AdPlatform.h"
#include "ads/AdTestOverlay.h"
#include "ads/AdsMaster.h"
#include "ads/AdsWrapper.h"
#include "ads/AppOpenAdManager.h"
#include "ads/BrimloAdsManager.h"
#include "app/client/AdOverlayView.h"
#include "platform/adnet/AdNetConfig.h"
#include "platform/engine/Engine.h"
#include "tests/client/ClickCounter.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/ScreenshotCheck.h"

namespace {

using eng::adnet::AdNetConfig;

AdNetConfig::Ad Unit(double loadLatency, double adLength = 5) {
  AdNetConfig::Ad ad;
  ad.loadLatency = loadLatency;
  ad.adLength = adLength;
  return ad;
}

// The fixture's "Ads" scene: the main network's plugin (its app-open ad kept for a return from the
// background) over a box and two buttons, "Canvas/Go" in the
// middle of the screen and "Canvas/Top" under where a top banner goes.
class AdOverlayTest : public ClientTest {
 protected:
  void SetUp() override {
    ClickCounter::Reset();
    AdPlatform::Reset();
    AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("sniper-client-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder_);
    AdPlatform::SetDataFolder(dataFolder_);
    AppOpenAdManager::_bShowOpenAppNow = false;
    AdNetConfig config;
    config.main.initLatency = 0.2;
    config.main.units = {{"inter-a", Unit(0.3, 5)},     {"banner-a", Unit(0.1)},        {"large-a", Unit(0.1)},
                         {"rewarded-a", Unit(0.3, 10)}, {"app-open-a", Unit(0.3, 5)}};
    AdPlatform::SetConfig(config);
  }
  void TearDown() override {
    ClientTest::TearDown();
    AdPlatform::Reset();
    std::filesystem::remove_all(dataFolder_);
  }

  // The scene with the network initialised and its first ads loaded.
  void StartAds() {
    ASSERT_TRUE(Start(FixtureContent(), "Ads"));
    RunFor(1);
  }
  AdTestOverlay& Overlay() { return *app->GetEngine().FindComponent<AdTestOverlay>(); }
  static eng::Vec2 Screen() { return {1024, 576}; }
  void Tap(eng::Vec2 at) {
    Mouse(SDL_BUTTON_LEFT, true, at);
    Frames(1);
    Mouse(SDL_BUTTON_LEFT, false, at);
    Frames(2);
  }
  static eng::Vec2 Centre(const eng::UiRect& r) { return (r.min + r.max) * 0.5f; }
  static const uint8_t* Pixel(const ScreenshotCheck::Image& image, eng::Vec2 screen) {
    const auto x = static_cast<size_t>(screen.x), y = static_cast<size_t>(image.height - 1 - static_cast<int>(screen.y));
    return &image.pixels[(y * static_cast<size_t>(image.width) + x) * 3];
  }

 private:
  std::filesystem::path dataFolder_;
};

TEST_F(AdOverlayTest, InterstitialFrameCoversTheGameUntilItsCloseButton) {
  StartAds();
  AdsMaster::ShowInterstitia();
  RunFor(1);
  ASSERT_EQ(Overlay().FullScreen()->format, "interstitial");
  const auto frame = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, "ad-interstitial"));
  const auto whole = ScreenshotCheck::Measure(frame);
  EXPECT_GT(whole.commonestShare, 0.4) << "the ad's backdrop covers the screen";

  Tap(CentreOf("Canvas/Go"));
  EXPECT_EQ(ClickCounter::clicks, 0) << "the game got a click through the ad";
  ASSERT_TRUE(Overlay().FullScreen());

  Tap(Centre(client::AdOverlayView::ButtonRect(Screen())));
  EXPECT_FALSE(Overlay().FullScreen());
  EXPECT_EQ(ClickCounter::clicks, 0);
  Tap(CentreOf("Canvas/Go"));
  EXPECT_EQ(ClickCounter::clicks, 1) << "the game hears clicks again once the ad is gone";
}

// The back key ends an interstitial; a rewarded video's button skips it, and nothing is paid.
TEST_F(AdOverlayTest, BackKeyClosesAndSkipForfeitsTheReward) {
  StartAds();
  AdsMaster::ShowInterstitia();
  RunFor(0.5);
  ASSERT_TRUE(Overlay().FullScreen());
  Key(SDL_SCANCODE_ESCAPE, true);
  Frames(1);
  Key(SDL_SCANCODE_ESCAPE, false);
  Frames(2);
  EXPECT_FALSE(Overlay().FullScreen());
  EXPECT_EQ(ClickCounter::pauses, 0);

  bool rewarded = false;
  BrimloAdsManager::ShowRewardedAd([&] { rewarded = true; });
  RunFor(0.5);
  ASSERT_TRUE(Overlay().FullScreen());
  EXPECT_EQ(Overlay().FullScreen()->format, "rewarded");
  Tap(Centre(client::AdOverlayView::ButtonRect(Screen())));
  EXPECT_FALSE(Overlay().FullScreen());
  RunFor(11);
  EXPECT_FALSE(rewarded);
}

// Banners sit at their size (dp, the layout's height taken as 411 dp) in their anchor's place and take
// the clicks that land on them.
TEST_F(AdOverlayTest, BannersSitInTheirPlaceAndTakeTheirClicks) {
  const eng::UiRect top = client::AdOverlayView::BannerRect({320, 50}, BannerAnchor::Top, Screen());
  EXPECT_EQ(top.min, eng::Vec2(288, 506));
  EXPECT_EQ(top.max, eng::Vec2(736, 576));
  const eng::UiRect corner = client::AdOverlayView::BannerRect({300, 250}, BannerAnchor::TopRight, Screen());
  EXPECT_EQ(corner.min, eng::Vec2(604, 226));
  EXPECT_EQ(corner.max, eng::Vec2(1024, 576));
  const eng::UiRect low = client::AdOverlayView::BannerRect({320, 50}, BannerAnchor::BottomLeft, Screen());
  EXPECT_EQ(low.min, eng::Vec2(0, 0));
  // The same place in the layout on any screen: on a portrait one the rectangle keeps its 420 x 350
  // layout units (296 x 246 pixels) at the top right, inside the screen.
  const eng::UiRect portrait = client::AdOverlayView::BannerRect({300, 250}, BannerAnchor::TopRight, {720, 1280});
  EXPECT_EQ(portrait.min, eng::Vec2(424, 1034));
  EXPECT_EQ(portrait.max, eng::Vec2(720, 1280));

  StartAds();
  AdsWrapper::Instance()->TestingBannerButton();
  RunFor(0.5);
  ASSERT_EQ(Overlay().Banners().size(), 1u);
  const auto frame = Capture();
  const uint8_t* inside = Pixel(frame, top.min + eng::Vec2(4, 4));
  EXPECT_GT(inside[0], 200);
  EXPECT_GT(inside[1], 200) << "the banner's light fill shows at the top";

  Tap(CentreOf("Canvas/Top"));
  EXPECT_EQ(ClickCounter::presses, 0) << "the button under the banner got the click";
  Tap(CentreOf("Canvas/Go"));
  EXPECT_EQ(ClickCounter::clicks, 1) << "a banner takes only the clicks on it";
}

// Another window in front sends the game to the background; coming back shows the app-open ad.
TEST_F(AdOverlayTest, ReturnFromTheBackgroundShowsTheAppOpenAd) {
  StartAds();
  ASSERT_FALSE(Overlay().FullScreen()) << "the app-open ad loaded at the start waits for a return";
  const auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);
  Frames(2);
  EXPECT_FALSE(Overlay().FullScreen());
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  RunFor(0.5);
  ASSERT_TRUE(Overlay().FullScreen());
  EXPECT_EQ(Overlay().FullScreen()->format, "appOpen");
}

}  // namespace
