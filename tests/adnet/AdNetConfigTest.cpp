/*
 * Checks how JSON text becomes an AdNetConfig: what a valid file yields, which values absent
 * fields take, and how a broken file is reported. Text cases go through Parse, and Load is used
 * where a real path matters. On failure the result is empty and the error opens with the file
 * name.
 */
#include <gtest/gtest.h>

#include "platform/adnet/AdNetConfig.h"

namespace {

using eng::adnet::AdNetConfig;

// The smallest valid file, with `main` and `second` spliced into the two network objects.
std::string File(const std::string& main = "", const std::string& second = "") {
  // Both objects are left open at the splice, so an argument starts with a comma and adds fields
  // at the end. Repeating a field the base already has, such as units or placements, is expected
  // to replace the earlier one, and several broken cases rely on that.
  return R"({"mainNetwork": {"testIds": {"interstitial": "t-i", "banner": "t-b", "rewarded": "t-r",
                                         "appOpen": "t-a"},
                             "units": {"t-i": {}, "t-b": {}, "t-r": {}, "t-a": {}})" +
         main + R"(},
             "secondNetwork": {"gameIds": {"android": "g-a", "ios": "g-i"}, "placements": {})" +
         second + "}}";
}

TEST(AdNetConfig, TheShippedFileLoads) {
  std::string error;
  const auto config = AdNetConfig::Load(AdNetConfig::DefaultPath(), error);
  ASSERT_TRUE(config) << error;
  // Each test id must have an entry in units; the same rule makes Parse refuse the text further
  // down that drops "t-i".
  for (const std::string* id : {&config->main.testIds.interstitial, &config->main.testIds.banner,
                                &config->main.testIds.rewarded, &config->main.testIds.appOpen})
    EXPECT_TRUE(config->main.units.contains(*id)) << *id;
  EXPECT_FALSE(config->second.androidGameId.empty());
  EXPECT_FALSE(config->second.iosGameId.empty());
  EXPECT_TRUE(config->second.placements.contains("Interstitial_Android"));
  EXPECT_TRUE(config->second.placements.contains("Rewarded_Android"));
}

TEST(AdNetConfig, ReadsEveryFieldAndDefaultsTheRest) {
  std::string error;
  const auto config =
      AdNetConfig::Parse(File(R"(, "initLatency": 0.25)",
                              R"(, "testMode": false, "placements": {"P": {"fill": false, "error": "Nothing",
              "loadLatency": 3, "adLength": 12.5, "completion": "skipped",
              "showError": "Player broke"}})"),
                         "ads.json", error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->main.initLatency, 0.25);
  // Only the first network was given a latency, so the second shows the default.
  EXPECT_EQ(config->second.initLatency, 0.5);
  EXPECT_FALSE(config->second.testMode);
  EXPECT_EQ(config->second.androidGameId, "g-a");

  const AdNetConfig::Ad& p = config->second.placements.at("P");
  EXPECT_FALSE(p.fill);
  EXPECT_EQ(p.error, "Nothing");
  EXPECT_EQ(p.loadLatency, 3.0);
  EXPECT_EQ(p.adLength, 12.5);
  EXPECT_EQ(p.completion, AdNetConfig::Completion::Skipped);
  EXPECT_EQ(p.showError, "Player broke");

  // In the base text "t-i" is an empty object, so the values checked here are defaults.
  const AdNetConfig::Ad& plain = config->main.units.at("t-i");
  EXPECT_TRUE(plain.fill);
  EXPECT_EQ(plain.loadLatency, 1.0);
  EXPECT_EQ(plain.adLength, 5.0);
  EXPECT_EQ(plain.completion, AdNetConfig::Completion::Completed);
  EXPECT_EQ(plain.showError, "");
}

TEST(AdNetConfig, BrokenFilesNameTheFileAndTheField) {
  // Columns count from 1. The first text is 17 characters long, so its missing end is reported at
  // column 18, and 1e999 starts at column 33. With a limit of 64 levels, the 65th bracket is the
  // one refused. The last case nests 60 arrays inside two objects, 62 levels in all, so it passes
  // the depth check and must fail on the field's type.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{\"mainNetwork\": {", "ads.json: not valid JSON at line 1, column 18: "},
      {"[]", "ads.json: expected an object, found array"},
      {R"({"secondNetwork": {}})", "ads.json: mainNetwork: missing"},
      {File(", \"initLatency\": -1"),
       "ads.json: mainNetwork.initLatency: expected a number of seconds, 0 or more, found -1"},
      {File(", \"units\": {\"t-i\": {\"loadLatency\": \"fast\"}}"),
       "ads.json: mainNetwork.units[\"t-i\"].loadLatency: expected a number of seconds"},
      {File(", \"units\": {\"t-i\": {\"fill\": 1}}"),
       "ads.json: mainNetwork.units[\"t-i\"].fill: expected true or false, found 1"},
      {File(", \"units\": {\"t-i\": {\"lodLatency\": 1}}"),
       "ads.json: mainNetwork.units[\"t-i\"].lodLatency: unknown field (known: fill, error,"},
      {File("", ", \"placements\": {\"P\": {\"completion\": \"maybe\"}}"),
       "ads.json: secondNetwork.placements[\"P\"].completion: expected \"completed\", \"skipped\" "
       "or \"unknown\", found \"maybe\""},
      {File(", \"units\": {\"t-b\": {}, \"t-r\": {}, \"t-a\": {}}"),
       "ads.json: mainNetwork.testIds.interstitial: \"t-i\" is not one of mainNetwork.units"},
      {File("", ", \"gameIds\": {\"android\": \"\", \"ios\": \"g-i\"}"),
       "ads.json: secondNetwork.gameIds.android: expected a non-empty string, found \"\""},
      {File(", \"extra\": true"), "ads.json: mainNetwork.extra: unknown field"},
      {R"({"mainNetwork": {"units": {}}, "secondNetwork": {}})", "ads.json: mainNetwork.testIds: missing"},
      {R"({"mainNetwork": {"initLatency": 1e999}})",
       "ads.json: not valid JSON at line 1, column 33: number overflow parsing '1e999'"},
      {std::string(100000, '[') + std::string(100000, ']'),
       "ads.json: not valid JSON at line 1, column 65: nested deeper than 64 levels"},
      {File(", \"initLatency\": " + std::string(60, '[') + std::string(60, ']')),
       "ads.json: mainNetwork.initLatency: expected a number of seconds, 0 or more, found an array"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AdNetConfig::Parse(c.text, "ads.json", error)) << c.text;
    // Only the start is compared, since some expected texts stop before the parser's own wording
    // or the list of known fields.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text.substr(0, 80);
    // The message must stay short however long the input: the bracket case alone has 200000
    // characters.
    EXPECT_LT(error.size(), 300u);
  }
}

TEST(AdNetConfig, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(AdNetConfig::Load("/nonexistent/ads.json", error));
  EXPECT_EQ(error, "/nonexistent/ads.json: cannot open the file");
}

}  // namespace
