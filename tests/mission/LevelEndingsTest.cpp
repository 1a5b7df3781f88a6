#include "platform/shooter/Weapon.h"
#include "tests/mission/LevelTest.h"

namespace {

class OutOfRoundsTest : public LevelTest {
 protected:
  void StartLevel6() {
    StartLevel(6, [](GameManager& g) { g.enemiesToKill = 6; });
    pistol = &On<eng::Weapon>("FPS Player/FPS Weapons/Pistol");
  }
  eng::Weapon* pistol = nullptr;
};

TEST_F(OutOfRoundsTest, EmptyMagazineWithoutKillsDoesNothing) {
  StartLevel6();
  pistol->roundsLoaded = pistol->reserveRounds = 0;  // nothing left to reload
  RunFor(5);
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
  EXPECT_TRUE(gm->stopBool);
  EXPECT_TRUE(gm->failBool);
}

TEST_F(OutOfRoundsTest, EmptyMagazineWithSomeKillsFailsOnce) {
  StartLevel6();
  Kill(2);
  pistol->roundsLoaded = pistol->reserveRounds = 0;  // nothing left to reload
  Frames(1);
  EXPECT_FALSE(gm->stopBool);
  EXPECT_TRUE(Shown("Canvas/Empty PopUp"));
  EXPECT_EQ(Label("Canvas/Empty PopUp/Message"), "You have no bullets left to complete the mission");
  RunFor(1.75);
  EXPECT_TRUE(Shown("Canvas/Empty PopUp"));
  RunFor(0.1);
  // The message is gone; the failure that follows says nothing more, the magazine being empty.
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
  EXPECT_FALSE(gm->failBool);
  RunFor(5);
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
  EXPECT_TRUE(Shown("Canvas/Level Fail"));
  EXPECT_EQ(LogLines("ads and banner on fail"), 1);
}

TEST_F(OutOfRoundsTest, EmptyMagazineWithAllKillsCompletes) {
  StartLevel6();
  gm->currentlyKilledEnemies = 6;  // counted without asking the rules, as a patrolling enemy's death does
  pistol->roundsLoaded = pistol->reserveRounds = 0;  // nothing left to reload
  Frames(1);
  EXPECT_EQ(LogLines("LevelComplete"), 1);
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
}

class EscapeTest : public LevelTest {};

TEST_F(EscapeTest, HelicopterReachingItsDestinationFailsTheLevelOnce) {
  StartLevel(10, [](GameManager& g) { g.enemiesToKill = 10; });
  Kill(9);
  RunFor(6.05);
  ASSERT_TRUE(Shown("Helicopter"));
  ASSERT_FALSE(gm->stopBool);
  // The flight is the clip: 100 units in 10 s, so it is within 6 units of the destination after 9.4 s.
  RunFor(9.2);
  EXPECT_EQ(Events().escaped, 0);
  RunFor(0.4);
  EXPECT_EQ(Events().escaped, 1);
  EXPECT_TRUE(gm->stopBool);
  RunFor(10);
  EXPECT_EQ(Events().escaped, 1);
  EXPECT_TRUE(Shown("Canvas/Level Fail"));
  EXPECT_EQ(LogLines("ads and banner on fail"), 1);
}

TEST_F(EscapeTest, ShotDownHelicopterEndsTheLevelWon) {
  StartLevel(10, [](GameManager& g) { g.enemiesToKill = 10; });
  Kill(9);
  RunFor(7);
  Kill(1);  // the helicopter's destructible target
  Object("Helicopter")->SetActive(false);
  RunFor(4.45);
  EXPECT_EQ(LogLines("LevelComplete"), 0);
  RunFor(0.1);
  EXPECT_EQ(LogLines("LevelComplete"), 1);
  EXPECT_EQ(Events().escaped, 0);
}

}  // namespace
