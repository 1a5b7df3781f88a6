// Frames of the client checked for content and against stored references (see ScreenshotCheck).
#include <cstdio>

#include "ads/AdTestOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"
#include "platform/shooter/PainFadeOverlay.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/ScreenshotCheck.h"

namespace {

std::string LevelName(int level, const char* view) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d-%s", level, view);
  return name;
}

// A frame of play: the world in the middle, the interface across the top.
void ExpectWorldAndInterface(const ScreenshotCheck::Image& frame) {
  const auto whole = ScreenshotCheck::Measure(frame);
  EXPECT_GT(whole.distinctColors, 200);
  EXPECT_LT(whole.commonestShare, 0.7);
  EXPECT_GT(ScreenshotCheck::Measure(frame, 0.3, 0.7).distinctColors, 64) << "the world is missing";
  EXPECT_GT(ScreenshotCheck::Measure(frame, 0, 0.15).distinctColors, 16) << "the interface is missing";
}

void CallOperation(eng::Engine& engine, const char* object, const char* type, const char* operation) {
  eng::SceneObject* o = engine.Find(object);
  eng::Component* c = o ? o->GetComponent(type) : nullptr;
  const eng::OperationInfo* op = c ? c->Type().Operation(operation) : nullptr;
  ASSERT_NE(op, nullptr) << object << " has no " << type << "." << operation;
  op->invoke(*c, {});
}

}  // namespace

TEST_F(ClientTest, FixtureFrameShowsEveryKindOfThing) {
  ASSERT_TRUE(Start(FixtureContent(), "Fixture"));
  Frames(10);
  const auto frame = Capture();
  ASSERT_EQ(frame.width, 1024);
  ASSERT_EQ(frame.height, 576);
  ExpectWorldAndInterface(frame);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, "fixture"));
}

// The player's pain fade tints the whole screen, over the interface.
TEST_F(ClientTest, PainFadeTintsTheScreen) {
  ASSERT_TRUE(Start(FixtureContent(), "Fixture"));
  Frames(3);
  const auto before = Capture();
  auto* pain = app->GetEngine().Find("Pain")->GetComponent<eng::PainFadeOverlay>();
  pain->FadeIn({1, 0, 0, 0.6f}, {}, 0.1f);
  RunFor(0.5);
  const auto after = Capture();
  const auto redness = [](const ScreenshotCheck::Image& image, int x, int y) {
    const uint8_t* p =
        &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3];
    return static_cast<int>(p[0]) - (static_cast<int>(p[1]) + static_cast<int>(p[2])) / 2;
  };
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{512, 288}, std::pair{1000, 560}})
    EXPECT_GT(redness(after, x, y), redness(before, x, y) + 60) << x << "," << y;
}

TEST_F(ClientTest, SameFrameTwiceIsTheSamePicture) {
  ASSERT_TRUE(Start(FixtureContent(), "Fixture"));
  Frames(3);
  const auto first = Capture();
  app.reset();
  ASSERT_TRUE(Start(FixtureContent(), "Fixture"));
  Frames(3);
  EXPECT_TRUE(first.pixels == Capture().pixels);
}

class LevelScreenshotTest : public ClientTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelScreenshotTest, OpeningAndPlayView) {
  const int level = GetParam();
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, std::to_string(level)));
  RunFor(2);
  const auto opening = Capture();
  EXPECT_GT(ScreenshotCheck::Measure(opening).distinctColors, 200);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(opening, LevelName(level, "opening")));

  Click("Level Canvas/Skip Button");
  Frames(1);
  Click("Level Canvas/Task PopUp/Card/OK Button");
  RunFor(1.5);
  const auto play = Capture();
  ExpectWorldAndInterface(play);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(play, LevelName(level, "play")));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenshotTest, ::testing::Range(1, 11), [](const auto& info) {
  return std::string(info.param < 10 ? "Level0" : "Level") + std::to_string(info.param);
});

TEST_F(ClientTest, LevelCompletePanel) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "1"));
  // After the tutorial has come up, as in play, so that the completion takes it down.
  RunFor(4);
  CallOperation(app->GetEngine(), "GameManager", "GameManager", "LevelCompleted");
  // The panel comes 4.5 s later; the reward then counts up for 2 s and the buttons come in.
  RunFor(8);
  const auto frame = Capture();
  EXPECT_GT(ScreenshotCheck::Measure(frame).distinctColors, 200);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, "level01-complete"));
}

