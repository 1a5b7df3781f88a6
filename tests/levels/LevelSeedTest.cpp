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

// The scenarios run on seed 1. Patrol draws and the enemies' shots come from the seeded random numbers,
// so a level that is only won by luck would show under another seed: the script must still pass.
TEST_P(LevelPlay, AnotherSeedStillPlaysTheLevelToTheSameEnd) {
  const Outcome other = Play(GetParam(), 2);
  EXPECT_EQ(other.code, sim::ScenarioRunner::kAllPassed) << other.out;
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelPlay,
                         ::testing::Values("level07-play.scn", "level08-play.scn", "level09-play.scn",
                                           "level10-play.scn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
