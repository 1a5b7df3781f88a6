/*
 * Checks the second ad network's life cycle on a clock that moves only through Pump:
 * initialisation, loading, showing and the failures of each. The fixture turns each callback into
 * a line of text with the network's time, and the tests compare the whole list, so a missing,
 * extra, early or misplaced callback shows up. Calls such as Load and Show must not report
 * directly; their results arrive in a later Pump, which the fixture enforces.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/adnet/SecondNetwork.h"

namespace {

using eng::adnet::AdNetConfig;
using eng::adnet::SecondNetwork;
using Completion = AdNetConfig::Completion;

AdNetConfig::Ad Placement(double loadLatency, double adLength, Completion completion = Completion::Completed) {
  AdNetConfig::Ad ad;
  ad.loadLatency = loadLatency;
  ad.adLength = adLength;
  ad.completion = completion;
  return ad;
}

// One placement for each outcome the tests need: three completion states, a load without fill, and
// one that loads but cannot be shown.
AdNetConfig::Second Config() {
  AdNetConfig::Second config;
  config.initLatency = 1.0;
  config.androidGameId = "test-game-android";
  config.iosGameId = "test-game-ios";
  config.placements["Interstitial_Android"] = Placement(1.0, 5);
  config.placements["Rewarded_Android"] = Placement(2.0, 15);
  config.placements["Rewarded_Skipped"] = Placement(2.0, 15, Completion::Skipped);
  config.placements["Rewarded_Unknown"] = Placement(2.0, 15, Completion::Unknown);
  config.placements["No_Fill"] = Placement(0.5, 5);
  config.placements["No_Fill"].fill = false;
  config.placements["No_Fill"].error = "No ads available";
  config.placements["Broken"] = Placement(0.5, 5);
  config.placements["Broken"].showError = "Video player failed";
  return config;
}

// Every callback is written down as "<time> <what>", so a test reads as the story it expects.
class SecondNetworkTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture, which also owns the network they are given to, so both live
  // for one test.
  SecondNetwork::Listener Recorder() {
    SecondNetwork::Listener l;
    l.initialized = [this] { Note("initialized"); };
    l.initFailed = [this](SecondNetwork::Error e, const std::string& m) {
      Note(fmt::format("initFailed {} {}", SecondNetwork::Name(e), m));
    };
    l.loaded = [this](const std::string& p) { Note("loaded " + p); };
    l.loadFailed = [this](const std::string& p, SecondNetwork::Error e, const std::string& m) {
      Note(fmt::format("loadFailed {} {} - {}", p, SecondNetwork::Name(e), m));
    };
    l.showStarted = [this](const std::string& p) { Note("showStarted " + p); };
    l.showFailed = [this](const std::string& p, SecondNetwork::Error e, const std::string& m) {
      Note(fmt::format("showFailed {} {} - {}", p, SecondNetwork::Name(e), m));
    };
    l.showCompleted = [this](const std::string& p, Completion c) {
      Note(fmt::format("showCompleted {} {}", p, AdNetConfig::Name(c)));
    };
    return l;
  }
  // Takes the time from the network during the callback, and fails the test if the callback came
  // from inside Load, Show or Initialize. The g format drops trailing zeros, so 12.0 is written as
  // 12.
  void Note(const std::string& what) {
    EXPECT_TRUE(pumping_) << what << " reported outside Pump";
    notes_.push_back(fmt::format("{:g} {}", net_.Now(), what));
  }
  // Tests must pump net_ through here to record notes, since Note accepts callbacks only while the
  // flag is set.
  void PumpTo(double now) {
    pumping_ = true;
    net_.Pump(now);
    pumping_ = false;
  }
  // Leaves the clock at 1, the end of the initialisation latency, and drops the "1 initialized"
  // note so a test starts with an empty list.
  void Initialized() {
    net_.Initialize("test-game-android", true, Recorder());
    PumpTo(1);
    notes_.clear();
  }

  SecondNetwork net_{Config()};
  std::vector<std::string> notes_;
  bool pumping_ = false;
};

TEST_F(SecondNetworkTest, InitialisesWithAConfiguredGameIdAfterItsLatency) {
  net_.Initialize("test-game-ios", false, Recorder());
  // Just short of the latency of 1, so the check below catches a network that is ready too early.
  PumpTo(0.99);
  EXPECT_FALSE(net_.IsInitialized());
  EXPECT_FALSE(net_.TestMode());
  PumpTo(1);
  EXPECT_TRUE(net_.IsInitialized());
  EXPECT_EQ(notes_, std::vector<std::string>{"1 initialized"});
}

TEST_F(SecondNetworkTest, AnUnknownGameIdFailsInitialisation) {
  for (const char* id : {"", "1234567", "test-game-windows"}) {
    // Each id gets its own network, because the fixture's network serves a single start. Pumping
    // to 10 goes well past the latency, and exactly one failure must have come out.
    SecondNetwork net(Config());
    std::vector<std::string> failures;
    SecondNetwork::Listener listener;
    listener.initFailed = [&](SecondNetwork::Error e, const std::string& m) {
      failures.push_back(fmt::format("{} {}", SecondNetwork::Name(e), m));
    };
    net.Initialize(id, true, listener);
    net.Pump(10);
    EXPECT_FALSE(net.IsInitialized());
    EXPECT_EQ(failures, std::vector<std::string>{fmt::format("InvalidGameId game id \"{}\" is not configured", id)});
  }
}

// For the first row, loading starts at 10, is unfinished at 11.99 and done at 12; the ad then ends
// at 12 + 15 = 27. A skipped ad ends halfway, 15 / 2 = 7.5 after it starts, while an unknown
// completion still runs its full length.
TEST_F(SecondNetworkTest, AShownPlacementEndsWithItsCompletionState) {
  Initialized();
  const struct {
    std::string placement;
    double latency;
    double endsAfter;
    std::string completion;
  } cases[] = {
      {"Rewarded_Android", 2, 15, "completed"},
      {"Rewarded_Skipped", 2, 7.5, "skipped"},
      {"Rewarded_Unknown", 2, 15, "unknown"},
      {"Interstitial_Android", 1, 5, "completed"},
  };
  double start = 10;
  for (const auto& c : cases) {
    notes_.clear();
    PumpTo(start);
    net_.Load(c.placement);
    PumpTo(start + c.latency - 0.01);
    EXPECT_FALSE(net_.IsReady(c.placement));
    const double shown = start + c.latency;
    PumpTo(shown);
    EXPECT_TRUE(net_.IsReady(c.placement));
    net_.Show(c.placement);
    EXPECT_FALSE(net_.IsReady(c.placement));  // one load plays once
    EXPECT_EQ(net_.Showing(), c.placement);
    // Time stands still here: this pump only delivers showStarted, which Show itself may not
    // report.
    PumpTo(shown);
    // If the ad ended too early, its note would carry this earlier time, such as 26.99, and the
    // comparison would fail.
    PumpTo(shown + c.endsAfter - 0.01);
    PumpTo(shown + c.endsAfter);
    EXPECT_FALSE(net_.Showing());
    EXPECT_EQ(notes_, (std::vector<std::string>{
                          fmt::format("{:g} loaded {}", shown, c.placement),
                          fmt::format("{:g} showStarted {}", shown, c.placement),
                          fmt::format("{:g} showCompleted {} {}", shown + c.endsAfter, c.placement, c.completion)}))
        << c.placement;
    // The longest case takes 2 + 15 = 17, so the next one starts after the previous ad is over and
    // the clock never has to go back.
    start += 30;
  }
}

// Failures known at once arrive in the next pump, while a load without fill fails only after its
// latency. Requested at 1, No_Fill and Broken answer at 1.5 and Rewarded_Android at 3.
TEST_F(SecondNetworkTest, FailuresNameTheirErrorAndMessage) {
  net_.Initialize("test-game-android", true, Recorder());
  net_.Load("Interstitial_Android");  // still initialising
  PumpTo(0.5);
  PumpTo(1);
  net_.Load("Nowhere");
  net_.Load("No_Fill");
  net_.Load("Broken");
  net_.Load("Rewarded_Android");
  PumpTo(1);
  PumpTo(1.5);
  // Its only load was refused before initialisation and not repeated, so there is nothing to show.
  net_.Show("Interstitial_Android");
  net_.Show("Broken");
  PumpTo(1.5);
  PumpTo(3);
  net_.Show("Rewarded_Android");
  // The first Show already occupies the screen although its showStarted is not delivered yet, so
  // the second one fails. Both reports come out of the same pump, in call order.
  net_.Show("Rewarded_Android");
  PumpTo(3);
  EXPECT_EQ(notes_, (std::vector<std::string>{
                        "0.5 loadFailed Interstitial_Android NotInitialized - the network is not "
                        "initialised",
                        "1 initialized",
                        "1 loadFailed Nowhere UnknownPlacement - placement \"Nowhere\" is not "
                        "configured",
                        "1.5 loadFailed No_Fill NoFill - No ads available",
                        "1.5 loaded Broken",
                        "1.5 showFailed Interstitial_Android NotReady - placement "
                        "\"Interstitial_Android\" is not loaded",
                        "1.5 showFailed Broken ShowFailed - Video player failed",
                        "3 loaded Rewarded_Android",
                        "3 showStarted Rewarded_Android",
                        "3 showFailed Rewarded_Android AlreadyShowing - \"Rewarded_Android\" is "
                        "showing",
                    }));
}

// A pump with an earlier time leaves the clock where it was: after 5, a 3 still reads 5.
TEST_F(SecondNetworkTest, TimeNeverRunsBack) {
  net_.Pump(5);
  net_.Pump(3);
  EXPECT_EQ(net_.Now(), 5);
}

}  // namespace
