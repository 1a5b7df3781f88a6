/*
 * Checks analytics start-up with a usable data folder, with a blocked one, and with a second copy
 * of the plugin. Events are judged by the file they leave in the data folder or by the captured
 * log.
 */
#include <fstream>

#include "ads/AnalyticsCustomCallings.h"
#include "ads/AnalyticsInitializer.h"
#include "tests/ads/AdsFixture.h"

TEST_F(AdsTest, LevelStartCallAppendsTheLevelProgressionEvent) {
  Load();
  EXPECT_TRUE(AnalyticsInitializer::Instance()->IsReady());
  engine->FindComponent<AnalyticsCustomCallings>()->LevelStartCall();
  EXPECT_EQ(Lines("AnalyticsCustomCallings:: LevelStartCall called"), 1);
  // Read while the engine is still running, so the event must reach the file without waiting for
  // shutdown.
  std::ifstream events(dataFolder / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(events, line));
  EXPECT_EQ(line, R"({"event":"LevelProgression","params":{"Started":"Level1"}})");
  EXPECT_FALSE(std::getline(events, line));
}

TEST_F(AdsTest, AnalyticsThatCannotStartReportsItsStatusAndSendsNothingThroughTheStartUp) {
  std::filesystem::create_directories(dataFolder.parent_path());
  // A plain file takes the folder's path, so the folder cannot be created. This must happen before
  // Load, which starts analytics.
  std::ofstream(dataFolder) << "a file where the folder should be";
  Load();
  EXPECT_FALSE(AnalyticsInitializer::Instance()->IsReady());
  EXPECT_EQ(Lines("Could not resolve all analytics dependencies: MissingDataFolder"), 1);
  AnalyticsInitializer::Instance()->LogAnalyticsEvent("LevelProgression");
  EXPECT_EQ(eng::Log::Count("Analytics:"), 0) << "nothing was forwarded to the SDK";
  std::filesystem::remove(dataFolder);
}

TEST_F(AdsTest, ASecondAnalyticsStartUpRemovesItsObject) {
  Load();
  AnalyticsInitializer* first = AnalyticsInitializer::Instance();
  ASSERT_TRUE(engine->Scenes().LoadNow(kAgain));
  // The duplicate removes itself once its component has started, hence the frame before counting.
  Frames(1);
  EXPECT_EQ(AnalyticsInitializer::Instance(), first);
  EXPECT_EQ(engine->FindComponents<AnalyticsInitializer>().size(), 1u);
}
