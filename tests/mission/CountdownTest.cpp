/*
 * Runs the two countdowns that can lose a mission, the sniper's in levels 3 and 6 and the bomb's
 * in level 5, by stepping game time in fixed frames. Both fall by two for each second of play, so
 * a timer of 80 lasts 40 seconds. failBool is true while the mission is still open and turns false
 * at the failure. Each test first calls StartLevel, whose callback sets values on the GameManager,
 * and then advances time and looks at the timer, the popup or the label.
 */
#include <ostream>

#include "mission/TriggerScript.h"
#include "platform/shooter/PainFadeOverlay.h"
#include "tests/mission/LevelTest.h"

namespace {

class SniperCountdownTest : public LevelTest {
 protected:
  static constexpr double kStep = 0.05;
  // Adding the bool counts an object that carries the overlay and is not yet marked for
  // destruction, so a fade on its way out is left out.
  int PainFades() const {
    int n = 0;
    for (const auto& o : engine->Objects()) n += o->GetComponent<eng::PainFadeOverlay>() != nullptr && !o->IsDestroyRequested();
    return n;
  }
};

TEST_F(SniperCountdownTest, RunsOutAfterFortySecondsOfPlay) {
  for (int level : {3, 6}) {
    SCOPED_TRACE(level);
    StartLevel(level, [](GameManager& g) { g.enemiesToKill = 6; });
    EXPECT_FLOAT_EQ(gm->sniperTimer, 80);
    // After 39.9 s the timer stands at 80 - 79.8 = 0.2; the next 0.15 s takes 0.3 and carries it
    // past zero.
    RunFor(39.9, kStep);
    EXPECT_TRUE(gm->failBool);
    EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
    RunFor(0.15, kStep);
    EXPECT_FALSE(gm->failBool);
    EXPECT_TRUE(Shown("Canvas/Empty PopUp"));
    EXPECT_EQ(Label("Canvas/Empty PopUp/Message"), "You were spotted by the sniper.");
  }
}

TEST_F(SniperCountdownTest, SpottedMessageAndPainFadeComeOnceThenTheFailScreen) {
  StartLevel(3, [](GameManager& g) { g.enemiesToKill = 3; });
  RunFor(40, kStep);
  ASSERT_FALSE(gm->failBool);
  // LevelFailed is asked for every frame from now on; it acts only the first time.
  RunFor(0.5, kStep);
  EXPECT_EQ(PainFades(), 1);
  auto* fade = engine->FindComponent<eng::PainFadeOverlay>();
  ASSERT_NE(fade, nullptr);
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(fade->Texture(), (eng::AssetId{"sprite", "blood"}));
  EXPECT_FLOAT_EQ(fade->Tint().r, 0.8f);
  // One second of game time after the failure the popup goes and the interface's fail screen begins.
  RunFor(0.6, kStep);
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
  // This makes about 2.6 s since the failure: one second of popup, then the 1.5 s that the fail
  // screen needs.
  RunFor(1.5, kStep);
  EXPECT_TRUE(Shown("Canvas/Level Fail"));
  EXPECT_EQ(LogLines("ads and banner on fail"), 1);
}

TEST_F(SniperCountdownTest, PausingStopsIt) {
  StartLevel(3, [](GameManager& g) { g.enemiesToKill = 3; });
  RunFor(20, kStep);
  eng::Time::SetTimeScale(0);
  RunFor(100, kStep);
  // 20 s of play took 40 off the 80, and the 100 s at time scale 0 took nothing.
  EXPECT_NEAR(gm->sniperTimer, 40, 0.01);
  EXPECT_TRUE(gm->failBool);
  eng::Time::SetTimeScale(1);
  RunFor(19.9, kStep);
  EXPECT_TRUE(gm->failBool);
  RunFor(0.15, kStep);
  EXPECT_FALSE(gm->failBool);
}

TEST_F(SniperCountdownTest, ConfirmingTheSniperFreezesIt) {
  StartLevel(6, [](GameManager& g) { g.enemiesToKill = 6; });
  RunFor(10, kStep);
  On<TriggerScript>("SniperDiedConfirmed").diedSniperBool = false;
  gm->EnemiesKilled();
  // 10 s left 80 - 20 = 60 on the timer; a running countdown would use that up in half of these 60
  // s.
  RunFor(60, kStep);
  EXPECT_NEAR(gm->sniperTimer, 60, 0.01);
  EXPECT_TRUE(gm->failBool);
}

// The bomb countdown of level 5 and its label.
struct BombCase {
  const char* name;
  float start;
  double step;
  int frames;
  const char* label;
};

std::ostream& operator<<(std::ostream& os, const BombCase& c) { return os << c.name; }

class BombCountdownTest : public LevelTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombCountdownTest, LabelShowsTheCountdownInGeneralFormat) {
  const BombCase& c = GetParam();
  StartLevel(5, [&](GameManager& g) { g.blastTimer = c.start; });
  Frames(c.frames, c.step);
  EXPECT_EQ(Label("Canvas/Bomb Countdown"), c.label);
}

// A frame of 0.25 s takes off 0.5, so 170 becomes 169.5 and then 169. A frame of 1/60 s leaves
// 169.96667, rounded to seven digits. Sixteen million has eight digits before the point, one too
// many, so it switches to the exponent.
INSTANTIATE_TEST_SUITE_P(
    Level5, BombCountdownTest,
    ::testing::Values(BombCase{"TwiceTheGameTime", 170, 0.25, 1, "169.5"},
                      BombCase{"WholeNumbersHaveNoFraction", 170, 0.25, 2, "169"},
                      BombCase{"SevenSignificantDigits", 170, 1.0 / 60, 1, "169.9667"},
                      BombCase{"LargeValuesInExponentForm", 1.6e7f, 0.25, 1, "1.6E+07"}),
    [](const auto& info) { return std::string(info.param.name); });

class BlastTimerTest : public LevelTest {};

TEST_F(BlastTimerTest, RunningOutKillsTheInformants) {
  StartLevel(5, [](GameManager& g) { g.blastTimer = 10; });
  RunFor(4.9, 0.05);
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
  // 0.2 is left after 4.9 s, and this last 0.1 s uses it up.
  RunFor(0.1, 0.05);
  EXPECT_TRUE(Shown("Canvas/Empty PopUp"));
  EXPECT_EQ(Label("Canvas/Empty PopUp/Message"), "You couldn't save the informants... They were killed!");
  EXPECT_FALSE(gm->failBool);
}

TEST_F(BlastTimerTest, NoMessageWhenThePlayerStartedBelowSixHitPoints) {
  StartLevel(5, [](GameManager& g) { g.blastTimer = 1; });
  gm->playerHealth = 5;  // the start-up copied the interface's health; this player came in hurt
  RunFor(1, 0.05);
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
  EXPECT_TRUE(gm->failBool);
}

TEST_F(BlastTimerTest, DefusingFreezesTheCountdownAndItsLabel) {
  StartLevel(5, [](GameManager& g) { g.blastTimer = 31; });
  // Two frames make half a second, which takes 1 off the 31.
  Frames(2, 0.25);
  EXPECT_EQ(Label("Canvas/Bomb Countdown"), "30");
  gm->DiffuseBomb();
  RunFor(30, 0.25);
  EXPECT_EQ(Label("Canvas/Bomb Countdown"), "30");
  EXPECT_FLOAT_EQ(gm->blastTimer, 30);
  EXPECT_TRUE(gm->failBool);
}

}  // namespace
