/*
 * Runs short scenario scripts from text to finished report and checks the exit code and the
 * printed output. RunScript is the common path: it parses the text, builds a runner printing into
 * a string, optionally lends it shooter actions, runs the script and returns both results. The
 * codes separate a run without failures, a run with failed steps that still went on to its end,
 * and a script error that stopped it. Object names and starting values come from the scenes under
 * the test content directory, so scenes and expectations must change together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"
#include "app/sim/TempDirectory.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Outcome {
  int code;
  std::string out;
};

// SNIPER_TEST_DIR has to be defined by the build. No scene is loaded by these options: scripts
// still name one with load.
sim::RunOptions Workshop() {
  sim::RunOptions options;
  options.contentDir = std::string(SNIPER_TEST_DIR) + "/sim/content";
  return options;
}

// Options are taken by value, so a caller can reuse the same RunOptions for several runs; shooter
// must be moved in and then belongs to the runner.
Outcome RunScript(const std::string& text, sim::RunOptions options = Workshop(),
                  std::unique_ptr<sim::ShooterActions> shooter = nullptr) {
  // Declared before the runner so that it outlives it.
  std::ostringstream out;
  sim::ScenarioRunner runner(std::move(options), out);
  // Left unset, aim, hit, kill and explode become failed steps that ask for the shooter kit.
  if (shooter) runner.SetShooterActions(std::move(shooter));
  const int code = runner.Run(sim::ScriptParser::Parse(text));
  return {code, out.str()};
}

// partner refers to an object, so it has .name and needs :Gadget before a field; twin refers to a
// component, so .label follows directly and it prints as <Shelf:Gadget>. parts[1] is
// Drawer/Spring, active itself but not in the hierarchy because its parent Drawer is off.
TEST(ScenarioRunner, ValuePathsFollowFieldsReferencesAndLists) {
  const Outcome r = RunScript(R"(load Workshop
expect scene.name == "Workshop" and scene.index == 0
expect "Bench":Gadget.count == 2 and "Bench":Gadget.speed == 1.5 and "Bench":Gadget.label == "bench"
expect "Bench":Gadget.partner.name == "Shelf" and "Bench":Gadget.twin.label == "shelf"
expect "Bench":Gadget.twin.count == 7 and "Bench":Gadget.partner:Gadget.count == 7
expect "Bench":Gadget.parts.count == 3 and "Bench":Gadget.parts[1].active
expect "Bench":Gadget.parts[1].activeInHierarchy == false and "Bench":Gadget.parts[1]:Gadget.label == "spring"
expect "Bench":Gadget.offset.y == 2 and "Bench":Gadget.tint.a > 0.5 and "Bench":Gadget.tint.a < 0.51
expect "Bench":Gadget.status == "safe" and "Bench":Gadget.enabled and "Bench":Gadget.active
expect Gadget[0].label == "bench" and Gadget[1].label == "shelf"
expect "Drawer/Spring".activeInHierarchy == false and "Drawer".active == false
print "Bench":Gadget.twin
print "Bench":Gadget.parts
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
  EXPECT_THAT(r.out, HasSubstr("PASS line 11: expect \"Drawer/Spring\".activeInHierarchy == false"));
  EXPECT_THAT(r.out, HasSubstr("PRINT line 12: \"Bench\":Gadget.twin = <Shelf:Gadget>"));
  EXPECT_THAT(r.out, HasSubstr("PRINT line 13: \"Bench\":Gadget.parts = [<Shelf>, <Drawer/Spring>, <Stool>]"));
  // The ten expect lines are counted; load and print succeed without adding to the passes.
  EXPECT_THAT(r.out, ::testing::EndsWith("10 passed, 0 failed\n"));
}

// The third Gadget, spring, sits under the inactive Drawer and is left out of the numbering, so
// index 2 is past the end of the two active ones.
TEST(ScenarioRunner, TypeIndexCountsOnlyActiveObjects) {
  const Outcome r = RunScript("load Workshop\nexpect Gadget[2].label == \"spring\"\n");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kScriptError);
  EXPECT_THAT(r.out, HasSubstr("error: line 2: expect Gadget[2].label == \"spring\" -- Gadget[2]: 2 active objects "
                               "carry Gadget"));
}

// Bench's count goes 2 + 3 = 5 and its speed 1.5 * 2 = 3; Shelf's count goes 7 + 1 through twin,
// then + 10 from store.Bonus, giving 18. Rename must come before Ping, because the log line
// carries the current label.
TEST(ScenarioRunner, CallsOperationsWithEachArgumentKind) {
  const Outcome r = RunScript(R"(load Workshop
call "Bench" Gadget.Add 3
call "Bench" Gadget.Scale 2
call "Bench" Gadget.Arm true
call "Bench" Gadget.Rename "lathe"
call "Bench" Gadget.Point "Stool"
call "Bench":Gadget.twin Gadget.Add 1
store set Bonus 10
call Gadget[1] Gadget.Add store.Bonus
call "Bench" Gadget.Ping
call "Drawer" SetActive true
expect "Bench":Gadget.count == 5 and "Bench":Gadget.speed == 3 and "Bench":Gadget.status == "armed"
expect "Bench":Gadget.label == "lathe" and "Bench":Gadget.partner.name == "Stool"
expect "Shelf":Gadget.count == 18
expect-log "ping from lathe" count 1
expect "Drawer/Spring".activeInHierarchy
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
  EXPECT_THAT(r.out, HasSubstr("[frame 0, game 0.0000, real 0.0000] info: ping from lathe"));
}

// A script presses only what a finger could: a refused press is a failed step naming the control,
// it presses nothing, and the run goes on.
TEST(ScenarioRunner, PressesOnlyControlsAFingerCanReach) {
  const Outcome r = RunScript(R"(load Controls
call "Panel/Plus" Button.Click
call "Panel/Greyed" Button.Click
call "Panel/Off" Button.Click
call "Hidden Panel/Plus" Button.Click
call "Closed Popup/Plus" Button.Click
call "Dark Canvas/Plus" Button.Click
call "Panel/Trigger" VirtualButtonHandler.SetDownState
expect "Panel/Trigger":VirtualButtonHandler.pressed
call "Panel" SetActive false
call "Panel/Trigger" VirtualButtonHandler.SetDownState
call "Closed Popup" OpenCloseAnimation.Toggle
run 1
call "Closed Popup/Plus" Button.Click
expect "Counter":Gadget.count == 10001
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kFailures) << r.out;
  EXPECT_THAT(r.out, HasSubstr("FAIL line 3: call \"Panel/Greyed\" Button.Click -- cannot press: \"Panel/Greyed\" is "
                               "not interactable"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 4: call \"Panel/Off\" Button.Click -- cannot press: \"Panel/Off\" is "
                               "switched off (its Button is disabled)"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 5: call \"Hidden Panel/Plus\" Button.Click -- cannot press: "
                               "\"Hidden Panel/Plus\" is hidden (not active in hierarchy)"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 6: call \"Closed Popup/Plus\" Button.Click -- cannot press: "
                               "\"Closed Popup/Plus\" is hidden (inside the closed panel \"Closed Popup\")"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 7: call \"Dark Canvas/Plus\" Button.Click -- cannot press: "
                               "\"Dark Canvas/Plus\" is hidden (its canvas \"Dark Canvas\" is switched off)"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 11: call \"Panel/Trigger\" VirtualButtonHandler.SetDownState -- cannot "
                               "press: \"Panel/Trigger\" is hidden (not active in hierarchy)"));
  EXPECT_THAT(r.out, HasSubstr("PASS line 15: expect \"Counter\":Gadget.count == 10001"));
  EXPECT_THAT(r.out, ::testing::EndsWith("2 passed, 6 failed\n"));
}

// What a store key holds is known only at run time, so the parser lets store.Bonus through and the
// type is checked when the call is made. A literal of the wrong type is refused while parsing.
TEST(ScenarioRunner, ArgumentsWorkedOutAtRunTimeAreChecked) {
  const Outcome r = RunScript("load Workshop\nstore set-string Bonus \"ten\"\ncall \"Bench\" Gadget.Add store.Bonus\n");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kScriptError);
  EXPECT_THAT(r.out, HasSubstr("error: line 3: call \"Bench\" Gadget.Add store.Bonus -- Gadget.Add takes a whole "
                               "number, but store.Bonus is \"ten\""));
}

// The first step runs inside the call, so "countdown 3" is logged before a frame has passed. The
// last run is 2.1 s, about six frames past the 3 s mark, which leaves slack for rounding in the
// summed frame times.
TEST(ScenarioRunner, ASequenceOperationRunsOnItsComponentFrameByFrame) {
  const Outcome r = RunScript(R"(load Workshop
call "Bench" Gadget.Countdown 3
expect-log "countdown 3" count 1
run 1
expect-log "countdown 2" count 1
expect-no-log "liftoff"
run 2.1
expect-log "liftoff" count 1
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
  EXPECT_THAT(r.out, HasSubstr("[frame 0, game 0.0000, real 0.0000] info: countdown 3"));
  // The default frame is 1/60 s, so one game second ends at frame 60.
  EXPECT_THAT(r.out, HasSubstr("[frame 60, game 1.0000, real 1.0000] info: countdown 2"));
}

TEST(ScenarioRunner, SetWritesFieldsTheWayScenesDo) {
  const Outcome r = RunScript(R"(load Workshop
set "Bench" Gadget.count 9
set "Bench" Gadget.label "z"
set "Bench" Gadget.partner "@Drawer/Spring"
set "Bench" Gadget.offset [4, 5, 6]
set "Bench" Gadget.parts []
set "Bench" Gadget.enabled false
expect "Bench":Gadget.count == 9 and "Bench":Gadget.label == "z" and "Bench":Gadget.partner.name == "Spring"
expect "Bench":Gadget.offset.z == 6 and "Bench":Gadget.parts.count == 0 and "Bench":Gadget.enabled == false
set "Bench" Gadget.count "many"
expect "Bench":Gadget.count == 9
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kScriptError) << r.out;
  EXPECT_THAT(r.out, HasSubstr("error: line 10: set \"Bench\" Gadget.count \"many\" -- set: object \"Bench\", field "
                               "\"Gadget.count\": expected a whole number"));
  EXPECT_THAT(r.out, Not(HasSubstr("line 11")));
  EXPECT_THAT(r.out, HasSubstr("2 passed, 0 failed"));
}

TEST(ScenarioRunner, SetRefusesAReferenceToNothing) {
  const Outcome r = RunScript("load Workshop\nset \"Bench\" Gadget.partner \"@Nowhere\"\n");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kScriptError);
  EXPECT_THAT(r.out, HasSubstr("error: line 2: "));
  EXPECT_THAT(r.out, HasSubstr("no object \"Nowhere\""));
}

TEST(ScenarioRunner, UntilWaitsForWhatIsNotThereYet) {
  const Outcome r = RunScript(R"(load Workshop
call "Bench" Gadget.SpawnLater
until "Spawned".active within 2
expect time.game >= 1 and time.game < 1.05
until "Never".active within 0.5
expect time.game >= 1.5
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kFailures) << r.out;
  EXPECT_THAT(r.out, HasSubstr("PASS line 3: until \"Spawned\".active within 2 (after 1.0"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 5: until \"Never\".active within 0.5 -- not within 0.5 s: no object "
                               "\"Never\""));
  EXPECT_THAT(r.out, ::testing::EndsWith("3 passed, 1 failed\n"));
}

TEST(ScenarioRunner, FailedExpectationsSayWhyAndTheRunGoesOn) {
  const Outcome r = RunScript(R"(load Workshop
expect time.scale == 0
expect "Bench":Gadget.count > "Shelf":Gadget.count
expect-log "nothing like this"
expect "Bench":Gadget.count == 2
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kFailures);
  EXPECT_THAT(r.out, HasSubstr("FAIL line 2: expect time.scale == 0 -- time.scale is 1\n"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 3: expect \"Bench\":Gadget.count > \"Shelf\":Gadget.count -- "
                               "\"Bench\":Gadget.count is 2, \"Shelf\":Gadget.count is 7\n"));
  EXPECT_THAT(r.out,
              HasSubstr("FAIL line 4: expect-log \"nothing like this\" -- 0 matching lines since the last mark"));
  EXPECT_THAT(r.out, HasSubstr("PASS line 5"));
  EXPECT_THAT(r.out, ::testing::EndsWith("1 passed, 3 failed\n"));
}

// script must be spelled exactly as the runner echoes it, because the test looks for it word for
// word; message may stop early, as in the row ending in "in".
struct RunTimeError {
  const char* script;
  const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would show raw bytes.
void PrintTo(const RunTimeError& c, std::ostream* os) { *os << c.script; }

class RunTimeErrors : public ::testing::TestWithParam<RunTimeError> {};

TEST_P(RunTimeErrors, StopTheRunAndNameTheLine) {
  const Outcome r = RunScript(std::string("load Workshop\n") + GetParam().script + "\nexpect true == true\n");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kScriptError) << r.out;
  EXPECT_THAT(r.out, HasSubstr(std::string("error: line 2: ") + GetParam().script + " -- " + GetParam().message));
  EXPECT_THAT(r.out, Not(HasSubstr("line 3")));
  EXPECT_THAT(r.out, ::testing::EndsWith("0 passed, 0 failed\n"));
}

// These rows parse and then fail when run, so a new row has to parse too: with a parse error
// nothing runs and the message has another form. The until row is an error and not a timeout,
// because waiting cannot make a text comparable with a number.
INSTANTIATE_TEST_SUITE_P(
    Table, RunTimeErrors,
    ::testing::Values(
        RunTimeError{"expect \"Nowhere\".active", "no object \"Nowhere\""},
        RunTimeError{"call \"Stool\" Gadget.Ping", "\"Stool\" has no component Gadget"},
        RunTimeError{"expect \"Stool\":Gadget.count == 1", "\"Stool\" has no component Gadget"},
        RunTimeError{"expect \"Bench\":Gadget.parts[5].active", "\"Bench\":Gadget.parts[5]: the list has 3 items"},
        RunTimeError{"expect \"Bench\":Gadget.count == \"two\"", "cannot compare a number (2) with a text (\"two\")"},
        RunTimeError{"expect \"Bench\":Gadget.armed < true", "true/false compare only with == and !="},
        RunTimeError{"expect \"Bench\":Gadget.count", "\"Bench\":Gadget.count is a number (2), not true/false"},
        RunTimeError{"expect \"Bench\":Gadget.label.x == 1", "\"Bench\":Gadget.label is a text: it has no .x"},
        RunTimeError{"expect \"Bench\":Gadget.partner.count == 1",
                     "\"Bench\":Gadget.partner is an object: it has .active"},
        RunTimeError{"expect \"Bench\":Gadget.parts[2]:Gadget.count == 1",
                     "\"Bench\":Gadget.parts[2] (\"Stool\") has no component Gadget"},
        RunTimeError{"expect \"Bench\":Gadget.count[0] == 1", "\"Bench\":Gadget.count is a number, not a list"},
        RunTimeError{"set \"Bench\" Gadget.status \"armed\"",
                     "set: object \"Bench\", field \"Gadget.status\": \"status\" cannot be set"},
        RunTimeError{"until \"Bench\":Gadget.label == 3 within 1", "cannot compare a text (\"bench\") with a number"},
        RunTimeError{"load Nowhere", "no scene \"Nowhere\" in"}, RunTimeError{"load 9", "no scene at build index 9"},
        RunTimeError{"teleport \"Bench\" to \"Nowhere\"", "no object \"Nowhere\""}));

TEST(ScenarioRunner, ContentWithoutScenesSaysSo) {
  sim::RunOptions options;
  options.contentDir = "/nonexistent/content";
  const Outcome r = RunScript("load 1\n", options);
  EXPECT_EQ(r.code, sim::ScenarioRunner::kScriptError);
  EXPECT_THAT(r.out, HasSubstr("error: line 1: load 1 -- no scenes to load: /nonexistent/content/scenes/build.json is "
                               "missing or lists none"));
}

TEST(ScenarioRunner, AScriptThatDoesNotParseRunsNothing) {
  const Outcome r = RunScript("load Workshop\njump 3\nexpect true == false\nfly\n");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kScriptError);
  EXPECT_EQ(r.out,
            "error: line 2: unknown statement \"jump\" (statements: store, clock, load, dt, run, frames, until, call, "
            "set, press, release, axis, touch, screen, teleport, aim, hit, kill, explode, app, log, expect-log, "
            "expect-no-log, expect, print, recording, content-version, seed, frame-ms, input)\n"
            "error: line 4: unknown statement \"fly\" (statements: store, clock, load, dt, run, frames, until, call, "
            "set, press, release, axis, touch, screen, teleport, aim, hit, kill, explode, app, log, expect-log, "
            "expect-no-log, expect, print, recording, content-version, seed, frame-ms, input)\n"
            "0 passed, 0 failed\n");
}

// No scene is loaded, hence index -1, yet frames run. Three default frames make 3/60 = 0.05 s; at
// dt 0.1, run 1 takes 1 / 0.1 = 10 more, giving frame 13 and 1.05 s. Lengths of 0 are accepted and
// add no frame.
TEST(ScenarioRunner, FramesAdvanceAtTheScriptsFrameLength) {
  const Outcome r = RunScript(R"(expect time.frame == 0 and scene.index == -1
frames 3
expect time.frame == 3 and time.real == 0.05
dt 0.1
run 1
expect time.frame == 13 and time.real == 1.05 and time.game == 1.05
run 0
frames 0
expect time.frame == 13
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
}

TEST(ScenarioRunner, StoreStatementsAndValues) {
  const Outcome r = RunScript(R"(expect store.EarnedCoins == 0
store set EarnedCoins 3500
store set-string Player "Ann"
expect store.EarnedCoins == 3500 and store.Player == "Ann" and store.Player != "Bob"
store set Player 4
expect store.Player == 4
store clear
expect store.EarnedCoins != 3500
print store.EarnedCoins
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kFailures);
  EXPECT_THAT(r.out, HasSubstr("FAIL line 1: expect store.EarnedCoins == 0 -- store.EarnedCoins is not set"));
  EXPECT_THAT(r.out, HasSubstr("PRINT line 9: store.EarnedCoins = not set"));
  EXPECT_THAT(r.out, ::testing::EndsWith("3 passed, 1 failed\n"));
}

TEST(ScenarioRunner, EachRunStartsFromAFreshStoreUnlessOneIsGiven) {
  EXPECT_EQ(RunScript("store set Kept 5\n").code, sim::ScenarioRunner::kAllPassed);
  EXPECT_EQ(RunScript("expect store.Kept == 5\n").code, sim::ScenarioRunner::kFailures);

  sim::TempDirectory dir("sim-store-test-");
  sim::RunOptions options = Workshop();
  options.storePath = dir.Path() + "/progress.db";
  // This run's runner is gone when RunScript returns, so Kept must have reached the file by then
  // for the next runner to read it.
  EXPECT_EQ(RunScript("store set Kept 5\n", options).code, sim::ScenarioRunner::kAllPassed);
  const Outcome again = RunScript("expect store.Kept == 5\n", options);
  EXPECT_EQ(again.code, sim::ScenarioRunner::kAllPassed) << again.out;
}

// log.count, expect-log and expect-no-log count from the same mark: two pings give 2, then the one
// ping after log mark gives 1 and not 3.
TEST(ScenarioRunner, LogMarksLimitWhatTheLogExpectationsSee) {
  const Outcome r = RunScript(R"(load Workshop
call "Bench" Gadget.Ping
call "Bench" Gadget.Ping
expect log.count "ping from bench" == 2
log mark
expect-no-log "ping from bench"
call "Bench" Gadget.Ping
expect-log "ping from bench" count 1
expect log.count "ping from bench" == 1
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
}

// The first TellTime comes before a clock statement and shows the fixed start; 24h from 10:00 is
// 10:00 the next day, and 1h30m more is 11:30. The script has no expect, so the logged times are
// the real check.
TEST(ScenarioRunner, TheWallClockStartsFixedAndFollowsTheScript) {
  const Outcome r = RunScript(R"(load Workshop
call "Bench" Gadget.TellTime
clock set 2026-12-22T10:00:00
call "Bench" Gadget.TellTime
clock advance 24h
call "Bench" Gadget.TellTime
clock advance 1h30m
call "Bench" Gadget.TellTime
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
  EXPECT_THAT(r.out, HasSubstr("info: clock 2026-01-01T12:00:00\n"));
  EXPECT_THAT(r.out, HasSubstr("info: clock 2026-12-22T10:00:00\n"));
  EXPECT_THAT(r.out, HasSubstr("info: clock 2026-12-23T10:00:00\n"));
  EXPECT_THAT(r.out, HasSubstr("info: clock 2026-12-23T11:30:00\n"));
}

// fireHeld follows press and release at once, while fireDown waits for the next frame and lasts
// for that frame alone. The axis is seen without a frame too; the touch count is read after frames
// have run.
TEST(ScenarioRunner, InputReachesTheGameAsTheInputKitDeliversIt) {
  const Outcome r = RunScript(R"(load Workshop
press Fire
expect "Bench":Gadget.fireHeld and "Bench":Gadget.fireDown == false
frames 1
expect "Bench":Gadget.fireHeld and "Bench":Gadget.fireDown
frames 1
expect "Bench":Gadget.fireHeld and "Bench":Gadget.fireDown == false
release Fire
expect "Bench":Gadget.fireHeld == false
axis Horizontal 0.5
expect "Bench":Gadget.horizontal == 0.5
touch begin 0 100 200
frames 1
expect "Bench":Gadget.touches == 1
touch end 0 100 200
frames 2
expect "Bench":Gadget.touches == 0
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
}

TEST(ScenarioRunner, TeleportMovesAnObjectToAPointOrAnotherObject) {
  const Outcome r = RunScript(R"(load Workshop
teleport "Bench" 1 2 3
expect "Bench".position.x == 1 and "Bench".position.y == 2 and "Bench".position.z == 3
teleport "Bench" to "Stool"
expect "Bench".position.x == 4 and "Bench".position.z == 4
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
}

// Spring carries a Gadget too, but under the inactive Drawer, so the pause must not reach it. The
// script goes on after app quit.
TEST(ScenarioRunner, AppEventsReachEveryActiveComponent) {
  const Outcome r = RunScript(R"(load Workshop
app pause
expect-log "bench paused" count 1
expect-no-log "spring paused"
app resume
expect-log "shelf resumed" count 1
app quit
expect-log "bench quit" count 1
)");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kAllPassed) << r.out;
}

// A missing kit is a failed step and not a script error, so the run goes on and reports the four
// statements one by one.
TEST(ScenarioRunner, ShooterStatementsFailClearlyWithoutTheShooterKit) {
  const Outcome r = RunScript("load Workshop\naim \"Bench\"\nhit \"Bench\" 20\nkill \"Bench\"\nexplode \"Bench\"\n");
  EXPECT_EQ(r.code, sim::ScenarioRunner::kFailures);
  EXPECT_THAT(r.out, HasSubstr("FAIL line 2: aim \"Bench\" -- aim: not available yet (needs the shooter kit)"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 3: hit \"Bench\" 20 -- hit: not available yet (needs the shooter kit)"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 4: kill \"Bench\" -- kill: not available yet"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 5: explode \"Bench\" -- explode: not available yet"));
  EXPECT_THAT(r.out, ::testing::EndsWith("0 passed, 4 failed\n"));
}

// Stands in for the shooter kit: records what it was asked and lets frames run for kill.
class FakeShooter : public sim::ShooterActions {
 public:
  // The runner owns the fake and destroys it before the test reads the journal, so the vector
  // belongs to the test and must outlive the run.
  explicit FakeShooter(std::vector<std::string>& journal) : journal_(journal) {}
  bool Aim(eng::SceneObject& target, std::string&) override {
    journal_.push_back("aim " + target.Name());
    return true;
  }
  // "-" marks a hit without a number, apart from a damage of 0. The cast gives "20" where
  // std::to_string of a double would give "20.000000".
  bool Hit(eng::SceneObject& target, std::optional<double> damage, std::string&) override {
    journal_.push_back("hit " + target.Name() + " " + (damage ? std::to_string(static_cast<int>(*damage)) : "-"));
    return true;
  }
  // Two frames pass before the entry is written, which the script checks with time.frame == 2.
  bool Kill(eng::SceneObject& target, const std::function<void()>& stepFrame, std::string&) override {
    stepFrame();
    stepFrame();
    journal_.push_back("kill " + target.Name());
    return true;
  }
  // Returns false with a reason, which the runner prints after "explode: " as a failed step.
  bool Explode(eng::SceneObject&, const std::function<void()>&, std::string& why) override {
    why = "no grenade in the rack";
    return false;
  }

 private:
  std::vector<std::string>& journal_;
};

TEST(ScenarioRunner, ShooterStatementsGoThroughTheActionsTheKitLends) {
  std::vector<std::string> journal;
  const Outcome r = RunScript(
      "load Workshop\naim \"Bench\"\nhit Gadget[1] 20\nhit \"Bench\"\nkill \"Bench\"\nexpect time.frame == 2\n"
      "explode \"Bench\"\n",
      Workshop(), std::make_unique<FakeShooter>(journal));
  EXPECT_EQ(r.code, sim::ScenarioRunner::kFailures) << r.out;
  EXPECT_EQ(journal, (std::vector<std::string>{"aim Bench", "hit Shelf 20", "hit Bench -", "kill Bench"}));
  EXPECT_THAT(r.out, HasSubstr("PASS line 6"));
  EXPECT_THAT(r.out, HasSubstr("FAIL line 7: explode \"Bench\" -- explode: no grenade in the rack"));
}

TEST(ScenarioRunner, TheSameScriptAndSeedGiveTheSameOutput) {
  const std::string script = R"(load Workshop
call "Bench" Gadget.Roll
run 0.5
call "Bench" Gadget.Roll
call "Bench" Gadget.Countdown 2
run 2
call "Bench" Gadget.Roll
)";
  sim::RunOptions five = Workshop();
  five.seed = 5;
  // Whole outputs are compared, log stamps included, so a countdown step falling on another frame
  // would break the match as well as a different roll.
  const Outcome a = RunScript(script, five), b = RunScript(script, five);
  EXPECT_EQ(a.code, sim::ScenarioRunner::kAllPassed);
  EXPECT_EQ(a.out, b.out);
  sim::RunOptions six = Workshop();
  six.seed = 6;
  // With a Roll that ignored the seed, the comparison above would hold and prove nothing; this one
  // would not.
  EXPECT_NE(RunScript(script, six).out, a.out);
}

TEST(ScenarioRunner, TracePrintsEachStatementWithTheClocks) {
  sim::RunOptions options = Workshop();
  options.trace = true;
  const Outcome r = RunScript("load Workshop\nframes 2\nexpect time.frame == 2\n", options);
  EXPECT_THAT(r.out, HasSubstr("> line 1: load Workshop   [frame 0, game 0.0000, real 0.0000]\n"));
  EXPECT_THAT(r.out, HasSubstr("> line 3: expect time.frame == 2   [frame 2, game 0.0333, real 0.0333]\n"));
}

}  // namespace
