// The settings the desktop client itself follows, and the settings screen as the player sees it.
#include "platform/engine/Engine.h"
#include "platform/input/InputCode.h"
#include "platform/shooter/PlayerLook.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/ScreenshotCheck.h"

namespace {

void Store(const char* key, int value) { eng::ProgressStore::Get().SetInt(key, value); }

}  // namespace

// The saved reticle colour and size reach the crosshair the level's interface draws; over a target the
// crosshair takes that colour's own "on target" colour.
TEST_F(ClientTest, TheSavedReticleIsTheOneDrawn) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "4"));
  Store("ReticleColour", 2);  // yellow, before the level's first frame applies the settings
  Store("ReticleSize", 150);
  Frames(1);
  Click("Level Canvas/Skip Button");
  Frames(1);
  Click("Level Canvas/Task PopUp/Card/OK Button");
  RunFor(1);
  const eng::Color blue{0, 114 / 255.0f, 178 / 255.0f, 1};
  const eng::WeaponRack* rack = app->GetEngine().FindComponent<eng::WeaponRack>();
  ASSERT_NE(rack, nullptr);
  ASSERT_NE(rack->CurrentWeapon(), nullptr);
  eng::SceneObject* cross = app->GetEngine().Find("Level Canvas/Aim HUD/Crosshair");
  ASSERT_NE(cross, nullptr);
  const eng::Image* image = cross->GetComponent<eng::Image>();
  // The level starts facing a soldier; then looking up at the sky.
  EXPECT_TRUE(rack->CurrentWeapon()->OnTarget());
  EXPECT_TRUE(cross->ActiveInHierarchy());
  EXPECT_EQ(image->color, blue);
  EXPECT_FLOAT_EQ(cross->transform().localScale.x, 1.5f);
  app->GetEngine().Find("FPS Player")->GetComponent<eng::PlayerLook>()->SetView(0, -80);
  Frames(2);
  EXPECT_FALSE(rack->CurrentWeapon()->OnTarget());
  EXPECT_FLOAT_EQ(image->color.r, 240 / 255.0f);
  EXPECT_FLOAT_EQ(image->color.g, 228 / 255.0f);
  EXPECT_FLOAT_EQ(image->color.b, 66 / 255.0f);
}

// Fullscreen and the frame times follow the saved settings, and a change on the settings screen is
// followed at once; F3 saves its choice.
TEST_F(ClientTest, DisplaySettingsAreFollowedAndF3SavesItsChoice) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "MainMenu"));
  Frames(1);
  EXPECT_FALSE(app->ShowsFrameTimes());
  EXPECT_FALSE(app->Fullscreen());
  Store("ShowFrameTimes", 1);
  Store("Fullscreen", 1);
  Frames(1);
  EXPECT_TRUE(app->ShowsFrameTimes());
  EXPECT_TRUE(app->Fullscreen());
  EXPECT_FALSE(app->Overlay().lines.empty());
  Key(SDL_SCANCODE_F3, true);
  Key(SDL_SCANCODE_F3, false);
  Frames(1);
  EXPECT_FALSE(app->ShowsFrameTimes());
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("ShowFrameTimes"), 0);
  Store("Fullscreen", 0);
  Frames(1);
  EXPECT_FALSE(app->Fullscreen());
}

class SettingsScreenshotTest : public ClientTest, public ::testing::WithParamInterface<int> {
 protected:
  // The full-screen test ads of the cold start go with Esc, as a player closes them.
  void CloseFullScreenAds() {
    for (int i = 0; i < 10 && app->Ads().FullScreen(); ++i) {
      Key(SDL_SCANCODE_ESCAPE, true);
      Key(SDL_SCANCODE_ESCAPE, false);
      RunFor(0.5);
    }
    ASSERT_FALSE(app->Ads().FullScreen());
  }
};

// The settings screen at each interface text size, on its busiest section: every label and value
// grows and still fits its row.
TEST_P(SettingsScreenshotTest, AccessibilitySection) {
  const int textSize = GetParam();
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "MainMenu"));
  Store("TextSize", textSize);
  Store("showConsent", 1);       // no consent dialog over the menu
  Store("FirstDailyReward", 1);  // nor the daily gift's first showing
  RunFor(4);
  CloseFullScreenAds();
  ASSERT_TRUE(Click("Menu Canvas/Menu/Main Menu Panel/Settings Button"));
  Frames(1);
  ASSERT_TRUE(Click("Menu Canvas/Settings Screen/Panel/Card/Accessibility Tab"));
  RunFor(0.5);
  CloseFullScreenAds();
  EXPECT_FLOAT_EQ(eng::Text::SizeScale(), static_cast<float>(textSize) / 100);
  const auto frame = Capture();
  EXPECT_GT(ScreenshotCheck::Measure(frame).distinctColors, 100);
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, "settings-text-" + std::to_string(textSize)));
}

INSTANTIATE_TEST_SUITE_P(TextSizes, SettingsScreenshotTest, ::testing::Values(100, 150),
                         [](const auto& info) { return "Text" + std::to_string(info.param); });

// The Controls section scrolled to the bindings (a key, a second key and a pad button per action) and
// the conflict message over it, at each interface text size: every name still fits its slot.
TEST_P(SettingsScreenshotTest, ControlsBindings) {
  const int textSize = GetParam();
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "MainMenu"));
  Store("TextSize", textSize);
  Store("showConsent", 1);
  Store("FirstDailyReward", 1);
  Store("CrouchKey2", eng::InputCode::kMouse + 2);  // a long name in a slot: "Middle click"
  RunFor(4);
  CloseFullScreenAds();
  ASSERT_TRUE(Click("Menu Canvas/Menu/Main Menu Panel/Settings Button"));
  RunFor(0.5);
  CloseFullScreenAds();
  const std::string card = "Menu Canvas/Settings Screen/Panel/Card/";
  ASSERT_TRUE(Click(card + "Scroll Down"));
  ASSERT_TRUE(Click(card + "Scroll Down"));
  Frames(1);
  ASSERT_TRUE(app->GetEngine().Find(card + "Controls/Crouch"));
  EXPECT_EQ(app->GetEngine().Find(card + "Controls/Crouch/Key 2/Caption")->GetComponent<eng::Text>()->text,
            "Middle click");
  const auto rows = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(rows, "settings-controls-text-" + std::to_string(textSize)));
  // Space for Crouch: Jump has it.
  ASSERT_TRUE(Click(card + "Controls/Crouch/Key"));
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_SPACE, false);
  Frames(2);
  const auto conflict = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(conflict, "settings-conflict-text-" + std::to_string(textSize)));
}
