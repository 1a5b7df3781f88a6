/*
 * Checks what each kill leads to in every level: a briefing, a story event, the end of the sniper
 * countdown or the completion of the level. Kill reports enemies one after the other, while a
 * direct call of EnemiesKilled has the rules looked at again after a test has set a flag, as the
 * sniper zone and the buildings do. letsTalkBool is true until a briefing has begun, so it is the
 * reverse of \"briefed\". The table covers the plain kill counts, and the single tests below it
 * cover order, repeats and conditions other than kills.
 */
#include <ostream>

#include "controls/InputControl.h"
#include "mission/TriggerScript.h"
#include "platform/shooter/Weapon.h"
#include "tests/mission/LevelTest.h"

namespace {

// One row: a level with a kill target, a number of kills one after the other, and what must follow.
struct KillCase {
  const char* name;
  int level;
  int target;
  int kills;
  bool completed;
  bool briefed;
  // afterDeath and escaped are the number of times each event must have fired, so a repeated event
  // fails the row too.
  int afterDeath;
  int escaped;
};

// GoogleTest prints a parameter through this operator; without it a failing row would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const KillCase& c) { return os << c.name; }

// LevelTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class KillRulesTableTest : public LevelTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillRulesTableTest, KillsLeadToTheLevelsStoryAndEnd) {
  const KillCase& c = GetParam();
  StartLevel(c.level, [&](GameManager& g) { g.enemiesToKill = c.target; });
  Kill(c.kills);
  // Some levels also check for their end frame by frame, so one frame runs before the results are
  // read.
  Frames(1);
  EXPECT_EQ(LogLines("LevelComplete"), c.completed ? 1 : 0);
  EXPECT_EQ(Shown("Canvas/Briefing"), c.briefed);
  EXPECT_EQ(gm->letsTalkBool, !c.briefed);
  EXPECT_EQ(Events().afterDeath, c.afterDeath);
  EXPECT_EQ(Events().escaped, c.escaped);
}

