/*
 * Lets an ad start on each simulated network, ends it early by Close or Skip, then moves time far
 * past its natural end to prove that nothing more is reported. On the main network Advance sets
 * the time and Pump hands over the callbacks, while Pump does both on the second network. The last
 * test stands apart and checks how the config parser treats the privacy policy address.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/MainNetwork.h"
#include "platform/adnet/SecondNetwork.h"

// The player ends a full-screen ad before its own end: the close and skip buttons of the test
// overlays. The ad's own end must not be reported as well, and a closed rewarded video earns nothing.
namespace {

using eng::adnet::AdNetConfig;
using eng::adnet::CallbackQueue;
using eng::adnet::MainNetwork;
using eng::adnet::SecondNetwork;
using Kind = MainNetwork::EventKind;

AdNetConfig::Ad Unit(double loadLatency, double adLength) {
  AdNetConfig::Ad ad;
  ad.loadLatency = loadLatency;
  ad.adLength = adLength;
  return ad;
}

// Loaded at 1 and shown at 1, the ad would end at 1 + 10 = 11. It is closed at 2, and the jump to
// 20 passes the old end, where a leftover timer would add a reward or a second Closed.
TEST(PlayerEndsAd, ClosingAMainNetworkAdReportsClosedOnceAndNoReward) {
  AdNetConfig::Main config;
  config.initLatency = 0;
  config.units["rewarded"] = Unit(1, 10);
  MainNetwork net(config, CallbackQueue::Mode::Pump);
  net.Initialize(nullptr);
  net.Advance(0);
  std::vector<Kind> kinds;
  const auto ad = net.LoadRewarded("rewarded", {}, [&](const MainNetwork::Event& e) { kinds.push_back(e.kind); });
  net.Advance(1);
  net.Pump();
  net.Show(ad);
  net.Advance(2);
  net.Pump();
  ASSERT_TRUE(net.Showing());
  EXPECT_DOUBLE_EQ(net.Showing()->shownAt, 1);
  EXPECT_DOUBLE_EQ(net.Showing()->endsAt, 11);

  net.Close(ad);
  EXPECT_FALSE(net.Showing());
  net.Close(ad);  // a second press does nothing
  net.Advance(20);
  net.Pump();
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Loaded, Kind::Opened, Kind::Closed}));
}

TEST(PlayerEndsAd, SkippingASecondNetworkAdCompletesItAsSkippedOnce) {
  AdNetConfig::Second config;
  config.initLatency = 0;
  config.androidGameId = "game";
  config.iosGameId = "game-ios";
  config.placements["Rewarded_Android"] = Unit(1, 10);
  SecondNetwork net(config);
  std::vector<SecondNetwork::Completion> completions;
  SecondNetwork::Listener listener;
  // The only callback the test sets; it relies on the network coping with the others left unset.
  listener.showCompleted = [&](const std::string&, SecondNetwork::Completion c) { completions.push_back(c); };
  net.Initialize("game", true, listener);
  net.Pump(0);
  net.Load("Rewarded_Android");
  net.Pump(1);
  net.Show("Rewarded_Android");
  net.Pump(2);
  EXPECT_DOUBLE_EQ(net.ShowingEndsAt(), 11);
  net.Skip();
  EXPECT_FALSE(net.Showing());
  // With nothing showing, the end time reads 0 instead of keeping the old 11.
  EXPECT_DOUBLE_EQ(net.ShowingEndsAt(), 0);
  net.Pump(30);
  EXPECT_EQ(completions, (std::vector<SecondNetwork::Completion>{SecondNetwork::Completion::Skipped}));
}

TEST(PlayerEndsAd, ThePrivacyPolicyAddressIsAWebAddress) {
  // The outer brace is left open on purpose, so each case can append a privacyPolicy or just close
  // the object.
  const std::string base = R"({"mainNetwork": {"testIds": {"interstitial": "a", "banner": "a", "rewarded": "a",
    "appOpen": "a"}, "units": {"a": {}}}, "secondNetwork": {"gameIds": {"android": "g", "ios": "h"},
    "placements": {}})";
  std::string error;
  // Takes raw JSON, so a string must bring its own quotes, while a bare 3 is a number and is
  // refused for its type.
  const auto with = [&](const std::string& policy) {
    return AdNetConfig::Parse(base + R"(, "privacyPolicy": )" + policy + "}", "ads.json", error);
  };
  const auto good = with(R"("https://example.com/privacy")");
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->privacyPolicy, "https://example.com/privacy");
  EXPECT_FALSE(with(R"("market://details?id=x")"));
  EXPECT_EQ(error, R"(ads.json: privacyPolicy: expected an http or https address, found "market://details?id=x")");
  EXPECT_FALSE(with("3"));
  // The key is optional: without it parsing succeeds and the address is empty.
  const auto none = AdNetConfig::Parse(base + "}", "ads.json", error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->privacyPolicy.empty());
}

}  // namespace
