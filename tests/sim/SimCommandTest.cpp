/*
 * Runs the built simulator as a separate process and checks its exit code and printed text. The
 * tests go through one helper, which builds a shell command, reads its output to the end and
 * returns both results. Exit code 1 means an expectation failed, while 2 means the script could
 * not be read or understood.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

using ::testing::HasSubstr;

struct Command {
  int exitCode;
  std::string out;
};

// Runs sniper-sim on a script of tests/sim/scripts with the fixture content; paths are our own build's.
Command RunSim(const std::string& script, const std::string& extra = "") {
  // The paths are quoted so that spaces survive the shell; extra is not, so "--seed 7 --trace"
  // splits into three arguments. popen reads only stdout, hence 2>&1 to catch error messages too.
  const std::string command = std::string("'") + SNIPER_SIM_PATH + "' '" + SNIPER_TEST_DIR + "/sim/scripts/" + script +
                              "' --content '" + SNIPER_TEST_DIR + "/fixtures/content' " + extra + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot start " + command};
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit code; -1 cannot be mistaken for a real one, which lies
  // in 0..255.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(SimCommand, AFailedExpectationExitsNonZeroAndNamesItsLine) {
  const Command c = RunSim("fails.scn");
  EXPECT_EQ(c.exitCode, 1) << c.out;
  EXPECT_THAT(c.out, HasSubstr("PASS line 3: expect \"Lamp\".active\n"));
  EXPECT_THAT(c.out, HasSubstr("FAIL line 5: expect time.game > 1 -- time.game is 0.5\n"));
  EXPECT_THAT(c.out, HasSubstr("PASS line 6"));
  EXPECT_THAT(c.out, ::testing::EndsWith("2 passed, 1 failed\n"));
}

TEST(SimCommand, AScriptErrorExitsNonZeroNamingTheLineAndTheFault) {
  const Command c = RunSim("broken.scn");
  EXPECT_EQ(c.exitCode, 2) << c.out;
  EXPECT_THAT(c.out, HasSubstr("error: line 2: frames takes a whole number of frames, not \"two\""));
}

TEST(SimCommand, AMissingScriptIsAnError) {
  const Command c = RunSim("no-such-script.scn");
  EXPECT_EQ(c.exitCode, 2) << c.out;
  EXPECT_THAT(c.out, HasSubstr("no-such-script.scn: cannot read the script file"));
}

TEST(SimCommand, RepeatsItselfForTheSameSeed) {
  const Command a = RunSim("fails.scn", "--seed 7 --trace"), b = RunSim("fails.scn", "--seed 7 --trace");
  EXPECT_EQ(a.out, b.out);
  EXPECT_THAT(a.out, HasSubstr("> line 4: run 0.5"));
}

TEST(SimCommand, RefusesAnUnknownOption) {
  const Command c = RunSim("fails.scn", "--speed 3");
  EXPECT_NE(c.exitCode, 0);
  EXPECT_THAT(c.out, HasSubstr("--speed"));
}

}  // namespace
