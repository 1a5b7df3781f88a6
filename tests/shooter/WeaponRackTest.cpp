/*
 * Tests which weapon a rack puts in the player's hands. The player is built from a JSON template
 * with four weapons, of which the sniper rifle is not held, and starts with the pistol. The tests
 * change the selection by number, by stepping, by input or by taking weapons away, then compare
 * the names of the active weapon objects with the one expected. Held flags decide what may be
 * chosen, and a bad number is logged as an error.
 */
#include <string>
#include <vector>

#include "platform/shooter/PlayerInputState.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "tests/shooter/ShooterTest.h"

namespace {

using eng::Weapon;
using eng::WeaponRack;

// Weapons 0 to 3; the note between the pistol and the sniper rifle is no weapon and gets no number.
constexpr const char* kPlayer = R"({"name": "FPS Player", "components": [{"type": "PlayerInputState"}],
  "children": [{"name": "FPS Weapons", "components": [{"type": "WeaponRack", "currentWeapon": CURRENT}],
    "children": [
      {"name": "Knife", "components": [{"type": "Weapon", "held": true}]},
      {"name": "Pistol", "components": [{"type": "Weapon", "held": true, "roundsLoaded": 5, "reserveRounds": 30}]},
      {"name": "Note"},
      {"name": "Sniper", "active": false, "components": [{"type": "Weapon", "zoomFieldOfView": 7.5}]},
      {"name": "Rifle", "components": [{"type": "Weapon", "held": true}]}]}]})";

class WeaponRackTest : public ShooterTest {
 protected:
  void Build(int current) {
    std::string json = kPlayer;
    // The 7 is the length of CURRENT. The search minds case, so it passes over the field name
    // currentWeapon and finds the placeholder.
    json.replace(json.find("CURRENT"), 7, std::to_string(current));
    player = Spawn(json);
    ASSERT_NE(player, nullptr);
    rack = player->transform().Find("FPS Weapons")->Object().GetComponent<WeaponRack>();
    input = player->GetComponent<eng::PlayerInputState>();
    // Gives the rack a frame to put its starting weapon in hand before a test looks.
    Frames(1);
  }
  void SetUp() override {
    ShooterTest::SetUp();
    Build(1);
  }
  // Names of the weapon objects that are active.
  std::vector<std::string> InHand() const {
    std::vector<std::string> names;
    // Goes through the whole rack and not just the current weapon, so a second weapon left active
    // would show up as an extra name.
    for (int i = 0; i < rack->WeaponCount(); ++i)
      if (rack->WeaponAt(i)->Object().ActiveSelf()) names.push_back(rack->WeaponAt(i)->Object().Name());
    return names;
  }
  using Names = std::vector<std::string>;

  eng::SceneObject* player = nullptr;
  WeaponRack* rack = nullptr;
  eng::PlayerInputState* input = nullptr;
};

TEST_F(WeaponRackTest, OnlyTheCurrentWeaponIsActive) {
  EXPECT_EQ(rack->WeaponCount(), 4);
  EXPECT_EQ(InHand(), Names{"Pistol"});
  EXPECT_EQ(rack->CurrentWeapon()->roundsLoaded, 5);
}

struct SelectCase {
  int index;
  bool taken;
  // Compared with a log count, so true stands for exactly one message and false for none. A weapon
  // that is not held is refused without an error; a number outside 0 to 3 is refused with one.
  bool error;
  const char* inHand;
};

