#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"
#include "app/sim/TempDirectory.h"

namespace {

// One run of the game on the real scenes and a store file that outlives the run, as the next launch
// of the app finds it.
std::string Play(const std::string& storePath, const std::string& script) {
  sim::RunOptions options;
  options.storePath = storePath;
  std::ostringstream out;
  sim::ScenarioRunner runner(options, out);
  runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
  EXPECT_EQ(runner.Run(sim::ScriptParser::Parse(script)), sim::ScenarioRunner::kAllPassed) << out.str();
  return out.str();
}

// Level 1 won through the kit: the sniper rifle in hand and one round into each training target.
const char* const kWinLevel1 = R"(load 1
frames 1
until "Level Canvas/Tutorial Panel".active within 4
press "Select Next Weapon"
frames 1
release "Select Next Weapon"
frames 1
aim "Training Targets/Target 1"
press Fire
frames 1
release Fire
run 1
aim "Training Targets/Target 2"
press Fire
frames 1
release Fire
run 1
aim "Training Targets/Target 3"
press Fire
frames 1
release Fire
until "Level Canvas/Level Complete Panel".active within 6
)";

struct QuitCase {
  const char* name;
  const char* leave;  // what the player does half a second into the count-up
};

class LevelRewardAcrossRunsTest : public ::testing::TestWithParam<QuitCase> {};

// The 1000 coins are the player's from the moment the complete panel shows: however the run ends
// during the count-up, the next launch finds them.
TEST_P(LevelRewardAcrossRunsTest, TheNextLaunchFindsTheReward) {
  sim::TempDirectory dir("sniper-coins-");
  const std::string store = dir.Path() + "/progress.db";
  Play(store, std::string("store set EarnedCoins 250\n") + kWinLevel1 + "run 0.5\n" +
                  "expect \"Level Canvas/Level Complete Panel/Card/Reward Text\":Text.text != \"1250\"\n" +
                  GetParam().leave);
  Play(store, R"(expect store.EarnedCoins == 1250
load MainMenu
until "Menu Canvas/Menu/Main Menu Panel/Coin Counter/Amount":Text.text == "1250" within 3
)");
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelRewardAcrossRunsTest,
                         ::testing::Values(QuitCase{"Quit", "app quit\n"},
                                           QuitCase{"SentToTheBackground", "app pause\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