namespace {

// Closes whatever full-screen ad is up, as the player does with its close or skip button.
void CloseFullScreenAds(eng::Engine& engine) {
  if (AdTestOverlay* ads = engine.FindComponent<AdTestOverlay>(); ads && ads->FullScreen()) {
    if (ads->FullScreen()->closeAvailable)
      ads->CloseAd();
    else
      ads->SkipAd();
  }
}

std::string SizeName(const char* view, glm::ivec2 size) {
  return std::string(view) + "-" + std::to_string(size.x) + "x" + std::to_string(size.y);
}

}  // namespace

// The menu (on a first launch: the consent dialog with the menu banner) and a level, drawn at the
// window's own size, with every control on the screen, from 4:3 to 21:9 and portrait.
class WindowScreenshotTest : public ClientTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(WindowScreenshotTest, MenuAtTheWindowsSize) {
  const glm::ivec2 size = GetParam();
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "MainMenu", 1, size));
  RunFor(2.5);
  CloseFullScreenAds(app->GetEngine());
  for (int i = 0; i < 600 && !app->GetEngine().Find("Menu Canvas/Menu/Consent Popup"); ++i) Frames(1);
  Frames(2);
  CloseFullScreenAds(app->GetEngine());
  RunFor(1);
  ASSERT_NE(app->GetEngine().Find("Menu Canvas/Menu/Consent Popup/Dialog"), nullptr);
  const auto frame = Capture();
  ASSERT_EQ(frame.width, size.x);
  ASSERT_EQ(frame.height, size.y);
  EXPECT_GT(ScreenshotCheck::Measure(frame).distinctColors, 100);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, SizeName("menu", size)));
}

TEST_P(WindowScreenshotTest, LevelAtTheWindowsSize) {
  const glm::ivec2 size = GetParam();
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "2", 1, size));
  RunFor(1);
  Click("Level Canvas/Skip Button");
  Frames(1);
  Click("Level Canvas/Task PopUp/Card/OK Button");
  RunFor(1.5);
  const auto frame = Capture();
  ASSERT_EQ(frame.width, size.x);
  ASSERT_EQ(frame.height, size.y);
  ExpectWorldAndInterface(frame);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, SizeName("level02", size)));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowScreenshotTest,
                         ::testing::Values(glm::ivec2{800, 600}, glm::ivec2{1920, 1080}, glm::ivec2{2560, 1080},
                                           glm::ivec2{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The pause card beside the large rectangle, which has a place of its own at the top right.
TEST_F(ClientTest, PauseCardWithTheLargeBanner) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "MainMenu"));
  RunFor(2.5);
  CloseFullScreenAds(app->GetEngine());
  RunFor(0.5);
  ASSERT_TRUE(app->GetEngine().Scenes().LoadNow(2));  // the ad plugin stays from the menu
  RunFor(1);
  Click("Level Canvas/Skip Button");
  Frames(1);
  Click("Level Canvas/Task PopUp/Card/OK Button");
  RunFor(1);
  CloseFullScreenAds(app->GetEngine());
  ASSERT_TRUE(Click("Level Canvas/Game Controls/Pause Button"));
  RunFor(3);
  const auto frame = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, "level02-pause-banner"));
}

// A bar filled part-way ends in the bar's own rounded cap, not in a square cut of a stretched bar: the
// fixture's health bar (20 to 280 across, 20 to 46 down) is filled to 0.7, so to x = 202.
TEST_F(ClientTest, APartFilledBarEndsInItsRoundedCap) {
  ASSERT_TRUE(Start(FixtureContent(), "Fixture"));
  Frames(3);
  const auto frame = Capture();
  const auto greenness = [&](int x, int y) {
    const uint8_t* p =
        &frame.pixels[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 3];
    return static_cast<int>(p[1]) - (static_cast<int>(p[0]) + static_cast<int>(p[2])) / 2;
  };
  EXPECT_GT(greenness(150, 22), 60) << "the bar's straight top edge";
  EXPECT_GT(greenness(199, 33), 60) << "the cap's middle";
  EXPECT_LT(greenness(200, 22), 30) << "the cap's rounded corner";
  EXPECT_LT(greenness(240, 33), 30) << "beyond the fill";
}
