/*
 * Covers what follows a won level: the unlocking of the next level in the saved progress, and the
 * prompt to rate the game. The store is filled before StartLevel, since the mission takes saved
 * values over as it starts, and is read back after completion or after an answer. The prompt
 * appears some seconds after the win, with game time stopped. In these tests a saved GameRated of
 * 1 means that the player may still be asked, and 0 that the prompt is over for good.
 */
#include <optional>
#include <ostream>

#include "platform/engine/Application.h"
#include "platform/store/ProgressStore.h"
#include "state/Keys.h"
#include "tests/mission/LevelTest.h"

namespace {

// Opening the next level at completion: the completed level, what the store held, what it holds after.
struct UnlockCase {
  const char* name;
  int level;
  // An empty value means that the key is absent, before the level or after it, which is not the
  // same as a stored 0.
  std::optional<int> before;
  std::optional<int> after;
};

std::ostream& operator<<(std::ostream& os, const UnlockCase& c) { return os << c.name; }

class LevelsUnlockedTest : public LevelTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelsUnlockedTest, CompletionOpensTheNextLevelOnlyFromTheFrontier) {
  const UnlockCase& c = GetParam();
  if (c.before) store.SetInt(state::keys::LevelsUnlocked, *c.before);
  StartLevel(c.level, [](GameManager& g) { g.enemiesToKill = 1; });
  gm->LevelCompleted();
  // Presence is checked on its own, because reading a missing key would only give a default value.
  EXPECT_EQ(store.HasKey(state::keys::LevelsUnlocked), c.after.has_value());
  if (c.after) {
    EXPECT_EQ(store.GetInt(state::keys::LevelsUnlocked), *c.after);
  }
}

// Completing a level stores its number plus one unless the store already holds more than the
// level. Level 3 turns 3 into 4 but leaves 6 alone, and level 4 turns 2 into 5. Level 10 has no
// successor and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Store, LevelsUnlockedTest,
    ::testing::Values(UnlockCase{"FreshStoreLevel1OpensLevel2", 1, std::nullopt, 2},
                      UnlockCase{"FrontierLevelOpensTheNext", 3, 3, 4},
                      UnlockCase{"OlderLevelChangesNothing", 3, 6, 6},
                      UnlockCase{"BeyondTheFrontierStillOpensTheNext", 4, 2, 5},
                      UnlockCase{"Level9OpensTheLast", 9, 9, 10},
                      UnlockCase{"Level10NeverRaisesIt", 10, 10, 10},
                      UnlockCase{"Level10OnAFreshStoreWritesNothing", 10, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The rate-us prompt after a completed level: the saved next-level counter and "GameRated".
struct RatePromptCase {
  const char* name;
  int nextLevelActive;
  int gameRated;
  bool prompted;
};

std::ostream& operator<<(std::ostream& os, const RatePromptCase& c) { return os << c.name; }

class RatePromptTest : public LevelTest, public ::testing::WithParamInterface<RatePromptCase> {};

TEST_P(RatePromptTest, PromptFollowsCompletionOnlyAtItsCounts) {
  const RatePromptCase& c = GetParam();
  store.SetInt(state::keys::NextLevelActive, c.nextLevelActive);
  store.SetInt(state::keys::GameRated, c.gameRated);
  StartLevel(2, [](GameManager& g) { g.enemiesToKill = 1; });
  // The saved counter must have been copied at the start; the prompt is decided by it.
  EXPECT_EQ(gm->range, c.nextLevelActive);
  Kill(1);
  RunFor(5.1);
  EXPECT_EQ(Shown("Canvas/Rate Us"), c.prompted);
  if (c.prompted) {
    EXPECT_EQ(eng::Time::TimeScale(), 0);
    EXPECT_FALSE(Shown("Canvas/Controls"));
  }
}

// 18 shows that not every multiple of three prompts, and the last row that a cleared flag silences
// even a matching count.
INSTANTIATE_TEST_SUITE_P(Store, RatePromptTest,
                         ::testing::Values(RatePromptCase{"ThirdCount", 3, 1, true},
                                           RatePromptCase{"FifteenthCount", 15, 1, true},
                                           RatePromptCase{"FourthCount", 4, 1, false},
                                           RatePromptCase{"EighteenthCount", 18, 1, false},
                                           RatePromptCase{"NoCount", 0, 1, false},
                                           RatePromptCase{"AlreadyRated", 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class RateGameTest : public LevelTest {
 protected:
  // A counter of 3 and a flag of 1 are a pair that prompts. ASSERT_TRUE needs a function returning
  // void and leaves only this helper, not the test that called it.
  void PromptUp() {
    store.SetInt(state::keys::NextLevelActive, 3);
    store.SetInt(state::keys::GameRated, 1);
    StartLevel(2, [](GameManager& g) { g.enemiesToKill = 1; });
    Kill(1);
    RunFor(5.1);
    ASSERT_TRUE(Shown("Canvas/Rate Us"));
  }
};

// The prompt comes over the frozen level-complete panel; answering it keeps that screen frozen, so a
// won level never runs on (its mission timer counting) behind the panel.
TEST_F(RateGameTest, RateNowOpensTheStoreClearsTheFlagAndLeavesThePanelOverTheFrozenEndScreen) {
  PromptUp();
  gm->RateGame(1);
  EXPECT_EQ(LogLines("Rate Us"), 1);
  EXPECT_EQ(eng::Application::LastOpenedURL(), gm->storePageUrl);
  // The default of 1 makes a missing key fail as well: the 0 must really have been stored.
  EXPECT_EQ(store.GetInt(state::keys::GameRated, 1), 0);
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  EXPECT_TRUE(Shown("Canvas/Rate Us"));
}

TEST_F(RateGameTest, LaterHidesThePanelAndGivesTheFrozenEndScreenBack) {
  PromptUp();
  gm->RateGame(2);
  EXPECT_FALSE(Shown("Canvas/Rate Us"));
  EXPECT_FALSE(Shown("Canvas/Controls"));
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  // Putting the answer off leaves the flag at 1, so the player can be asked again.
  EXPECT_EQ(store.GetInt(state::keys::GameRated), 1);
}

TEST_F(RateGameTest, OtherAnswersDoNothing) {
  PromptUp();
  // Only 1 and 2 are answers; the values on either side of them must change nothing.
  for (int answer : {0, 3, -1}) gm->RateGame(answer);
  EXPECT_TRUE(Shown("Canvas/Rate Us"));
  EXPECT_EQ(eng::Time::TimeScale(), 0);
  EXPECT_EQ(LogLines("Rate Us"), 0);
}

}  // namespace
