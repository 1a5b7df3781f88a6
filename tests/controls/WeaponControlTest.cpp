/*
 * Checks how WeaponControl passes zoom taps and the fire button on to InputControl, and what it
 * keeps for itself without a player.
 */
#include "tests/controls/ControlsFixture.h"

namespace {

TEST_F(ControlsTest, EachZoomTapTogglesAiming) {
  const bool expected[] = {true, false, true, false};
  for (int tap = 0; tap < 4; ++tap) {
    weapons->SetZoom();
    EXPECT_EQ(input->zoomHold, expected[tap]) << "tap " << tap + 1;
    // The count alternates between 2 while aiming and 1 while not.
    EXPECT_EQ(weapons->ZoomCount(), expected[tap] ? 2 : 1) << "tap " << tap + 1;
  }
}

TEST_F(ControlsTest, FireHoldsUntilReleasedAndSurvivesTheFrame) {
  weapons->SetFire(true);
  EXPECT_TRUE(input->fireHold);
  EXPECT_TRUE(WeaponControl::fireButton);
  Frames(3);  // the input state does not clear what the fire control holds
  EXPECT_TRUE(input->fireHold);
  weapons->SetFire(false);
  EXPECT_FALSE(input->fireHold);
  EXPECT_FALSE(WeaponControl::fireButton);
}

TEST_F(ControlsTest, WithoutAPlayerTheControlsOnlyKeepTheirOwnState) {
  engine->Destroy(&input->Object());
  Frames(1);
  WeaponControl* orphan = engine->CreateObject("Late Controls")->AddComponent<WeaponControl>();
  Frames(1);
  orphan->SetFire(true);
  EXPECT_TRUE(WeaponControl::fireButton);
  orphan->SetZoom();
  EXPECT_EQ(orphan->ZoomCount(), 2);
  // The flag is static and outlives this engine, so it is put back for the next test.
  orphan->SetFire(false);
}

}  // namespace
