/*
 * Checks that bullet time slows the global time scale for a number of real seconds and then
 * restores it. The tests start the sequence on a PlayerBody, then change the scale, overlap a
 * second sequence or deactivate the host before it ends.
 */
#include "platform/shooter/PlayerBody.h"
#include "tests/shooter/ShooterTest.h"

namespace {

using eng::Time;

class BulletTimeTest : public ShooterTest {
 protected:
  void SetUp() override {
    ShooterTest::SetUp();
    player = Spawn(R"({"name": "FPS Player", "components": [{"type": "PlayerBody", "bulletTimeScale": 0.3}]})");
    body = player->GetComponent<eng::PlayerBody>();
  }
  void Start(float seconds) { body->StartSequence(body->BulletTime(seconds)); }

  eng::SceneObject* player = nullptr;
  eng::PlayerBody* body = nullptr;
};

struct ScaleCase {
  double before;
  double during;
};

class BulletTimeScaleTest : public BulletTimeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(BulletTimeScaleTest, SlowsForItsRealSecondsThenPutsTheScaleBack) {
  Time::SetTimeScale(GetParam().before);
  body->StartSequence("BulletTime", eng::Value(0.9));
  // No frame has run yet, so starting the sequence must change the scale at once.
  EXPECT_DOUBLE_EQ(Time::TimeScale(), GetParam().during);
  // Real seconds: 0.85 and then 0.95 lie on either side of 0.9. Game time at scale 0.3 would be
  // just 0.285 s by the second check.
  RunFor(0.85);
  EXPECT_DOUBLE_EQ(Time::TimeScale(), GetParam().during);
  RunFor(0.1);
  EXPECT_DOUBLE_EQ(Time::TimeScale(), GetParam().before);
  EXPECT_FALSE(body->InBulletTime());
}

INSTANTIATE_TEST_SUITE_P(Table, BulletTimeScaleTest,
                         ::testing::Values(ScaleCase{1, 0.3}, ScaleCase{0.5, 0.3},
                                           ScaleCase{0.2, 0.2},  // never speeds the game up
                                           ScaleCase{0, 0}),     // nor lifts a pause
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(BulletTimeTest, PauseSetMeanwhileIsKept) {
  Start(0.9);
  RunFor(0.3);
  // The sequence ends during this pause and must not write its remembered scale over it.
  Time::SetTimeScale(0);
  RunFor(1);
  EXPECT_DOUBLE_EQ(Time::TimeScale(), 0);
}

TEST_F(BulletTimeTest, ResumeFromAPauseMeanwhileIsKept) {
  Start(0.9);
  Time::SetTimeScale(0);
  RunFor(0.3);
  Time::SetTimeScale(1);
  RunFor(1);
  EXPECT_DOUBLE_EQ(Time::TimeScale(), 1);
}

TEST_F(BulletTimeTest, OverlappingBulletTimesLastUntilTheLastEnds) {
  Start(0.9);
  RunFor(0.5);
  Start(0.9);
  // Now at 1.1 s: the first ended at 0.9 s, the second runs until 1.4 s. It began at scale 0.3,
  // yet has to leave 1 behind.
  RunFor(0.6);  // the first has ended
  EXPECT_DOUBLE_EQ(Time::TimeScale(), 0.3);
  RunFor(0.35);
  EXPECT_DOUBLE_EQ(Time::TimeScale(), 1);
}

TEST_F(BulletTimeTest, StoppedWithItsHostItStillPutsTheScaleBack) {
  Start(0.9);
  RunFor(0.2);
  player->SetActive(false);
  EXPECT_DOUBLE_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(body->InBulletTime());
}

}  // namespace
