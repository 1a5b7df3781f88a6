/*
 * Drives the simulated main ad network by hand through loading, showing, banners and destruction,
 * and checks the events its listeners hear. Time moves only through Advance, and callbacks wait in
 * a queue until Pump runs them, so a test can stop just before or exactly at a deadline. Loads
 * need a finished Initialize first, and the fixture records the events of all ads in one list that
 * is then filtered by ad id.
 */
#include <gtest/gtest.h>

#include "platform/adnet/MainNetwork.h"

namespace {

using eng::adnet::AdNetConfig;
using eng::adnet::CallbackQueue;
using eng::adnet::MainNetwork;
using Kind = MainNetwork::EventKind;
using Completion = AdNetConfig::Completion;

// Leaves fill, error and showError at their defaults; Config changes those afterwards for the
// units meant to fail.
AdNetConfig::Ad Unit(double loadLatency, double adLength, Completion completion = Completion::Completed) {
  AdNetConfig::Ad ad;
  ad.loadLatency = loadLatency;
  ad.adLength = adLength;
  ad.completion = completion;
  return ad;
}

AdNetConfig::Main Config() {
  AdNetConfig::Main config;
  config.initLatency = 0.5;
  // Filled by position, so the order has to match the fields: interstitial, banner, rewarded, app
  // open.
  config.testIds = {"inter", "banner", "rewarded", "app-open"};
  config.units["inter"] = Unit(1.0, 5);
  config.units["banner"] = Unit(0.5, 0);
  config.units["rewarded"] = Unit(1.5, 15);
  config.units["rewarded-skipped"] = Unit(1.0, 15, Completion::Skipped);
  config.units["rewarded-unknown"] = Unit(1.0, 15, Completion::Unknown);
  config.units["app-open"] = Unit(1.0, 4);
  // A refusal takes its load latency too, so this unit fails 2 seconds after the request.
  config.units["no-fill"] = Unit(2.0, 5);
  config.units["no-fill"].fill = false;
  config.units["no-fill"].error = "No fill.";
  config.units["broken-player"] = Unit(1.0, 5);
  config.units["broken-player"].showError = "Video player failed";
  return config;
}

// Deterministic delivery: events run inside RunTo, on the test's thread.
class MainNetworkTest : public ::testing::Test {
 protected:
  // Advance makes due events happen and Pump then delivers them. Calling it again with the same
  // time delivers what was queued since, without letting time pass.
  void RunTo(double now) {
    net_.Advance(now);
    net_.Pump();
  }
  // Leaves the clock at 0.5, the configured latency, so a load made straight afterwards counts
  // from there: "inter" is ready at 1.5.
  void Initialized() {
    net_.Initialize(nullptr);
    RunTo(0.5);
  }
  MainNetwork::Listener Record() {
    return [this](const MainNetwork::Event& e) { events_.push_back({e, net_.Now()}); };
  }
  std::vector<Kind> Kinds(MainNetwork::AdId ad) const {
    std::vector<Kind> kinds;
    for (const auto& r : events_)
      if (r.event.ad == ad) kinds.push_back(r.event.kind);
    return kinds;
  }
  // Null when the ad has reported nothing. The pointer leads into events_, so it may dangle once
  // another event is recorded.
  const MainNetwork::Event* Last(MainNetwork::AdId ad) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
      if (it->event.ad == ad) return &it->event;
    return nullptr;
  }

  struct Recorded {
    MainNetwork::Event event;
    double time;
  };
  // In Pump mode the listeners run on the test's own thread, so events_ needs no lock.
  MainNetwork net_{Config(), CallbackQueue::Mode::Pump};
  std::vector<Recorded> events_;
};

TEST_F(MainNetworkTest, InitialisesAfterItsLatencyAndRefusesLoadsBefore) {
  // The call still returns an id, and the refusal comes through the listener under that id.
  const auto early = net_.LoadInterstitial("inter", {}, Record());
  int completions = 0;
  net_.Initialize([&] { ++completions; });
  RunTo(0.49);
  EXPECT_FALSE(net_.IsInitialized());
  EXPECT_EQ(completions, 0);
  ASSERT_NE(Last(early), nullptr);
  EXPECT_EQ(Last(early)->kind, Kind::FailedToLoad);
  EXPECT_EQ(Last(early)->message, "the network is not initialised");

  RunTo(0.5);
  EXPECT_TRUE(net_.IsInitialized());
  EXPECT_EQ(completions, 1);

  net_.Initialize([&] { ++completions; });  // already done: reported at the next advance
  // The clock is already at 0.5; running to the same time is enough to deliver the second
  // completion.
  RunTo(0.5);
  EXPECT_EQ(completions, 2);
}

