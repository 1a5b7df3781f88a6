#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"
#include "state/SettingKeys.h"

namespace {

namespace s = state::settings;

class SettingKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ProgressStore::SetCurrent(&store_);
    eng::Log::ClearCapture();
  }
  void TearDown() override { eng::ProgressStore::SetCurrent(nullptr); }

  eng::ProgressStore store_;
};

// An old save has none of the settings: each reads its default and nothing is written.
TEST_F(SettingKeysTest, AnOldSaveReadsEveryDefault) {
  for (const state::Setting* setting : s::kAll) {
    EXPECT_EQ(state::ReadSetting(*setting), setting->def) << setting->key;
    EXPECT_TRUE(setting->Allows(setting->def)) << setting->key;
    EXPECT_FALSE(store_.HasKey(setting->key)) << setting->key;
    EXPECT_EQ(state::FindSetting(setting->key), setting);
  }
  EXPECT_EQ(s::MuteOnFocusLoss.def, 1);
  EXPECT_EQ(eng::Log::Captured().size(), 0u);
}

struct Damaged {
  const state::Setting* setting;
  int stored;
};

// A value the setting cannot hold is put back to the default with one error line naming the key;
// the next read is quiet.
TEST_F(SettingKeysTest, AnOutOfRangeValueFallsBackToTheDefaultWithOneErrorLine) {
  const Damaged cases[] = {{&s::MusicVolume, 250},  {&s::MusicVolume, -1},   {&s::LookSensitivity, 5},
                           {&s::FrameRateCap, 45},  {&s::TextSize, 110},     {&s::ReticleColour, 5},
                           {&s::InvertLook, 2},     {&s::WorldScale, 10}};
  for (const Damaged& c : cases) {
    eng::Log::ClearCapture();
    store_.SetInt(c.setting->key, c.stored);
    EXPECT_EQ(state::ReadSetting(*c.setting), c.setting->def) << c.setting->key << " " << c.stored;
    EXPECT_EQ(state::ReadSetting(*c.setting), c.setting->def);
    EXPECT_EQ(store_.GetInt(c.setting->key), c.setting->def);
    ASSERT_EQ(eng::Log::Captured().size(), 1u) << c.setting->key;
    EXPECT_EQ(eng::Log::Captured()[0].level, eng::LogLevel::Error);
    EXPECT_NE(eng::Log::Captured()[0].text.find(std::string("\"") + c.setting->key + "\""), std::string::npos);
  }
}

TEST_F(SettingKeysTest, ATextWhereANumberBelongsFallsBackToo) {
  store_.SetString(s::EffectsVolume.key, "loud");
  EXPECT_EQ(state::ReadSetting(s::EffectsVolume), 100);
  ASSERT_EQ(eng::Log::Captured().size(), 1u);
  EXPECT_NE(eng::Log::Captured()[0].text.find("\"EffectsVolume\" holds \"loud\""), std::string::npos);
}

// A write happens only when the value is allowed and new, so a settings row held on its end value, or
// a slider let go where it was, writes nothing.
TEST_F(SettingKeysTest, WritesOnlyAllowedNewValues) {
  EXPECT_FALSE(state::WriteSetting(s::MusicVolume, 100));  // the default, never stored
  EXPECT_FALSE(store_.HasKey("MusicVolume"));
  EXPECT_TRUE(state::WriteSetting(s::MusicVolume, 40));
  EXPECT_FALSE(state::WriteSetting(s::MusicVolume, 40));
  EXPECT_FALSE(state::WriteSetting(s::MusicVolume, 140));
  EXPECT_FALSE(state::WriteSetting(s::FrameRateCap, 90));
  EXPECT_EQ(store_.GetInt("MusicVolume"), 40);
  EXPECT_TRUE(state::WriteSetting(s::MusicVolume, 100));
  EXPECT_EQ(store_.GetInt("MusicVolume"), 100);
}

struct StepCase {
  const state::Setting* setting;
  int from;
  int direction;
  int to;
};

TEST_F(SettingKeysTest, StepsMoveThroughTheRangeOrTheChoicesAndStopAtTheEnds) {
  const StepCase cases[] = {
      {&s::MusicVolume, 100, 1, 100}, {&s::MusicVolume, 100, -1, 90}, {&s::MusicVolume, 5, -1, 0},
      {&s::FrameRateCap, 30, 1, 60},  {&s::FrameRateCap, 120, 1, 0},  {&s::FrameRateCap, 0, 1, 0},
      {&s::FrameRateCap, 30, -1, 30}, {&s::TextSize, 125, 1, 150},    {&s::LookSensitivity, 195, 1, 200},
      {&s::InvertLook, 0, 1, 1},      {&s::WorldScale, 0, 1, 25},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(state::StepSetting(*c.setting, c.from, c.direction), c.to) << c.setting->key << " " << c.from;
}

}  // namespace
