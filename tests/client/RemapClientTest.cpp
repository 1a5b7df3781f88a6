// Remapping on the desktop: a key bound on the settings screen with the real keyboard and mouse is
// saved, drives its action after a restart, the old key no longer does, and the tutorial names it.
#include "app/client/SdlInput.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputCode.h"
#include "platform/input/VirtualInput.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Text.h"
#include "tests/client/ClientFixture.h"

namespace {

constexpr char kScreen[] = "Menu Canvas/Settings Screen/Panel/Card/";

class RemapTest : public ClientTest {
 protected:
  void Tap(SDL_Scancode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }
  void ClickAt(const std::string& path) {
    const eng::Vec2 at = CentreOf(path);
    Mouse(SDL_BUTTON_LEFT, true, at);
    Frames(1);
    Mouse(SDL_BUTTON_LEFT, false, at);
    Frames(1);
  }
  bool Shown(const std::string& path) {
    eng::SceneObject* o = app->GetEngine().FindIncludingInactive(path);
    return o && o->ActiveInHierarchy();
  }
  void TapPad(SDL_GameControllerButton button) {
    for (const bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button = static_cast<Uint8>(button);
      e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
      Frames(1);
    }
  }
  std::string TextOf(const std::string& path) {
    eng::SceneObject* o = app->GetEngine().FindIncludingInactive(path);
    return o && o->GetComponent<eng::Text>() ? o->GetComponent<eng::Text>()->text : "(none)";
  }
  // The test ads of the cold start and of opening a screen go with Esc, as a player closes them.
  void CloseFullScreenAds() {
    for (int i = 0; i < 10 && app->Ads().FullScreen(); ++i) {
      Tap(SDL_SCANCODE_ESCAPE);
      RunFor(0.5);
    }
    ASSERT_FALSE(app->Ads().FullScreen());
  }
  // The menu up, with no consent dialog, gift or full-screen ad over it.
  void OpenSettings() {
    eng::ProgressStore::Get().SetInt("showConsent", 1);
    eng::ProgressStore::Get().SetInt("FirstDailyReward", 1);
    RunFor(4);
    CloseFullScreenAds();
    ASSERT_TRUE(Click("Menu Canvas/Menu/Main Menu Panel/Settings Button"));
    RunFor(0.5);
    CloseFullScreenAds();
    ASSERT_TRUE(Shown("Menu Canvas/Settings Screen/Panel"));
  }
};

}  // namespace

TEST_F(RemapTest, ABoundKeyDrivesItsActionAfterARestartAndTheTutorialNamesIt) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "MainMenu"));
  OpenSettings();
  // Down the Controls section to Reload, with the keyboard; Enter picks its first key.
  for (int i = 0; i < 14; ++i) Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(TextOf(std::string(kScreen) + "Binding Prompt/Box/Message"), "Press a key for Reload — Esc to cancel");
  Tap(SDL_SCANCODE_T);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("ReloadKey"), SDL_SCANCODE_T);
  EXPECT_EQ(TextOf(std::string(kScreen) + "Controls/Reload/Key/Caption"), "T");
  EXPECT_TRUE(Shown("Menu Canvas/Settings Screen/Panel")) << "no key leaked through";
  // Mouse buttons bind too: the second key of Reload takes a middle click.
  ClickAt(std::string(kScreen) + "Controls/Reload/Key 2");
  Mouse(SDL_BUTTON_MIDDLE, true, {100, 100});
  Frames(1);
  Mouse(SDL_BUTTON_MIDDLE, false, {100, 100});
  Frames(1);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("ReloadKey2"), eng::InputCode::kMouse + SDL_BUTTON_MIDDLE);
  // The pad slot: Y is Throw grenade's, and pad A on the message swaps.
  ClickAt(std::string(kScreen) + "Controls/Reload/Pad");
  TapPad(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(TextOf(std::string(kScreen) + "Binding Conflict/Box/Message"), "Pad Y is bound to Throw grenade");
  TapPad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("ReloadPad"), eng::InputCode::kPad + SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("ThrowGrenadePad"), eng::InputCode::kPad + SDL_CONTROLLER_BUTTON_X);

  ASSERT_TRUE(Restart("1"));
  RunFor(4);  // the tutorial comes up 3 s into the level
  EXPECT_EQ(TextOf("Level Canvas/Tutorial Panel/Step 7/Keys"), "Keys: T / Middle click");
  // Through the training up to its reload step, where the reload control takes its keys.
  for (const char* control : {"Run", "Jump", "Crouch", "Switch", "Zoom", "Scope", "Fire"})
    ASSERT_TRUE(Click(std::string("Level Canvas/Game Controls/") + control + " Button")) << control;
  Frames(2);
  ASSERT_TRUE(Shown("Level Canvas/Tutorial Panel/Step 7"));
  const eng::WeaponRack* rack = app->GetEngine().FindComponent<eng::WeaponRack>();
  ASSERT_TRUE(rack && rack->CurrentWeapon());
  ASSERT_TRUE(app->Input().MouseLooking());
  Mouse(SDL_BUTTON_LEFT, true, {0, 0});  // a round out of the magazine, so there is something to reload
  Frames(2);
  Mouse(SDL_BUTTON_LEFT, false, {0, 0});
  Frames(1);
  for (const auto& [key, reloads] : {std::pair{SDL_SCANCODE_R, false}, std::pair{SDL_SCANCODE_T, true}}) {
    Key(key, true);
    Frames(2);
    EXPECT_EQ(eng::VirtualInput::IsHeld("Reload"), reloads) << SDL_GetScancodeName(key);
    EXPECT_EQ(rack->CurrentWeapon()->IsReloading(), reloads) << SDL_GetScancodeName(key);
    Key(key, false);
    Frames(1);
  }
  // A key bound in the level, from its settings panel: the tutorial's text follows at once.
  ASSERT_TRUE(Click("Level Canvas/Game Controls/Settings Button"));
  Frames(1);
  ASSERT_TRUE(Click("Level Canvas/Settings Panel/Card/All Settings Button"));
  Frames(1);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("Level Canvas/Settings Screen/Panel/Card/Scroll Down"));
  Frames(1);
  ClickAt("Level Canvas/Settings Screen/Panel/Card/Controls/Reload/Key 2");
  Tap(SDL_SCANCODE_J);
  EXPECT_EQ(TextOf("Level Canvas/Tutorial Panel/Step 7/Keys"), "Keys: T / J");
}

// The saved key codes are the window's scancodes, and the game names every key as the desktop does
// (the tutorial's names and the recordings' key names are the same either way).
TEST(InputCodeTest, EveryNamedKeyIsTheScancodeOfThatName) {
  int named = 0;
  for (int code = 1; code < eng::InputCode::kMouse; ++code) {
    const std::string_view name = eng::InputCode::Name(code);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(name, SDL_GetScancodeName(static_cast<SDL_Scancode>(code))) << code;
    EXPECT_EQ(eng::InputCode::ByName(name), code) << name;
  }
  EXPECT_GT(named, 90);
}
