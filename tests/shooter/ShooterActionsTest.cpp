/*
 * Runs short scenario scripts through the real parser and runner, with the kit's shooter actions
 * plugged in, and checks the text the runner prints. The refusal table gives a script per way an
 * action can fail, and the expected message carries the script line, the command and the reason. A
 * last test shows that a failed action does not stop the script.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"

namespace {

using ::testing::HasSubstr;

// Scripts against the fixture range (tests/fixtures/content, scene "Range") with the kit's actions.
std::string RunOnRange(const std::string& script) {
  sim::RunOptions options;
  options.contentDir = std::string(SNIPER_TEST_DIR) + "/fixtures/content";
  std::ostringstream out;
  sim::ScenarioRunner runner(options, out);
  runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
  runner.Run(sim::ScriptParser::Parse("load Range\nframes 2\n" + script));
  return out.str();
}

struct RefusalCase {
  const char* name;
  const char* script;
  // Matched as a substring, so a case may stop early, as the one ending in "hitPoints 100" does.
  const char* failure;
};

class ShooterActionRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ShooterActionRefusalTest, NamesTheObjectAndTheLine) {
  const std::string out = RunOnRange(GetParam().script);
  EXPECT_THAT(out, HasSubstr(GetParam().failure)) << out;
  // The pass count is left open; just the single failure is fixed.
  EXPECT_THAT(out, HasSubstr(" passed, 1 failed")) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShooterActionRefusalTest,
    ::testing::Values(
        RefusalCase{"HitWithoutCharacterCollider", "hit \"Floor\"\n",
                    "FAIL line 3: hit \"Floor\" -- hit: \"Floor\" has no active collider on layer 13 (on it or below it)"},
        RefusalCase{"KillWithoutEnemy", "kill \"Blast Spot\"\n",
                    "FAIL line 3: kill \"Blast Spot\" -- kill: \"Blast Spot\" has no EnemyDamage (on it or below it)"},
        RefusalCase{"KillOfAnEnemyShotsCannotHurt", "set \"Soldier\" EnemyBrain.enabled false\nkill \"Soldier\"\n",
                    "FAIL line 4: kill \"Soldier\" -- kill: \"Soldier\" still lives after 200 hits (hitPoints 100"},
        RefusalCase{"HitWithNothingInHand",
                    "set \"FPS Player/Main Camera/FPS Weapons/Rifle\" Weapon.held false\nframes 1\nhit \"Soldier\"\n",
                    "FAIL line 5: hit \"Soldier\" -- hit: no weapon in the player's hands to hit \"Soldier\" with"},
        RefusalCase{"AimStraightUp", "aim \"Lamp\"\n",
                    "FAIL line 3: aim \"Lamp\" -- aim: \"Lamp\" lies beyond the look's pitch limits"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShooterActions, ARefusedActionChangesNothingAndTheScriptGoesOn) {
  const std::string out = RunOnRange("hit \"Floor\"\nhit \"Soldier\" 25\nexpect \"Soldier\":EnemyDamage.hitPoints == 75\n");
  EXPECT_THAT(out, HasSubstr("PASS line 5"));
  EXPECT_THAT(out, HasSubstr("1 passed, 1 failed"));
}

}  // namespace
