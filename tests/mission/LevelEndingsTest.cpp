#include "tests/mission/LevelTest.h"

namespace {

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
  // Hit 9.3 s into its flight, 0.1 s before it would come within 6 units of its destination.
  RunFor(6.05 + 9.3);
  Kill(1);  // the helicopter's destructible target
  const eng::Vec3 downed = Object("Helicopter")->transform().Position();
  RunFor(4.45);
  // The flight ended where the helicopter was hit.
  EXPECT_EQ(Object("Helicopter")->transform().Position(), downed);
  EXPECT_EQ(LogLines("LevelComplete"), 0);
  RunFor(0.1);
  EXPECT_EQ(LogLines("LevelComplete"), 1);
  EXPECT_EQ(Events().escaped, 0);
}

}  // namespace