TEST_F(MainNetworkTest, LoadOutcomeAndLatencyFollowTheUnit) {
  Initialized();
  const struct {
    std::string unit;
    double latency;
    Kind kind;
    std::string message;
  } cases[] = {
      {"inter", 1.0, Kind::Loaded, ""},
      {"no-fill", 2.0, Kind::FailedToLoad, "No fill."},
      {"not-in-config", 0.0, Kind::FailedToLoad, "ad unit \"not-in-config\" is not configured"},
  };
  // Starts after initialisation, and the step of 10 seconds per case outlasts the longest latency,
  // 2 seconds.
  double now = 1;
  for (const auto& c : cases) {
    RunTo(now);
    const auto ad = net_.LoadInterstitial(c.unit, {}, Record());
    // The unknown unit fails with no latency, so there is no moment before the outcome to check.
    if (c.latency > 0) {
      RunTo(now + c.latency - 0.01);
      EXPECT_TRUE(Kinds(ad).empty()) << c.unit;
    }
    RunTo(now + c.latency);
    ASSERT_EQ(Kinds(ad), std::vector<Kind>{c.kind}) << c.unit;
    EXPECT_EQ(Last(ad)->message, c.message);
    EXPECT_EQ(net_.IsLoaded(ad), c.kind == Kind::Loaded);
    now += 10;
  }
}

TEST_F(MainNetworkTest, EventsWaitForTheDeliveryThread) {
  Initialized();
  const auto ad = net_.LoadInterstitial("inter", {}, Record());
  // The load was asked for at 0.5 and takes 1 second, so it is due exactly now.
  net_.Advance(1.5);
  EXPECT_TRUE(net_.IsLoaded(ad));  // the network knows at once; the game hears on delivery
  EXPECT_TRUE(events_.empty());
  net_.Pump();
  EXPECT_EQ(Kinds(ad), std::vector<Kind>{Kind::Loaded});
}

TEST_F(MainNetworkTest, AShownAdPlaysItsLengthAndEndsAsConfigured) {
  Initialized();
  const struct {
    MainNetwork::Format format;
    std::string unit;
    double closesAfter;
    std::vector<Kind> kinds;
  } cases[] = {
      {MainNetwork::Format::Rewarded, "rewarded", 15, {Kind::Loaded, Kind::Opened, Kind::RewardEarned, Kind::Closed}},
      {MainNetwork::Format::Rewarded, "rewarded-skipped", 7.5, {Kind::Loaded, Kind::Opened, Kind::Closed}},
      {MainNetwork::Format::Rewarded, "rewarded-unknown", 15, {Kind::Loaded, Kind::Opened, Kind::Closed}},
      {MainNetwork::Format::Interstitial, "inter", 5, {Kind::Loaded, Kind::Opened, Kind::Closed}},
      {MainNetwork::Format::AppOpen, "app-open", 4, {Kind::Loaded, Kind::Opened, Kind::Closed}},
  };
  double now = 1;
  for (const auto& c : cases) {
    const auto ad = c.format == MainNetwork::Format::Rewarded  ? net_.LoadRewarded(c.unit, {}, Record())
                    : c.format == MainNetwork::Format::AppOpen ? net_.LoadAppOpen(c.unit, {}, Record())
                                                               : net_.LoadInterstitial(c.unit, {}, Record());
    // Five seconds outlast the slowest load here, 1.5 seconds; the 20 added at the end of the loop
    // outlast the longest ad.
    RunTo(now += 5);
    ASSERT_TRUE(net_.IsLoaded(ad)) << c.unit;
    net_.Show(ad);
    // No time passes, so Opened is delivered at the moment the ad's length starts counting.
    RunTo(now);
    ASSERT_TRUE(net_.Showing()) << c.unit;
    EXPECT_EQ(net_.Showing()->ad, ad);
    EXPECT_EQ(net_.Showing()->format, c.format);
    // Showing uses the ad up, so it stops counting as loaded while it is still on screen.
    EXPECT_FALSE(net_.IsLoaded(ad));

    RunTo(now + c.closesAfter - 0.01);
    EXPECT_EQ(Last(ad)->kind, Kind::Opened) << c.unit;
    RunTo(now + c.closesAfter);
    EXPECT_EQ(Kinds(ad), c.kinds) << c.unit;
    EXPECT_FALSE(net_.Showing()) << c.unit;
    now += 20;
  }
}

