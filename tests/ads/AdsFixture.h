#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdPlatform.h"
#include "ads/AdTestOverlay.h"
#include "ads/AdsWrapper.h"
#include "ads/AppOpenAdManager.h"
#include "ads/BrimloAdsManager.h"
#include "ads/FallbackAdsHandler.h"
#include "ads/MainAdNetworkManager.h"
#include "platform/adnet/AdNetConfig.h"
#include "platform/engine/Application.h"
#include "platform/store/ProgressStore.h"
#include "tests/engine/EngineFixture.h"

// An engine on the ads fixture content (tests/ads/content): "Ads" holds the whole ad plugin, "Again"
// a second copy of it, "TestIds" a plugin in test mode. The networks are simulated from `config`,
// which a test may change before Load; the main network reports inside the frame unless a test asks
// for its worker thread. Each test gets a fresh in-memory store and data folder.
class AdsTest : public EngineTest {
 protected:
  using Ad = eng::adnet::AdNetConfig::Ad;
  using MainNetwork = eng::adnet::MainNetwork;
  using SecondNetwork = eng::adnet::SecondNetwork;
  static constexpr int kAds = 0, kAgain = 1, kTestIds = 2;

  void SetUp() override {
    EngineTest::SetUp();
    engine.reset();
    eng::Application::Reset();
    engine = std::make_unique<eng::Engine>(eng::EngineConfig{std::string(SNIPER_TEST_DIR) + "/ads/content"});
    store.DeleteAll();  // table tests start each case from a fresh install
    eng::ProgressStore::SetCurrent(&store);
    AdPlatform::Reset();
    AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
    dataFolder = std::filesystem::temp_directory_path() /
                 ("sniper-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder);
    AdPlatform::SetDataFolder(dataFolder);
    AppOpenAdManager::_bShowOpenAppNow = false;
    BrimloAdsManager::m_consent = false;
    config = DefaultConfig();
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::ProgressStore::SetCurrent(nullptr);
    AdPlatform::Reset();
    std::filesystem::remove_all(dataFolder);
  }

  static Ad Unit(double loadLatency, double adLength = 5) {
    Ad ad;
    ad.loadLatency = loadLatency;
    ad.adLength = adLength;
    return ad;
  }
  static Ad Failing(double loadLatency, std::string error) {
    Ad ad = Unit(loadLatency);
    ad.fill = false;
    ad.error = std::move(error);
    return ad;
  }

  static eng::adnet::AdNetConfig DefaultConfig() {
    eng::adnet::AdNetConfig c;
    c.main.initLatency = 0.5;
    c.main.testIds = {"test-inter", "test-banner", "test-rewarded", "test-app-open"};
    c.main.units = {
        {"inter-a", Failing(1.0, "No fill.")},
        {"inter-b", Unit(1.0, 5)},
        {"banner-a", Unit(0.5)},
        {"banner-b", Unit(0.5)},
        {"large-a", Unit(0.5)},
        {"rewarded-a", Unit(1.0, 10)},
        {"app-open-a", Failing(1.0, "Request timed out.")},
        {"app-open-b", Unit(1.0, 5)},
        {"test-inter", Ad{}},
        {"test-banner", Ad{}},
        {"test-rewarded", Ad{}},
        {"test-app-open", Ad{}},
    };
    c.second.initLatency = 1.0;
    c.second.androidGameId = "game-android";
    c.second.iosGameId = "game-ios";
    c.second.placements = {{"Interstitial_Android", Unit(1.0, 5)}, {"Rewarded_Android", Unit(1.0, 10)}};
    c.privacyPolicy = "https://example.com/sniper/privacy-policy";
    return c;
  }

  // Loads the scene and runs its first frame (every component starts; the facade starts the plugin).
  void Load(int scene = kAds) {
    AdPlatform::SetConfig(config);
    ASSERT_TRUE(engine->Scenes().LoadNow(scene));
    Frames(1);
  }
  // Load, then run until the main network has initialised and its first loads have come back.
  void Start(int scene = kAds) {
    Load(scene);
    RunFor(1.6);
  }

  MainAdNetworkManager& Manager() const { return *MainAdNetworkManager::sharedManager(); }
  MainNetwork& Network() const { return *Manager().Network(); }
  AdsWrapper& Facade() const { return *AdsWrapper::Instance(); }
  AdTestOverlay& Overlay() const { return *engine->FindComponent<AdTestOverlay>(); }

  // Requests of `format` made so far, oldest first.
  std::vector<MainNetwork::Request> Requests(MainNetwork::Format format) const {
    std::vector<MainNetwork::Request> found;
    for (const auto& r : Network().Requests())
      if (r.format == format) found.push_back(r);
    return found;
  }

  // Captured lines that read exactly `text`.
  static int Lines(std::string_view text) {
    int n = 0;
    for (const eng::LogLine& line : eng::Log::Captured()) n += line.text == text;
    return n;
  }
  static std::string Tagged(std::string_view text) { return std::string(BrimloAdsManager::TAG) + std::string(text); }
  static std::string Plugin(std::string_view text) {
    return "Brimlo Plugin:: MainAdNetworkManager:: " + std::string(text);
  }

  eng::ProgressStore store;
  eng::adnet::AdNetConfig config;
  std::filesystem::path dataFolder;
};
