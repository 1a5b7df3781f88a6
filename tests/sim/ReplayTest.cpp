/*
 * Checks that a recorded or scripted game can be run again with the same result. Recordings are
 * read as lines, changed or cut where a test needs it, joined again and run through the scenario
 * runner inside this process; the level scenarios run as separate simulator processes. The outcome
 * is judged by the runner's exit code, its messages and the digests of the game state it prints by
 * frame. Equal digests at the same frame stand for equal state, so the first that differs shows
 * where two runs part.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdPlatform.h"
#include "app/sim/KitShooterActions.h"
#include "app/sim/ScenarioRunner.h"
#include "app/sim/ScriptParser.h"

namespace {

using ::testing::HasSubstr;

// Recordings played in the window (tests/client/RecordingTest.cpp): the menu, a purchase and level 1
// won; level 6 lost.
const std::string kRecording =
    std::string(SNIPER_TEST_DIR) + "/scenarios/recordings/menu-gift-purchase-level01-won.scn";
const std::string kLostLevel = std::string(SNIPER_TEST_DIR) + "/scenarios/recordings/level06-lost.scn";

// Entry i holds line i + 1 of the file, without its line break. A file that cannot be opened gives
// an empty list.
std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

struct Replayed {
  int code;
  std::string out;
};

// Replays as sniper-sim does: the ad networks' events in frame order, as they were recorded.
Replayed Replay(const std::string& text, long digestEvery = 0) {
  // The delivery mode is a static setting, so it is put in place before the runner exists.
  AdPlatform::SetDelivery(eng::adnet::CallbackQueue::Mode::Pump);
  sim::RunOptions options;
  // A value of 1 gives a digest for every frame, which the test with the changed input needs to
  // find the exact frame.
  options.digestEvery = digestEvery;
  std::ostringstream out;
  sim::ScenarioRunner runner(options, out);
  runner.SetShooterActions(std::make_unique<sim::KitShooterActions>());
  const int code = runner.Run(sim::ScriptParser::Parse(text));
  return {code, out.str()};
}

// "DIGEST frame F: hex" lines by frame.
std::map<long, std::string> Digests(const std::string& out) {
  std::map<long, std::string> digests;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("DIGEST frame ", 0) == 0) {
      // The prefix is 13 characters long, so the frame number runs from there to the colon, and
      // the digest starts after the colon and a space: "DIGEST frame 120: ab" is stored as 120
      // with "ab".
      const size_t colon = line.find(':');
      digests[std::stol(line.substr(13, colon - 13))] = line.substr(colon + 2);
    }
  return digests;
}

// Frames the recording has run before line `index`.
long FramesBefore(const std::vector<std::string>& lines, size_t index) {
  long frames = 0;
  for (size_t i = 0; i < index; ++i)
    if (lines[i].rfind("frame-ms ", 0) == 0) {
      // One line may hold several frame lengths, and each is a frame: "frame-ms 16.7 16.7 33"
      // counts as three.
      std::istringstream numbers(lines[i].substr(9));
      for (double ms; numbers >> ms;) ++frames;
    }
  return frames;
}

TEST(Replay, ARecordingReplaysToItsDigests) {
  const Replayed run = Replay(Join(Lines(kRecording)));
  EXPECT_EQ(run.code, sim::ScenarioRunner::kAllPassed) << run.out;
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("FAIL")));
}

// The first look movement of level 6 moved by five layout units: the state first differs in the very
// frame that movement came in, and the recording's next digest check fails and names its frame.
TEST(Replay, OneChangedInputMakesTheDigestDifferFromItsFrameOn) {
  std::vector<std::string> lines = Lines(kLostLevel);
  size_t changed = 0;
  // Zero doubles as "not found", and the assertion below stops the test in that case.
  for (size_t i = 0; i < lines.size() && !changed; ++i)
    if (lines[i].rfind("input touch move ", 0) == 0) changed = i;
  ASSERT_GT(changed, 0u) << "the recording looks around";
  // Skips the 17 characters of "input touch move ", leaving the finger and its position.
  std::istringstream words(lines[changed].substr(17));
  int finger = 0;
  float x = 0, y = 0;
  words >> finger >> x >> y;
  lines[changed] = "input touch move " + std::to_string(finger) + " " + std::to_string(x + 5) + " " + std::to_string(y);
  // Input takes effect in the next frame to run: with 100 frames before the line, the change must
  // show in frame 101.
  const long frame = FramesBefore(lines, changed) + 1;

  // Every frame's digest, up to the frames right after the change (before the level's first shot:
  // a run cut while the fire button is held would leave the game's static fire flag set for the next).
  const auto upTo = [&](std::vector<std::string> text) {
    // Keeps everything up to and including the first frame-ms line after the change. With the
    // change at index 40 and that line at 43, 44 lines stay. If there is none, the size limit
    // below keeps the text as it is.
    size_t end = changed + 1;
    while (end < text.size() && text[end].rfind("frame-ms ", 0) != 0) ++end;
    text.resize(std::min(text.size(), end + 1));
    return Join(text);
  };
  // The untouched recording is cut at the same line, so both runs cover the same frames.
  const std::map<long, std::string> before = Digests(Replay(upTo(Lines(kLostLevel)), 1).out);
  const std::map<long, std::string> digests = Digests(Replay(upTo(lines), 1).out);
  ASSERT_FALSE(digests.empty());
  long firstDifferent = 0;
  // The map is in frame order, so the first mismatch is the earliest. Should none be found the
  // result stays 0, which can never equal the expected frame, as that is at least 1.
  for (const auto& [f, digest] : digests)
    if (before.contains(f) && before.at(f) != digest) {
      firstDifferent = f;
      break;
    }
  EXPECT_EQ(firstDifferent, frame);
  const Replayed after = Replay(Join(lines));
  EXPECT_EQ(after.code, sim::ScenarioRunner::kFailures);
  // Rounds up to a multiple of 60, the spacing of the recording's checks: frame 121 gives 180,
  // while 120 stays 120. The whole-number division has to come before the multiplication.
  const long firstCheck = (frame + 59) / 60 * 60;
  EXPECT_THAT(after.out, HasSubstr("at frame " + std::to_string(firstCheck) + "\n")) << after.out.substr(0, 2000);
}

TEST(Replay, ACutShortRecordingReplaysWhatItHoldsAndSaysWhereItStopped) {
  const std::vector<std::string> lines = Lines(kRecording);
  std::string text;
  for (size_t i = 0; i < lines.size() / 2; ++i) text += lines[i] + "\n";
  text += lines[lines.size() / 2].substr(0, 7);  // half a line, as a killed game leaves it
  const Replayed run = Replay(text);
  // A recording that stops early counts as a failure in the exit code even though no single check
  // failed.
  EXPECT_EQ(run.code, sim::ScenarioRunner::kFailures) << run.out;
  EXPECT_THAT(run.out, HasSubstr("PASS line"));
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("FAIL")));
  EXPECT_THAT(run.out, HasSubstr("TRUNCATED line " + std::to_string(lines.size() / 2) +
                                 ": the recording stops here without its \"recording end\"; replayed what it holds, "
                                 "up to frame " +
                                 std::to_string(FramesBefore(lines, lines.size() / 2))));
}

TEST(Replay, ARecordingOfOtherContentIsRefusedNamingBothVersions) {
  std::vector<std::string> lines = Lines(kRecording);
  // The version must be on the third line, or the cut below would take the wrong text. The 17
  // skipped characters are the keyword, a space and the opening quote; the 16 after them are the
  // version.
  ASSERT_EQ(lines[2].rfind("content-version \"", 0), 0u);
  const std::string recorded = lines[2].substr(17, 16);
  lines[2] = "content-version \"0123456789abcdef\"";
  const Replayed run = Replay(Join(lines));
  EXPECT_EQ(run.code, sim::ScenarioRunner::kScriptError);
  EXPECT_THAT(run.out, HasSubstr("this recording was made on content version 0123456789abcdef, but the content here"));
  EXPECT_THAT(run.out, HasSubstr(") is version " + recorded + ";"));
  // The refusal comes before any check has run, and has an exit code of its own, unlike a failed
  // check.
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("PASS")));
}

TEST(Replay, BadRecordingLinesAreRefusedWithTheirLine) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"input touch wiggle 0 1 2", "input takes touch PHASE FINGER X Y"},
      {"input button Fire sideways", "input takes touch PHASE FINGER X Y"},
      {"input call \"Ads Plugin\" AdTestOverlay.Nothing", "AdTestOverlay has no operation \"Nothing\""},
      {"input stick stay 1 2", "input takes touch"},
      {"input key Hyperspace", "input key takes a key, mouse button or pad button by its name"},
      {"frame-ms", "frame-ms takes one or more frame lengths in milliseconds"},
      {"frame-ms 16.7 -1", "frame-ms takes frame lengths from 0 to 10000 milliseconds"},
      {"seed -1", "seed takes a whole number 0 or above"},
      {"recording pause", "recording takes start or end"},
  };
  for (const auto& c : cases) {
    const sim::Script script = sim::ScriptParser::Parse(std::string("load 0\n") + c.line + "\n");
    ASSERT_EQ(script.errors.size(), 1u) << c.line;
    EXPECT_THAT(script.errors[0], HasSubstr("line 2: "));
    EXPECT_THAT(script.errors[0], HasSubstr(c.error)) << c.line;
  }
}

// Each level's own play scenario gives the same digests on two runs of sniper-sim.
std::string RunSim(const std::string& script) {
  // Each call starts a new process, so no static state is carried from one run to the next. Error
  // output is merged into the text that is returned.
  const std::string command = std::string("'") + SNIPER_SIM_PATH + "' '" + SNIPER_TEST_DIR + "/scenarios/levels/" +
                              script + "' --digest-every 120 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  // This text has no digest lines, so the test's check for an empty result fails and does not pass
  // unnoticed.
  if (!pipe) return "cannot start " + command;
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

class LevelDigest : public ::testing::TestWithParam<int> {};

TEST_P(LevelDigest, ThePlayScenarioGivesTheSameDigestsOnTwoRuns) {
  // The number is padded to two digits: 3 gives level03-play.scn.
  const std::string script = fmt::format("level{:02}-play.scn", GetParam());
  const std::map<long, std::string> first = Digests(RunSim(script));
  // Two runs without digests would compare equal, so the first must have some.
  EXPECT_FALSE(first.empty()) << script << " runs 120 frames or more";
  EXPECT_EQ(Digests(RunSim(script)), first);
}

// The end of the range is left out, so this covers levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, LevelDigest, ::testing::Range(1, 11));

}  // namespace
