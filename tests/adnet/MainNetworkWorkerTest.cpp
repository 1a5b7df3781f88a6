/*
 * Runs the simulated main ad network with its worker thread and checks what its callbacks deliver.
 * The first test walks one rewarded ad through a fixed timeline and compares the order and thread
 * of its events. The second mixes random calls on the main thread with calls made inside the
 * callbacks, records each ad's events under one mutex, and judges the records once the traffic has
 * run out. Time moves only through Advance, and WaitIdle is what lets the main thread read results
 * after the worker has caught up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "platform/adnet/MainNetwork.h"

namespace {

using eng::adnet::AdNetConfig;
using eng::adnet::CallbackQueue;
using eng::adnet::MainNetwork;
using Kind = MainNetwork::EventKind;

// All four test ids name the same unit, so a single entry in units is enough for a config with
// short, known times.
AdNetConfig::Main OneUnitConfig() {
  AdNetConfig::Main config;
  config.initLatency = 0.5;
  config.testIds = {"unit", "unit", "unit", "unit"};
  config.units["unit"].loadLatency = 1;
  config.units["unit"].adLength = 10;
  return config;
}

// The times follow from the config: initialised at 0.5, loaded at 0.5 + 1 = 1.5, shown at 1.5 and
// over at 1.5 + 10 = 11.5. Each Advance lands exactly on one of these moments.
TEST(MainNetworkWorker, ReportsInOrderFromItsOwnThread) {
  MainNetwork net(OneUnitConfig(), CallbackQueue::Mode::WorkerThread);
  std::mutex mutex;
  std::vector<std::pair<Kind, std::thread::id>> heard;
  std::thread::id initThread;
  net.Initialize([&] { initThread = std::this_thread::get_id(); });
  net.Advance(0.5);
  // initThread is written in the callback without a lock, so it may be read only after this wait.
  net.WaitIdle();
  // A default-constructed id stands for no thread, so this fails if the callback did not run at
  // all.
  EXPECT_NE(initThread, std::thread::id());
  EXPECT_NE(initThread, std::this_thread::get_id());

  const auto ad = net.LoadRewarded("unit", {{"npa", "1"}}, [&](const MainNetwork::Event& e) {
    std::lock_guard lock(mutex);
    heard.emplace_back(e.kind, std::this_thread::get_id());
  });
  net.Advance(1.5);
  net.WaitIdle();
  net.Show(ad);
  net.Advance(11.5);
  net.WaitIdle();

  std::lock_guard lock(mutex);
  // Has to stop the test on a mismatch, because the loop below indexes order, which has four
  // entries, by the size of heard.
  ASSERT_EQ(heard.size(), 4u);
  const Kind order[] = {Kind::Loaded, Kind::Opened, Kind::RewardEarned, Kind::Closed};
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].first, order[i]);
    EXPECT_EQ(heard[i].second, initThread);
  }
}

// The main thread loads, shows, replaces and destroys ads at random while the worker reports and
// its callbacks load, show and destroy too, the way an ad plugin does. Afterwards every ad must
// have told a consistent story, and none may have spoken after Destroy returned.
TEST(MainNetworkWorker, StaysConsistentUnderRandomTraffic) {
  // The fixed seed repeats the main thread's choices from run to run, though not the way the
  // threads interleave. The generator has no lock, so only the main thread draws from it; the
  // listener derives its choices from the ad id instead.
  std::mt19937 random(20261222);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };

  AdNetConfig::Main config;
  config.initLatency = 0.1;
  config.testIds = {"unit-0", "unit-0", "unit-0", "unit-0"};
  const AdNetConfig::Completion completions[] = {AdNetConfig::Completion::Completed, AdNetConfig::Completion::Skipped,
                                                 AdNetConfig::Completion::Unknown};
  for (int i = 0; i < 12; ++i) {
    AdNetConfig::Ad& unit = config.units["unit-" + std::to_string(i)];
    unit.fill = uniform(0, 1) < 0.7;
    unit.loadLatency = uniform(0, 0.3);
    unit.adLength = uniform(0, 0.5);
    unit.completion = completions[random() % 3];
    // One unit always carries a show error, so if it fills, the failing path of Show is open to
    // it.
    if (i == 11) unit.showError = "Video player failed";
  }

  struct Story {
    MainNetwork::Format format;
    std::vector<Kind> kinds;
  };
  std::mutex mutex;  // guards everything below it
  std::map<MainNetwork::AdId, Story> stories;
  std::set<MainNetwork::AdId> destroyed;
  // Ads whose listener call is between its first and last lock. An id found here after Destroy has
  // returned means a callback was still busy with that ad.
  std::set<MainNetwork::AdId> running;
  std::vector<std::string> faults;
  // Atomic because the listener counts it down without holding the mutex. The limit ends the chain
  // of retries, which could otherwise keep feeding itself.
  std::atomic<int> retriesLeft = 300;
  const std::thread::id mainThread = std::this_thread::get_id();

  // The listener has to call the network, yet the network is built after it, so it goes through
  // this pointer, which is set before Initialize.
  MainNetwork* network = nullptr;
  MainNetwork::Listener listener = [&](const MainNetwork::Event& e) {
    {
      // The lock ends with this block. The code below takes the same mutex again, and a std::mutex
      // locked twice by one thread is undefined behaviour.
      std::lock_guard lock(mutex);
      if (destroyed.contains(e.ad)) faults.push_back("event after Destroy returned");
      if (std::this_thread::get_id() == mainThread) faults.push_back("event on the main thread");
      stories[e.ad].kinds.push_back(e.kind);
      running.insert(e.ad);
    }
    // What an ad plugin does from a callback: retry, show at once, drop a closed ad.
    if (e.kind == Kind::FailedToLoad && retriesLeft-- > 0) {
      const auto retry = network->LoadInterstitial("unit-" + std::to_string(e.ad % 12), {{"npa", "1"}}, listener);
      std::lock_guard lock(mutex);
      stories[retry].format = MainNetwork::Format::Interstitial;
    }
    // The id decides what happens: ad 10 is shown as soon as it loads and destroyed when it
    // closes, ad 15 is only shown, and ad 12 is only destroyed on closing.
    if (e.kind == Kind::Loaded && e.ad % 5 == 0) network->Show(e.ad);
    const bool dropIt = e.kind == Kind::Closed && e.ad % 2 == 0;
    if (dropIt) network->Destroy(e.ad);
    std::lock_guard lock(mutex);
    running.erase(e.ad);
    // Marked only after Destroy has returned, and under the same lock that takes the ad out of
    // running.
    if (dropIt) destroyed.insert(e.ad);
  };

  // Declared after the listener and the records it writes to, so it is destroyed before them and
  // its worker cannot outlive what the callbacks use.
  MainNetwork net(config, CallbackQueue::Mode::WorkerThread);
  network = &net;
  net.Initialize(nullptr);

  std::vector<MainNetwork::AdId> ads;
  std::map<MainNetwork::BannerSlot, MainNetwork::AdId> slots;
  const auto destroyedNow = [&](MainNetwork::AdId ad) {
    std::lock_guard lock(mutex);
    if (running.contains(ad)) faults.push_back("Destroy returned while a callback ran");
    destroyed.insert(ad);
  };

  double now = 0;
  for (int step = 0; step < 4000; ++step) {
    // Steps average 0.025, so 4000 of them cover about 100 simulated seconds, many times the
    // longest load and ad.
    now += uniform(0, 0.05);
    net.Advance(now);
    const std::string unit = "unit-" + std::to_string(random() % 12);
    // Of ten values, 0 to 3 load a full-screen ad, 4 loads a banner, 5 and 6 show, 7 destroys and
    // 8 only queries. With 9, or with no ads yet for 5 to 7, the step just moves time.
    const int op = static_cast<int>(random() % 10);
    if (op <= 3) {
      const MainNetwork::Format formats[] = {MainNetwork::Format::Interstitial, MainNetwork::Format::Rewarded,
                                             MainNetwork::Format::AppOpen};
      const auto format = formats[random() % 3];
      const MainNetwork::Extras extras{{"npa", "0"}};
      const auto ad = format == MainNetwork::Format::Interstitial ? net.LoadInterstitial(unit, extras, listener)
                      : format == MainNetwork::Format::Rewarded   ? net.LoadRewarded(unit, extras, listener)
                                                                  : net.LoadAppOpen(unit, extras, listener);
      std::lock_guard lock(mutex);
      // The worker may already have recorded an event for this ad. Indexing the map then finds
      // that entry and fills in its format without losing the kinds.
      stories[ad].format = format;
      ads.push_back(ad);
    } else if (op == 4) {
      const auto slot = random() % 2 ? MainNetwork::BannerSlot::Standard : MainNetwork::BannerSlot::Large;
      const auto ad = net.LoadBanner(slot, unit, {320, 50}, MainNetwork::BannerAnchor::Bottom, {}, listener);
      // The slot still holds the old id here. It counts as destroyed once LoadBanner has returned,
      // so this must come before the new id is stored.
      if (slots.contains(slot)) destroyedNow(slots[slot]);  // replaced by the new request
      {
        std::lock_guard lock(mutex);
        stories[ad].format = MainNetwork::Format::Banner;
      }
      slots[slot] = ad;
    } else if (op <= 6 && !ads.empty()) {
      // Ads that are still loading, already closed or dropped by the listener stay in the list, so
      // Show meets those states too.
      net.Show(ads[random() % ads.size()]);
    } else if (op == 7 && !ads.empty()) {
      const size_t pick = random() % ads.size();
      net.Destroy(ads[pick]);
      destroyedNow(ads[pick]);
      ads.erase(ads.begin() + static_cast<std::ptrdiff_t>(pick));
    } else if (op == 8) {
      // The results are ignored; the point is to read the network's state while the worker is
      // active.
      if (!ads.empty()) net.IsLoaded(ads[random() % ads.size()]);
      net.BannerIn(MainNetwork::BannerSlot::Large);
      net.Showing();
    }
  }
  // Let every pending load and show, and every retry they cause, run out.
  for (int round = 0; round < 4; ++round) {
    // Ten seconds outlast any load (below 0.3) and any ad (below 0.5). Callbacks may ask for more
    // loads and shows, which come due in a later round.
    net.Advance(now += 10);
    net.WaitIdle();
  }

  std::lock_guard lock(mutex);
  EXPECT_EQ(faults, std::vector<std::string>{});
  size_t events = 0;
  for (const auto& [ad, story] : stories) {
    events += story.kinds.size();
    // A destroyed ad may stop at any point of its story, so its events are counted but its order
    // is not checked.
    if (destroyed.contains(ad)) continue;
    const auto count = [&](Kind kind) { return std::count(story.kinds.begin(), story.kinds.end(), kind); };
    ASSERT_FALSE(story.kinds.empty()) << "ad " << ad << " never reported its load";
    // FailedToShow may come before the load ends: the main thread shows ads at random.
    std::vector<Kind> rest;
    for (Kind k : story.kinds)
      if (k != Kind::FailedToShow) rest.push_back(k);
    ASSERT_FALSE(rest.empty()) << "ad " << ad;
    EXPECT_EQ(count(Kind::Loaded) + count(Kind::FailedToLoad), 1) << "ad " << ad;
    EXPECT_TRUE(rest[0] == Kind::Loaded || rest[0] == Kind::FailedToLoad) << "ad " << ad;
    EXPECT_LE(count(Kind::Opened), 1) << "ad " << ad;
    // Holds only because the rounds above let every opened ad reach its end.
    EXPECT_EQ(count(Kind::Closed), count(Kind::Opened)) << "ad " << ad;
    if (count(Kind::RewardEarned) > 0) {
      EXPECT_EQ(story.format, MainNetwork::Format::Rewarded) << "ad " << ad;
      EXPECT_EQ(rest.back(), Kind::Closed) << "ad " << ad;
      // The reward must come directly before the close, so a finished rewarded ad reads Loaded,
      // Opened, RewardEarned, Closed.
      EXPECT_EQ(rest[rest.size() - 2], Kind::RewardEarned) << "ad " << ad;
    }
  }
  EXPECT_GT(events, 2000u);  // the run really exercised the network
}

}  // namespace
