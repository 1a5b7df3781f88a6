/*
 * Checks what the player sees while a level is running: the clock, the kill counter, the running
 * speed, the sniper scope and the tutorial steps of level 1. A test loads a level through the
 * fixture, drives the UIManager directly or through a button, and then reads both the scene
 * objects and the manager's own fields. Start already runs the first frame, so a test that has to
 * change a field before the components start uses Prepare instead.
 */
#include <string>

#include "platform/input/VirtualButtonHandler.h"
#include "platform/shooter/Walker.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponRack.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudFixture.h"

namespace {

class HudDisplayTest : public HudTest {
 protected:
  // The reference must be set and the index must exist, as neither is checked here.
  eng::SceneObject* Child(const eng::ObjectRef& ref, size_t i) const { return &ref->transform().Child(i)->Object(); }
};

TEST_F(HudDisplayTest, TimerShowsWholeMinutesAndSecondsOfTheRoundedTime) {
  struct Case {
    float timer;
    const char* text;
    float minutes, seconds;
  };
  Start(2);
  // The time is rounded before it is split, so 59.6 becomes 60 and reads 01 : 00, not 00 : 60, and
  // 125.4 becomes 125, which is 2 * 60 + 5. A half rounds up (0.5 gives 1), -0.2 gives zero
  // without a minus sign, and 6000 / 60 = 100 shows that minutes may take three digits.
  for (const Case c : {Case{59.6f, " 01 : 00", 1, 0}, Case{125.4f, " 02 : 05", 2, 5}, Case{59.4f, " 00 : 59", 0, 59},
                       Case{0.5f, " 00 : 01", 0, 1}, Case{0.4f, " 00 : 00", 0, 0}, Case{119.5f, " 02 : 00", 2, 0},
                       Case{6000, " 100 : 00", 100, 0}, Case{-0.2f, " 00 : 00", 0, 0}}) {
    SCOPED_TRACE(c.timer);
    ui->timer = c.timer;
    ui->GameTime();
    EXPECT_EQ(ui->timerText->text, c.text);
    EXPECT_FLOAT_EQ(ui->minutes, c.minutes);
    EXPECT_FLOAT_EQ(ui->seconds, c.seconds);
  }
}

TEST_F(HudDisplayTest, KillCounterMirrorsTheMissionControllerEveryFrame) {
  Start(4);
  // The counts are written on the mission controller alone; one frame has to carry them into the
  // text and the score fields.
  gm->enemiesToKill = 6;
  gm->currentlyKilledEnemies = 2;
  Frames(1);
  EXPECT_EQ(ui->scoreText->text, " 2 / 6");
  EXPECT_EQ(ui->score, 2);
  EXPECT_EQ(ui->targetScore, 6);
}

TEST_F(HudDisplayTest, HoldingForwardRunsFromTheNextFrameAndReleasingWalksFromTheNextFrame) {
  Start(4);
  auto* forward = On<eng::VirtualButtonHandler>("Canvas/Game Controls/Run Button");
  auto* walker = On<eng::Walker>("FPS Player");
  EXPECT_FLOAT_EQ(walker->walkSpeed, 6);
  forward->SetDownState();
  // The first frame only raises the running flag. The walker gets its new speed one frame later,
  // and releasing the button has the same lag, which is why speeds are checked after a second
  // frame.
  Frames(1);
  EXPECT_TRUE(ui->isRunning);
  EXPECT_FLOAT_EQ(walker->walkSpeed, 6);
  Frames(1);
  EXPECT_FLOAT_EQ(walker->walkSpeed, 8.5f);
  EXPECT_FLOAT_EQ(ui->makeRun, 8.5f);
  forward->SetUpState();
  Frames(1);
  EXPECT_FALSE(ui->isRunning);
  EXPECT_FLOAT_EQ(walker->walkSpeed, 8.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(walker->walkSpeed, 6);
}

TEST_F(HudDisplayTest, ScopeTogglesOnlyWithASniperRifleInHand) {
  struct Case {
    int weapon;
    bool toggles;
  };
  // Weapon 0 is the one without a scope: its model must stay visible and the flag must stay true.
  // For the other two the first press swaps the model for the scope and the second swaps them
  // back.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
    Start(3);
    auto* rack = On<eng::WeaponRack>("FPS Weapons");
    ASSERT_TRUE(rack->SelectWeapon(c.weapon));
    eng::SceneObject& weapon = rack->CurrentWeapon()->Object();
    SCOPED_TRACE(weapon.Name());
    eng::SceneObject* model = rack->CurrentWeapon()->weaponModel.Get();
    ASSERT_NE(model, nullptr);

    ui->EnableScope();
    EXPECT_EQ(Shown(ui->sniperScope), c.toggles);
    EXPECT_EQ(model->ActiveSelf(), !c.toggles);
    // The flag is true while the next press would open the scope, so it is the opposite of the
    // scope being shown.
    EXPECT_EQ(ui->enable, !c.toggles);
    ui->EnableScope();
    EXPECT_FALSE(Shown(ui->sniperScope));
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_TRUE(ui->enable);
  }
}

TEST_F(HudDisplayTest, AfterDisableScopeTheNextPressOnlyCatchesUpAndThePressAfterShowsTheScope) {
  Start(6);
  auto* rack = On<eng::WeaponRack>("FPS Weapons");
  ASSERT_TRUE(rack->SelectWeapon(1));
  eng::SceneObject* model = rack->CurrentWeapon()->weaponModel.Get();
  ui->EnableScope();
  ASSERT_TRUE(Shown(ui->sniperScope));
  // DisableScope hides the scope but leaves the flag false, as if the scope were still open. The
  // next press therefore takes the closing turn and only sets the flag back to true; the press
  // after that opens the scope.
  ui->DisableScope();
  EXPECT_FALSE(Shown(ui->sniperScope));
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_FALSE(ui->enable);
  ui->EnableScope();
  EXPECT_FALSE(Shown(ui->sniperScope));
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_TRUE(ui->enable);
  ui->EnableScope();
  EXPECT_TRUE(Shown(ui->sniperScope));
  EXPECT_FALSE(model->ActiveSelf());
}

TEST_F(HudDisplayTest, AWeaponNumberOutsideTheRackIsReportedAndTheScopeLeftAlone) {
  Start(3);
  auto* rack = On<eng::WeaponRack>("FPS Weapons");
  // Written straight into the field, because SelectWeapon is the normal way in and its result is
  // asserted elsewhere. The two scope calls below must give two errors.
  rack->currentWeapon = 7;
  ui->EnableScope();
  ui->DisableScope();
  EXPECT_FALSE(Shown(ui->sniperScope));
  EXPECT_TRUE(ui->enable);
  int errors = 0;
  for (const eng::LogLine& line : eng::Log::Captured())
    errors += line.level == eng::LogLevel::Error && line.text.find("has no weapon 7") != std::string::npos;
  EXPECT_EQ(errors, 2);
}

TEST_F(HudDisplayTest, TutorialStepsOnlyMoveForwardAndEndAboveSeven) {
  Start(1);
  // The tutorial panel opens after 3 s of game time, so 3.1 s is just past it.
  RunGame(3.1);
  ASSERT_TRUE(Shown(ui->tutorialNo[0]));

  ui->NextTurorial(1);
  EXPECT_TRUE(Shown(ui->tutorialNo[1]));
  EXPECT_TRUE(Child(ui->tutorialNo[1], 2)->ActiveSelf());
  EXPECT_TRUE(Child(ui->uiButton[1], 0)->ActiveSelf());
  EXPECT_TRUE(ui->uiButton[1]->GetComponent<eng::Button>()->interactable);
  EXPECT_TRUE(ui->uiButton[1]->GetComponent<eng::Image>()->raycastTarget);
  EXPECT_FALSE(Shown(ui->tutorialNo[0])) << "the new step retires the one before";

  ui->NextTurorial(5);
  EXPECT_TRUE(Shown(ui->tutorialNo[5]));
  EXPECT_FALSE(Shown(ui->tutorialNo[1]));
  EXPECT_FALSE(Child(ui->tutorialNo[1], 2)->ActiveSelf());
  EXPECT_EQ(ui->temp, 5);

  // Going back from 5 to 3 is refused: changeTemp records the number asked for, while lockTemp and
  // the visible step stay at 5.
  ui->NextTurorial(3);
  EXPECT_FALSE(Shown(ui->tutorialNo[3]));
  EXPECT_TRUE(Shown(ui->tutorialNo[5]));
  EXPECT_EQ(ui->changeTemp, 3);
  EXPECT_EQ(ui->lockTemp, 5);
  EXPECT_EQ(ui->uiCount, 5);
  EXPECT_TRUE(ui->level1bool);

  // A number above 7 ends the tutorial instead of choosing a step.
  ui->NextTurorial(8);
  EXPECT_FALSE(Shown(ui->tutorialPanel));
  EXPECT_FALSE(ui->level1bool);
  EXPECT_EQ(ui->changeTemp, 8);
}

TEST_F(HudDisplayTest, TheCurrentStepsHintBlinksEveryThreeTenthsOfAGameSecond) {
  Start(1);
  RunGame(3.1);
  ui->NextTurorial(2);
  auto* hint = Child(ui->tutorialNo[2], 2)->GetComponent<eng::OpenCloseAnimation>();
  EXPECT_FALSE(hint->IsOpen()) << "the first blink comes at once";
  // The extra hundredth leaves a margin around the 0.3 s period. The two waits add up to 0.61 s,
  // just past the second toggle at 0.6 s.
  RunGame(0.31);
  EXPECT_TRUE(hint->IsOpen());
  RunGame(0.3);
  EXPECT_FALSE(hint->IsOpen());

  ui->NextTurorial(4);  // the new step's hint takes over; the old one no longer blinks
  auto* next = Child(ui->tutorialNo[4], 2)->GetComponent<eng::OpenCloseAnimation>();
  // Read after the switch to step 4. A hint that was still blinking would toggle once in the next
  // 0.31 s and no longer match.
  const bool oldState = hint->IsOpen();
  RunGame(0.31);
  EXPECT_EQ(hint->IsOpen(), oldState);
  EXPECT_TRUE(next->IsOpen());
}

TEST_F(HudDisplayTest, ATutorialStepTheSceneDoesNotHaveIsReportedAndSkipped) {
  Prepare(1);
  // Valid steps are now 0 to 3. The list is cut before the first frame, so the components start
  // with the short one.
  ui->tutorialNo.resize(4);
  Frames(1);
  RunGame(3.1);
  ui->NextTurorial(6);
  // The skipped step must not count as reached. If lockTemp had moved to 6, step 3 below would be
  // refused as a step backwards.
  EXPECT_EQ(ui->lockTemp, 0);
  EXPECT_EQ(ui->changeTemp, 6);
  EXPECT_FALSE(Shown("Canvas/Tutorial Panel/Step 6"));
  int errors = 0;
  for (const eng::LogLine& line : eng::Log::Captured())
    errors += line.level == eng::LogLevel::Error && line.text.find("tutorial step 6") != std::string::npos &&
              line.text.find("tutorialNo") != std::string::npos;
  EXPECT_EQ(errors, 1);

  ui->NextTurorial(3);
  EXPECT_TRUE(Shown(ui->tutorialNo[3]));
  EXPECT_EQ(ui->lockTemp, 3);
}

}  // namespace