class WeaponSelectTest : public WeaponRackTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(WeaponSelectTest, IsBoundsCheckedAndTakesOnlyHeldWeapons) {
  EXPECT_EQ(rack->SelectWeapon(GetParam().index), GetParam().taken);
  EXPECT_EQ(eng::Log::Count("no weapon " + std::to_string(GetParam().index) + " (it has 4)"), GetParam().error);
  EXPECT_EQ(InHand(), Names{GetParam().inHand});
  // The choice is in hand at once, and a frame of the rack's own updating must not undo it.
  Frames(1);
  EXPECT_EQ(InHand(), Names{GetParam().inHand});
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponSelectTest,
                         ::testing::Values(SelectCase{3, true, false, "Rifle"}, SelectCase{0, true, false, "Knife"},
                                           SelectCase{2, false, false, "Pistol"},  // not held
                                           SelectCase{4, false, true, "Pistol"}, SelectCase{-1, false, true, "Pistol"},
                                           SelectCase{99, false, true, "Pistol"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// From the pistol (1), next skips the sniper rifle (2) for the rifle (3), then wraps to the knife
// (0). Back from there it wraps to 3, skips 2 again for 1, and ends at 0. No frame runs between
// steps.
TEST_F(WeaponRackTest, NextAndPreviousStepAmongHeldWeaponsAndWrap) {
  const std::vector<std::pair<bool, const char*>> steps = {
      {true, "Rifle"}, {true, "Knife"}, {false, "Rifle"}, {false, "Pistol"}, {false, "Knife"}};
  for (const auto& [next, expected] : steps) {
    if (next)
      rack->SelectNext();
    else
      rack->SelectPrevious();
    EXPECT_EQ(InHand(), Names{expected});
  }
}

TEST_F(WeaponRackTest, InputPressesSwitchWeapons) {
  input->selectNextPress = true;
  Frames(1);
  EXPECT_EQ(InHand(), Names{"Rifle"});
  // The press is cleared by hand before the opposite one is set; otherwise the next frame would
  // see both.
  input->selectNextPress = false;
  input->selectPrevPress = true;
  Frames(1);
  EXPECT_EQ(InHand(), Names{"Pistol"});
}

TEST_F(WeaponRackTest, WeaponTakenAwayGivesWayToTheNextHeldOrToNone) {
  // Weapon 1 is gone and 2 is not held, so the search goes on to 3.
  rack->WeaponAt(1)->held = false;
  Frames(1);
  EXPECT_EQ(InHand(), Names{"Rifle"});
  for (int i = 0; i < 4; ++i) rack->WeaponAt(i)->held = false;
  Frames(1);
  // With nothing held the number becomes -1 and the current weapon null, so users of the rack have
  // to cope with an empty hand.
  EXPECT_EQ(rack->currentWeapon, -1);
  EXPECT_EQ(rack->CurrentWeapon(), nullptr);
  EXPECT_TRUE(InHand().empty());
  // The rack takes up a newly held weapon by itself, and activates its object although that was
  // inactive in the template.
  rack->WeaponAt(2)->held = true;  // handed a weapon again
  Frames(1);
  EXPECT_EQ(InHand(), Names{"Sniper"});
}

TEST_F(WeaponRackTest, StartOnAWeaponNotHeldTakesTheNextHeld) {
  // SetUp already built a player that starts with weapon 1. It is destroyed and a frame passes
  // before another is built with a different start.
  engine->Destroy(player);
  Frames(1);
  Build(2);
  EXPECT_EQ(InHand(), Names{"Rifle"});
  EXPECT_EQ(rack->currentWeapon, 3);
}

TEST_F(WeaponRackTest, StartOnANumberOutsideTheRackIsAnError) {
  engine->Destroy(player);
  Frames(1);
  Build(7);
  EXPECT_EQ(eng::Log::Count("currentWeapon 7 is not a weapon of the rack (it has 4)"), 1);
  // After the error the rack still arms the player, here with weapon 0, instead of leaving the
  // hands empty.
  EXPECT_EQ(InHand(), Names{"Knife"});
}

// Both weapons see the same zoom input, but the one not in hand ignores it. No frame runs, so the
// answer follows the input at once.
TEST_F(WeaponRackTest, OnlyTheWeaponInHandIsZoomed) {
  input->zoomHold = true;
  EXPECT_TRUE(rack->WeaponAt(1)->IsZoomed());
  EXPECT_FALSE(rack->WeaponAt(0)->IsZoomed());
  input->zoomHold = false;
  EXPECT_FALSE(rack->WeaponAt(1)->IsZoomed());
}

}  // namespace
