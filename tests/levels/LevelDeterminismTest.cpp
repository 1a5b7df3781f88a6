#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"

namespace {

struct Outcome {
  int code;
  std::string out;
};

// One play of a level script through sniper-sim's runner on the real shooter kit.
Outcome Play(const std::string& script, std::uint64_t seed) {
  sim::RunOptions options;
  options.seed = seed;
  std::ostringstream out;
  sim::ScenarioRunner runner(options, out);
  runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
  const int code = runner.Run(sim::ScriptParser::ParseFile(std::string(SNIPER_TEST_DIR) + "/scenarios/levels/" + script));
  return {code, out.str()};
}

class LevelPlay : public ::testing::TestWithParam<const char*> {};

// Patrol draws and the enemies' shots come from the seeded random numbers: the same seed must give the
// same game, line for line, and another seed a game that is still won or lost the way the script says.
TEST_P(LevelPlay, TheSameSeedPlaysTheSameGameAndAnotherSeedTheSameOutcome) {
  const Outcome first = Play(GetParam(), 1);
  ASSERT_EQ(first.code, sim::ScenarioRunner::kAllPassed) << first.out;
  const Outcome again = Play(GetParam(), 1);
  EXPECT_EQ(again.out, first.out);
  const Outcome other = Play(GetParam(), 2);
  EXPECT_EQ(other.code, sim::ScenarioRunner::kAllPassed) << other.out;
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelPlay, ::testing::Values("level08-play.scn", "level09-play.scn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
