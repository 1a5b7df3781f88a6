/*
 * Runs timed sequences of the mission controller against a table of checkpoints. A case starts its
 * level, sets the sequence off, then reads one observable at rising times, so a step is pinned
 * down by one look just before it and one just after. Cases marked as paused freeze the game once
 * the sequence has begun, which tells steps counted in real seconds from steps counted in game
 * seconds.
 */
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/store/ProgressStore.h"
#include "state/Keys.h"
#include "tests/mission/LevelTest.h"

namespace {

// One timed sequence: how a level sets it off, what to watch, and what the watched thing must be at
// given seconds after the start (real seconds; with `paused` the game runs at time scale 0 meanwhile).
struct TimingCase {
  const char* name;
  int level;
  std::function<void(LevelTest&, GameManager&)> start;
  std::function<bool(const LevelTest&)> watch;
  // Times count from the start and must rise, because the test runs only the difference between
  // neighbours.
  std::vector<std::pair<double, bool>> checkpoints;
  bool paused = false;
};

std::ostream& operator<<(std::ostream& os, const TimingCase& c) { return os << c.name; }

class SequenceTimingTest : public LevelTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SequenceTimingTest, StepsComeAtTheirTimes) {
  const TimingCase& c = GetParam();
  // The target of 20 lies above the 9 and 10 kills that the table reaches, so no case meets it by
  // accident.
  StartLevel(c.level, [](GameManager& g) { g.enemiesToKill = 20; });
  c.start(*this, *gm);
  // This comes after the start action, so only the waiting happens at scale 0.
  if (c.paused) eng::Time::SetTimeScale(0);
  double elapsed = 0;
  for (const auto& [at, expected] : c.checkpoints) {
    // RunFor takes a duration, not a point in time: checkpoints 0.95, 1.05 and 4.45 give runs of
    // 0.95, 0.10 and 3.40 seconds.
    RunFor(at - elapsed, 0.01);
    elapsed = at;
    EXPECT_EQ(c.watch(*this), expected) << "at " << at << " s";
  }
}

auto ShownAt(const char* path) {
  // The pointer itself is captured, so the path must outlive the case; string literals do.
  return [path](const LevelTest& t) { return t.Shown(path); };
}

void Brief(LevelTest&, GameManager& g) { g.StartSequence(g.TalkingGeneral()); }
void PressBomb(LevelTest&, GameManager& g) { g.PlaceBombHere(); }

std::vector<TimingCase> Cases() {
  auto placed = [](const LevelTest& t) { return t.ActiveCopies("BombPlant(Clone)") > 0; };
  // The kill that brings the count to `kills`.
  auto killTo = [](int kills) {
    return [kills](LevelTest& t, GameManager& g) {
      // The counter is set one short so that the last kill goes through the fixture's Kill: for 9
      // it is put at 8.
      g.currentlyKilledEnemies = kills - 1;
      t.Kill();
    };
  };
  // Nothing is called here; the expired timer has to be noticed in the frames that follow.
  auto failBomb = [](LevelTest&, GameManager& g) { g.blastTimer = 0; };
  auto defuse = [](LevelTest& t, GameManager& g) {
    // The reference carries no asset, just the scene's own "Bomb", which the cases can then watch
    // by its path.
    g.bomb = eng::TemplateRef{nullptr, eng::ObjectRef(t.Object("Bomb"))};
    g.DiffuseBomb();
  };
  auto detonate = [](LevelTest&, GameManager& g) { g.DestroyBase(); };
  auto rated = [](LevelTest&, GameManager& g) {
    g.range = 3;
    eng::ProgressStore::Get().SetInt(state::keys::GameRated, 1);
    g.LevelCompleted();
  };
  auto blastSound = [](const LevelTest& t) { return t.On<eng::AudioSource>("Blast Cam A").Enabled(); };
  return {
      {"BriefingShowsTenRealSeconds", 2, Brief, ShownAt("Canvas/Briefing"), {{0.01, true}, {9.95, true}, {10.05, false}}},
      {"BriefingRunsOnWhilePaused", 2, Brief, ShownAt("Canvas/Briefing"), {{9.95, true}, {10.05, false}}, true},
      {"MidLevelCutSceneHandsOverToTheHelicopterAfterSixSeconds", 10, killTo(9), ShownAt("Helicopter"),
       {{5.95, false}, {6.05, true}}, true},
      {"EndingCutSceneAfterOneSecondForThreeAndAHalf", 10, killTo(10), ShownAt("Ending"),
       {{0.95, false}, {1.05, true}, {4.45, true}, {4.55, false}}, true},
      {"DefuseIndicatorForOneAndAHalfSeconds", 5, defuse, ShownAt("Planting"), {{0.01, true}, {1.45, true}, {1.55, false}}, true},
      {"DefusedBombDisappears", 5, defuse, ShownAt("Bomb"), {{1.45, true}, {1.55, false}}},
      {"BombIsPlantedAfterOneAndAHalfGameSeconds", 8, PressBomb, placed, {{1.45, false}, {1.55, true}}},
      {"PlantingWaitsWhilePaused", 8, PressBomb, placed, {{5, false}}, true},
      {"BlastCameraForTwoSeconds", 8, detonate, ShownAt("Blast Cam A"), {{0.01, true}, {1.95, true}, {2.05, false}}, true},
      {"BlastTargetGoesAfterOneSecond", 8, detonate, ShownAt("Ammo Dump A"), {{0.95, true}, {1.05, false}}, true},
      {"BlastSoundAfterOneSecond", 8, detonate, blastSound, {{0.95, false}, {1.05, true}}, true},
      {"FailureMessageWaitsOneGameSecond", 5, failBomb, ShownAt("Canvas/Empty PopUp"), {{0.95, true}, {1.05, false}}},
      {"FailureMessageStaysWhilePaused", 5, failBomb, ShownAt("Canvas/Empty PopUp"), {{5, true}}, true},
      {"RateUsAfterFiveRealSecondsThoughTheGameIsFrozen", 2, rated, ShownAt("Canvas/Rate Us"), {{4.95, false}, {5.05, true}}},
  };
}

INSTANTIATE_TEST_SUITE_P(Sequences, SequenceTimingTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class InstructionTest : public LevelTest {};

TEST_F(InstructionTest, SecondBombShowsTheDetonationInstructionForTwoPointTwoSeconds) {
  StartLevel(8, [](GameManager& g) { g.enemiesToKill = 2; });
  gm->PlaceBombHere();
  // Planting takes 1.5 game seconds, so after 2 the first bomb is down and the next press begins a
  // second one.
  RunFor(2);
  gm->PlaceBombHere();
  EXPECT_EQ(Label("Canvas/Empty PopUp/Message"), "Now go to the safe distance and detonate the bombs. \n(Indicated on Map)");
  // From here on only real time passes. The message is still up at 2.15 s and gone at 2.25 s,
  // which brackets the 2.2.
  eng::Time::SetTimeScale(0);
  RunFor(2.15);
  EXPECT_TRUE(Shown("Canvas/Empty PopUp"));
  RunFor(0.1);
  EXPECT_FALSE(Shown("Canvas/Empty PopUp"));
}

}  // namespace