TEST_F(MainNetworkTest, ShowFailsWhenTheAdCannotPlay) {
  Initialized();
  const auto loading = net_.LoadInterstitial("inter", {}, Record());
  // Shown at 0.5 while its load is due at 1.5. The failed show does not cancel the load, which is
  // why Loaded follows FailedToShow in the full list below.
  net_.Show(loading);
  RunTo(0.6);
  EXPECT_EQ(Last(loading)->message, "the ad is not loaded");

  const auto failed = net_.LoadInterstitial("no-fill", {}, Record());
  const auto broken = net_.LoadInterstitial("broken-player", {}, Record());
  const auto other = net_.LoadRewarded("rewarded", {}, Record());
  RunTo(5);
  net_.Show(failed);
  // The player error must not occupy the screen, or the next Show would fail as well.
  net_.Show(broken);
  net_.Show(loading);
  net_.Show(other);  // the first one is up
  // The ad is still on screen, yet the reason given is that it was already shown, not that another
  // ad is showing.
  net_.Show(loading);
  RunTo(5);
  EXPECT_EQ(Last(failed)->message, "the ad is not loaded");
  EXPECT_EQ(Last(broken)->message, "Video player failed");
  EXPECT_EQ(Last(other)->message, "another ad is showing");
  EXPECT_EQ(Last(loading)->message, "the ad has already been shown");
  for (auto ad : {failed, broken, other, loading}) EXPECT_EQ(Last(ad)->kind, Kind::FailedToShow);
  EXPECT_EQ(Kinds(loading), (std::vector<Kind>{Kind::FailedToShow, Kind::Loaded, Kind::Opened, Kind::FailedToShow}));

  RunTo(10);  // the interstitial closed; the broken one stays spent
  // Being refused because another ad was up does not use an ad up: it stays loaded for a later
  // Show. A player failure does use it up.
  EXPECT_TRUE(net_.IsLoaded(other));
  EXPECT_FALSE(net_.IsLoaded(broken));
}

TEST_F(MainNetworkTest, EveryRequestCarriesItsExtras) {
  Initialized();
  const MainNetwork::Extras personal{{"npa", "0"}}, anonymous{{"npa", "1"}};
  net_.LoadInterstitial("inter", anonymous, Record());
  net_.LoadRewarded("rewarded", personal, Record());
  net_.LoadAppOpen("app-open", anonymous, Record());
  net_.LoadBanner(MainNetwork::BannerSlot::Large, "banner", {300, 250}, MainNetwork::BannerAnchor::TopRight,
                  {{"npa", "1"}, {"collapsible", "top"}}, Record());
  // Requests are listed in call order as soon as they are made, before any of these loads has
  // finished. The clock has not moved since Initialized, so each one is stamped 0.5.
  const auto requests = net_.Requests();
  ASSERT_EQ(requests.size(), 4u);
  const std::pair<MainNetwork::Format, MainNetwork::Extras> expected[] = {
      {MainNetwork::Format::Interstitial, anonymous},
      {MainNetwork::Format::Rewarded, personal},
      {MainNetwork::Format::AppOpen, anonymous},
      {MainNetwork::Format::Banner, {{"npa", "1"}, {"collapsible", "top"}}},
  };
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].format, expected[i].first) << i;
    EXPECT_EQ(requests[i].extras, expected[i].second) << i;
    EXPECT_EQ(requests[i].time, 0.5);
  }
  EXPECT_EQ(requests[1].unitId, "rewarded");
}

