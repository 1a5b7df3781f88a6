#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kLevelCount = 10;

struct SimRun {
  int exitCode = -1;
  std::string out;
};

// One run of sniper-sim on the game's own content, everything it prints.
SimRun RunSim(const std::string& script, const std::string& options) {
  const std::string command = std::string("'") + SNIPER_SIM_PATH + "' '" + script + "' " + options + " 2>&1";
  SimRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    run.out = "cannot start " + command;
    return run;
  }
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string PlayScript(int level) {
  const std::string number = (level < 10 ? "0" : "") + std::to_string(level);
  return std::string(SNIPER_TEST_DIR) + "/scenarios/levels/level" + number + "-play.scn";
}

class LevelDeterminismTest : public ::testing::TestWithParam<int> {};

// A level played through the shooter kit (enemy aim, gun spread and patrols draw random numbers) gives
// the same log, frame stamps and results, byte for byte, every time it runs with the same seed.
TEST_P(LevelDeterminismTest, ThePlayScenarioRepeatsItselfForTheSameSeed) {
  const std::string script = PlayScript(GetParam());
  if (!std::filesystem::exists(script)) GTEST_SKIP() << "no play scenario " << script;
  const SimRun first = RunSim(script, "--seed 7");
  const SimRun second = RunSim(script, "--seed 7");
  ASSERT_NE(first.out.find(" passed, "), std::string::npos) << first.out;
  EXPECT_EQ(first.exitCode, second.exitCode);
  EXPECT_EQ(first.out, second.out);
}

class LevelOtherSeedTest : public ::testing::TestWithParam<const char*> {};

// The scenarios run on seed 1. A level won or lost only by luck of the enemies' aim or the guns' spread
// would show under other seeds: the script must still end as it says.
TEST_P(LevelOtherSeedTest, OtherSeedsStillEndTheLevelAsTheScriptSays) {
  const std::string script = std::string(SNIPER_TEST_DIR) + "/scenarios/levels/" + GetParam();
  for (const char* seed : {"--seed 2", "--seed 1000"}) {
    const SimRun run = RunSim(script, seed);
    EXPECT_EQ(run.exitCode, 0) << seed << "\n" << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelOtherSeedTest,
                         ::testing::Values("level01-play.scn", "level02-play.scn", "level03-play.scn",
                                           "level03-lose.scn", "level04-play.scn", "level05-play.scn",
                                           "level05-lose.scn", "level06-play.scn", "level06-lose.scn",
                                           "level07-play.scn", "level08-play.scn", "level09-play.scn",
                                           "level10-play.scn", "level10-lose.scn",
                                           "levels-lost-under-fire.scn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

class LevelScreenSizeTest : public ::testing::TestWithParam<int> {};

// Each level plays through, its buttons pressed as a finger could reach them, on a 4:3, a 21:9 and a
// portrait screen as on the 16:9 one the scenario was written for.
TEST_P(LevelScreenSizeTest, ThePlayScenarioPassesOnEveryScreenShape) {
  const std::string script = PlayScript(GetParam());
  if (!std::filesystem::exists(script)) GTEST_SKIP() << "no play scenario " << script;
  for (const char* screen : {"800 600", "2560 1080", "720 1280"}) {
    const std::filesystem::path sized = std::filesystem::temp_directory_path() /
                                        ("sniper-screen-" + std::to_string(GetParam()) + "-" + screen + ".scn");
    {
      std::ofstream out(sized);
      std::ifstream in(script);
      out << "screen " << screen << "\n" << in.rdbuf();
    }
    const SimRun run = RunSim(sized.string(), "");
    EXPECT_EQ(run.exitCode, 0) << "screen " << screen << "\n" << run.out;
    std::filesystem::remove(sized);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenSizeTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(Levels, LevelDeterminismTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
