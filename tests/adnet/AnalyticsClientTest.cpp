/*
 * Runs the analytics client against a real folder and reads back the file it writes, one JSON
 * object per line. Each test gets its own folder, and refusals are checked twice over: by LogEvent
 * returning false and by the entry it leaves in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/adnet/AnalyticsClient.h"
#include "platform/engine/Log.h"

namespace {

using eng::adnet::AnalyticsClient;
namespace fs = std::filesystem;

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps folders apart. Clearing the folder first as well as in TearDown covers
    // a run that was cut short.
    root_ = fs::path(::testing::TempDir()) /
            ("analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    // Entries are still captured with the console off, and the tests below count them.
    eng::Log::SetConsole(false);
  }
  void TearDown() override {
    fs::remove_all(root_);
    eng::Log::SetConsole(true);
  }

  std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path root_;
};

TEST_F(AnalyticsClientTest, CheckMakesTheDataFolderAndReportsAvailable) {
  AnalyticsClient analytics(root_ / "data" / "sniper");
  EXPECT_EQ(analytics.CheckDependencies(), AnalyticsClient::Status::Available);
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "sniper"));
  EXPECT_STREQ(AnalyticsClient::Name(AnalyticsClient::Status::Available), "Available");
}

TEST_F(AnalyticsClientTest, EventsAreAppendedAsJsonLinesAndNothingIsLost) {
  {
    AnalyticsClient analytics(root_);
    ASSERT_EQ(analytics.CheckDependencies(), AnalyticsClient::Status::Available);
    EXPECT_TRUE(analytics.LogEvent("LevelProgression", {{"Started", "Level1"}}));
  }
  // The second client opens the same folder after the first is destroyed and skips
  // CheckDependencies. Finding three lines later shows that it appended to the file instead of
  // starting it again.
  AnalyticsClient restarted(root_);
  EXPECT_TRUE(restarted.LogEvent("app_open"));
  // The byte ff cannot occur in UTF-8, so it must be stored as U+FFFD, the bytes ef bf bd, instead
  // of losing the event.
  EXPECT_TRUE(restarted.LogEvent("Note", {{"text", "bad \xff utf-8"}}));

  const auto lines = Lines(restarted.EventsFile());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"event":"LevelProgression","params":{"Started":"Level1"}})");
  EXPECT_EQ(nlohmann::json::parse(lines[1]),
            nlohmann::json({{"event", "app_open"}, {"params", nlohmann::json::object()}}));
  EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["text"], "bad \xef\xbf\xbd utf-8");
}

TEST_F(AnalyticsClientTest, RefusesNamesAnalyticsServicesReject) {
  AnalyticsClient analytics(root_);
  ASSERT_EQ(analytics.CheckDependencies(), AnalyticsClient::Status::Available);
  const struct {
    std::string name;
    std::map<std::string, std::string> params;
  } cases[] = {
      {"", {}},
      {"1st_level", {}},
      {"Level Progression", {}},
      {"Level-Progression", {}},
      {std::string(41, 'a'), {}},
      {"LevelProgression", {{"started-at", "Level1"}}},
  };
  for (const auto& c : cases) {
    // Counting from this mark leaves out the refusals logged by earlier cases.
    const size_t mark = eng::Log::Captured().size();
    EXPECT_FALSE(analytics.LogEvent(c.name, c.params)) << c.name;
    EXPECT_EQ(eng::Log::Count("refused", mark), 1) << c.name;
  }
  // Forty characters is the longest name accepted; the table above has 41 refused.
  EXPECT_TRUE(analytics.LogEvent(std::string(40, 'a')));
  // The one line is the 40-letter name, so no refused event reached the file.
  EXPECT_EQ(Lines(analytics.EventsFile()).size(), 1u);
}

TEST_F(AnalyticsClientTest, ReportsAFolderItCannotUse) {
  fs::create_directories(root_);
  std::ofstream(root_ / "file") << "not a folder";
  // A plain file stands where the folder should be, so the folder cannot be made.
  EXPECT_EQ(AnalyticsClient(root_ / "file").CheckDependencies(), AnalyticsClient::Status::MissingDataFolder);

  fs::create_directories(root_ / "data" / "analytics.jsonl");  // a folder where the file goes
  AnalyticsClient blocked(root_ / "data");
  EXPECT_EQ(blocked.CheckDependencies(), AnalyticsClient::Status::NotWritable);
  const size_t mark = eng::Log::Captured().size();
  EXPECT_FALSE(blocked.LogEvent("LevelProgression", {{"Started", "Level1"}}));
  EXPECT_EQ(eng::Log::Count("cannot append event \"LevelProgression\"", mark), 1);
}

}  // namespace