// A reached target is not always the end: level 5 also waits for the hostages to be shown, level 7
// for three buildings, and level 10 goes into its ending. In level 4 the tenth kill lets the
// general escape whether the target is 10 or 12, but completes the level only when it is 10. Row
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, KillRulesTableTest,
    ::testing::Values(
        // Level 1 always needs its three training targets, whatever the scene says.
        KillCase{"Level1ThreeKillsWhateverTheSceneTarget", 1, 5, 3, true, false, 0, 0},
        KillCase{"Level1TwoKillsAreNotEnoughEvenWithATargetOfTwo", 1, 2, 2, false, false, 0, 0},
        KillCase{"Level2FirstKill", 2, 4, 1, false, false, 0, 0},
        KillCase{"Level2SecondKillBriefs", 2, 4, 2, false, true, 1, 0},
        KillCase{"Level2Target", 2, 4, 4, true, true, 1, 0},
        KillCase{"Level3TargetWithoutTheSniperZone", 3, 3, 3, true, false, 0, 0},
        KillCase{"Level4SixthKillBriefs", 4, 12, 6, false, true, 1, 0},
        KillCase{"Level4TenthKillLetsTheGeneralEscape", 4, 12, 10, false, true, 1, 1},
        KillCase{"Level4TargetOfTen", 4, 10, 10, true, true, 1, 1},
        KillCase{"Level5SeventhKillBriefs", 5, 9, 7, false, true, 1, 0},
        KillCase{"Level5TargetWhileTheHostagesAreHidden", 5, 9, 9, false, true, 1, 0},
        KillCase{"Level6Target", 6, 6, 6, true, false, 0, 0},
        KillCase{"Level7FourthKillBriefs", 7, 5, 4, false, true, 1, 0},
        KillCase{"Level7TargetWithoutBuildings", 7, 5, 5, false, true, 1, 0},
        KillCase{"Level8Target", 8, 2, 2, true, false, 0, 0},
        KillCase{"Level9BelowTarget", 9, 6, 5, false, false, 0, 0},
        KillCase{"Level9Target", 9, 6, 6, true, false, 0, 0},
        KillCase{"Level10NinthKillBriefsWithItsEvent", 10, 10, 9, false, true, 1, 0},
        KillCase{"Level10TenthKillStartsTheEndingNotTheEnd", 10, 10, 10, false, true, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class KillRulesTest : public LevelTest {};

TEST_F(KillRulesTest, Level1TargetIsThreeAtStart) {
  // The callback's 7 is replaced by 3 by the time StartLevel returns.
  StartLevel(1, [](GameManager& g) { g.enemiesToKill = 7; });
  EXPECT_EQ(gm->enemiesToKill, 3);
}

TEST_F(KillRulesTest, Level3SniperBodyInTheZoneBriefsOnceAndStopsTheCountdown) {
  StartLevel(3, [](GameManager& g) { g.enemiesToKill = 3; });
  Kill(1);
  EXPECT_EQ(Events().afterDeath, 0);
  auto& zone = On<TriggerScript>("SniperDiedConfirmed");
  zone.diedSniperBool = false;  // a body part entered the zone, which then asks for the rules
  gm->EnemiesKilled();
  EXPECT_FALSE(gm->sniperBool);
  EXPECT_TRUE(gm->killedSniper);
  EXPECT_TRUE(Shown("Canvas/Briefing"));
  EXPECT_EQ(Events().afterDeath, 1);
  gm->EnemiesKilled();  // a second body part
  EXPECT_EQ(Events().afterDeath, 1);
}

TEST_F(KillRulesTest, Level3BodyReportedAfterTheThirdKillStopsTheCountdownWithoutABriefing) {
  // A target of 4 keeps the level open after the third kill, so completion cannot hide the effect
  // of the body report.
  StartLevel(3, [](GameManager& g) { g.enemiesToKill = 4; });
  Kill(3);
  EXPECT_TRUE(gm->sniperBool);
  On<TriggerScript>("SniperDiedConfirmed").diedSniperBool = false;
  gm->EnemiesKilled();
  EXPECT_FALSE(gm->sniperBool);
  EXPECT_FALSE(Shown("Canvas/Briefing"));
  EXPECT_EQ(Events().afterDeath, 0);
}

TEST_F(KillRulesTest, Level6SniperBodyBriefsWithoutAnEvent) {
  StartLevel(6, [](GameManager& g) { g.enemiesToKill = 6; });
  Kill(2);
  On<TriggerScript>("SniperDiedConfirmed").diedSniperBool = false;
  gm->EnemiesKilled();
  EXPECT_FALSE(gm->sniperBool);
  EXPECT_TRUE(Shown("Canvas/Briefing"));
  // Level 3 raises the after-death event for the same report; level 6 only briefs.
  EXPECT_EQ(Events().afterDeath, 0);
}

TEST_F(KillRulesTest, Level5CompletesInTheFirstFrameTheHostagesAreShown) {
  StartLevel(5, [](GameManager& g) { g.enemiesToKill = 3; });
  Kill(3);
  Frames(10);
  EXPECT_EQ(LogLines("LevelComplete"), 0);
  // No further kill follows, so it is the check in the next frame, not a kill, that completes the
  // level.
  Object("Hostages")->SetActive(true);
  Frames(1);
  EXPECT_EQ(LogLines("LevelComplete"), 1);
}

TEST_F(KillRulesTest, Level7CountsBuildingsAndCompletesWithTheThirdAfterTheTarget) {
  StartLevel(7, [](GameManager& g) { g.enemiesToKill = 2; });
  auto building = [&] {
    // The flag is cleared when the building has been counted, so it must be set again for each
    // one. That is also why the kills in between leave the label at 1.
    gm->level7bool = true;  // a destroyed building reports, then asks for the rules
    gm->EnemiesKilled();
  };
  building();
  EXPECT_EQ(Label("Canvas/Buildings"), " 1 / 3");
  Kill(2);
  EXPECT_EQ(Label("Canvas/Buildings"), " 1 / 3");  // kills leave the counter alone
  building();
  EXPECT_EQ(Label("Canvas/Buildings"), " 2 / 3");
  EXPECT_EQ(LogLines("LevelComplete"), 0);
  building();
  EXPECT_EQ(Label("Canvas/Buildings"), " 3 / 3");
  EXPECT_FALSE(gm->level7bool);
  EXPECT_EQ(gm->buildingDestCount, 3);
  EXPECT_EQ(LogLines("LevelComplete"), 1);
}

TEST_F(KillRulesTest, Level10NinthKillBriefsFiresTheEventStartsTheCutSceneThenTakesTheWeapons) {
  StartLevel(10, [](GameManager& g) { g.enemiesToKill = 10; });
  auto& input = On<InputControl>("FPS Player");
  auto& sniper = On<eng::Weapon>("FPS Player/FPS Weapons/Sniper");
  input.fireHold = true;
  // The sniper must be in hand at the start, or finding it gone at the end would prove nothing.
  ASSERT_TRUE(sniper.held);
  bool briefedAtEvent = false, fireHeldAtEvent = false, sniperHeldAtEvent = false;
  // The callback notes the state at the very moment of the event, which the end state alone could
  // not show. It refers to local variables, so it may only run while this test's body does.
  Events().onAfterDeath = [&] {
    briefedAtEvent = !gm->letsTalkBool;
    fireHeldAtEvent = input.fireHold;
    sniperHeldAtEvent = sniper.held;
  };
  Kill(9);
  EXPECT_TRUE(briefedAtEvent);      // the briefing started before the event
  EXPECT_TRUE(fireHeldAtEvent);     // the cut-scene, which stops held fire, after it
  EXPECT_TRUE(sniperHeldAtEvent);   // and the weapons went last
  EXPECT_FALSE(input.fireHold);
  EXPECT_FALSE(sniper.held);
}

TEST_F(KillRulesTest, Level10BriefsAtTheNinthKillEvenAfterAnEarlierBriefing) {
  StartLevel(10, [](GameManager& g) { g.enemiesToKill = 10; });
  // Elsewhere a false letsTalkBool means the briefing has been used up; the ninth kill of level 10
  // must brief all the same.
  gm->letsTalkBool = false;
  Kill(9);
  EXPECT_TRUE(Shown("Canvas/Briefing"));
  EXPECT_EQ(Events().afterDeath, 1);
}

TEST_F(KillRulesTest, LevelIsCompletedOnlyOnce) {
  StartLevel(2, [](GameManager& g) { g.enemiesToKill = 1; });
  Kill(1);
  Frames(3);
  // Completion is asked for directly and through the rules, with frames in between, and must still
  // be logged just once.
  gm->LevelCompleted();
  gm->EnemiesKilled();
  Frames(3);
  gm->LevelCompleted();
  EXPECT_EQ(LogLines("LevelComplete"), 1);
}

TEST_F(KillRulesTest, FailureOutsideTheCountdownLevelsGoesStraightToTheInterface) {
  StartLevel(4, [](GameManager& g) { g.enemiesToKill = 10; });
  gm->LevelFailed();
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
  // The fail screen is due 1.5 s after the failure: absent at 1.45 s, there at 1.55 s.
  RunFor(1.45);
  EXPECT_FALSE(Shown("Canvas/Level Fail"));
  RunFor(0.1);
  EXPECT_TRUE(Shown("Canvas/Level Fail"));
}

}  // namespace