TEST_F(MainNetworkTest, EachBannerSlotShowsItsLatestBannerOnceLoaded) {
  Initialized();
  using Slot = MainNetwork::BannerSlot;
  using Anchor = MainNetwork::BannerAnchor;
  const auto standard = net_.LoadBanner(Slot::Standard, "banner", {320, 50}, Anchor::Top, {}, Record());
  const auto large = net_.LoadBanner(Slot::Large, "banner", {300, 250}, Anchor::TopRight, {}, Record());
  // The banner unit takes 0.5 seconds, so both slots fill at 1.0 and are still empty at 0.9.
  RunTo(0.9);
  EXPECT_FALSE(net_.BannerIn(Slot::Standard));
  RunTo(1.0);
  ASSERT_TRUE(net_.BannerIn(Slot::Standard));
  ASSERT_TRUE(net_.BannerIn(Slot::Large));
  EXPECT_EQ(net_.BannerIn(Slot::Standard)->ad, standard);
  EXPECT_EQ(net_.BannerIn(Slot::Standard)->size, (MainNetwork::BannerSize{320, 50}));
  EXPECT_EQ(net_.BannerIn(Slot::Large)->size, (MainNetwork::BannerSize{300, 250}));
  EXPECT_EQ(net_.BannerIn(Slot::Large)->anchor, Anchor::TopRight);

  // A new request for a slot replaces its banner: the old one goes quiet at once.
  const auto replacement = net_.LoadBanner(Slot::Standard, "banner", {320, 50}, Anchor::Bottom, {}, Record());
  // The slot is empty from the request until the replacement loads at 1.0 + 0.5 = 1.5; the old
  // banner does not stay up in between.
  EXPECT_FALSE(net_.BannerIn(Slot::Standard));
  RunTo(1.5);
  EXPECT_EQ(net_.BannerIn(Slot::Standard)->ad, replacement);
  EXPECT_EQ(net_.BannerIn(Slot::Standard)->anchor, Anchor::Bottom);
  EXPECT_EQ(Kinds(standard), std::vector<Kind>{Kind::Loaded});

  net_.Destroy(large);
  EXPECT_FALSE(net_.BannerIn(Slot::Large));
  EXPECT_TRUE(net_.BannerIn(Slot::Standard));

  // A loaded banner appears in its slot without Show, and calling Show on it reports a failure.
  net_.Show(replacement);
  RunTo(1.5);
  EXPECT_EQ(Last(replacement)->kind, Kind::FailedToShow);
}

TEST_F(MainNetworkTest, ADestroyedAdReportsNothingMore) {
  Initialized();
  const auto handedOver = net_.LoadInterstitial("inter", {}, Record());
  const auto pending = net_.LoadBanner(MainNetwork::BannerSlot::Standard, "banner", {320, 50},
                                       MainNetwork::BannerAnchor::Top, {}, Record());
  net_.Advance(1.5);  // both loaded and handed to delivery, not yet run
  // The Loaded events are already queued here, so Destroy has to silence callbacks that wait for
  // Pump as well as future ones.
  net_.Destroy(handedOver);
  net_.Destroy(pending);
  net_.Pump();
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(net_.BannerIn(MainNetwork::BannerSlot::Standard));

  const auto showing = net_.LoadInterstitial("inter", {}, Record());
  RunTo(3);
  net_.Show(showing);
  RunTo(3);
  net_.Destroy(showing);
  EXPECT_FALSE(net_.Showing());
  // The ad would have closed at 3 + 5 = 8; running well past that shows that no Closed event
  // comes.
  RunTo(20);
  EXPECT_EQ(Kinds(showing), (std::vector<Kind>{Kind::Loaded, Kind::Opened}));

  // Destroying the ad on screen must free the screen, so a new one can load and open.
  const auto next = net_.LoadInterstitial("inter", {}, Record());
  RunTo(25);
  net_.Show(next);
  RunTo(25);
  EXPECT_EQ(Last(next)->kind, Kind::Opened);
}

TEST_F(MainNetworkTest, TimeNeverRunsBack) {
  // No Initialize is needed: the clock and the test unit ids work without it. The later call with
  // 3 is ignored, not an error.
  net_.Advance(5);
  net_.Advance(3);
  EXPECT_EQ(net_.Now(), 5);
  EXPECT_EQ(net_.TestUnitId(MainNetwork::Format::AppOpen), "app-open");
  EXPECT_EQ(net_.TestUnitId(MainNetwork::Format::Banner), "banner");
}

}  // namespace
