#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/audio/sdl/ClipBank.h"
#include "platform/audio/sdl/ClipSynth.h"

namespace {

namespace fs = std::filesystem;

class ClipBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sniper-clipbank-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Changes one byte of a file at `offset`.
  static void Poke(const std::string& path, std::streamoff offset, char value) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.put(value);
  }

  fs::path dir;
  static constexpr int kRate = 8000;
};

// Made on the worker, the sounds are ClipSynth's own, and a later bank reads them back from the cache.
TEST_F(ClipBankTest, MakesTheSynthesisersSoundsAndKeepsThem) {
  const std::vector<int16_t> expected = eng::ClipSynth::Make("shot", 0.35, kRate);
  std::string path;
  {
    eng::ClipBank bank(kRate, dir.string());
    EXPECT_EQ(bank.Wait("shot", 0.35), expected);
    ASSERT_NE(bank.Find("shot"), nullptr);
    EXPECT_EQ(bank.Find("never asked"), nullptr);
    path = bank.CachePath("shot");
  }
  ASSERT_TRUE(fs::exists(path));
  // A sample changed in the file shows that the next bank reads it rather than making the sound again.
  Poke(path, static_cast<std::streamoff>(fs::file_size(path) - 1), 0x11);
  eng::ClipBank again(kRate, dir.string());
  const std::vector<int16_t>& read = again.Wait("shot", 0.35);
  ASSERT_EQ(read.size(), expected.size());
  EXPECT_NE(read.back(), expected.back());
}

// A cached clip of another version, rate or length, or cut short, is made anew (and kept again).
// Each spoilt file also has a sample changed, which would show if it were read.
TEST_F(ClipBankTest, ACacheThatDoesNotMatchIsMadeAnew) {
  std::string path;
  {
    eng::ClipBank bank(kRate, dir.string());
    bank.Wait("helicopter", 1.0);
    path = bank.CachePath("helicopter");
  }
  const auto size = static_cast<std::streamoff>(fs::file_size(path));
  struct Case {
    const char* what;
    std::function<void()> spoil;
    int rate;
    double length;
  };
  const Case cases[] = {
      {"another version", [&] { Poke(path, 4, static_cast<char>(eng::ClipBank::kVersion + 1)); }, kRate, 1.0},
      {"another rate", [] {}, kRate * 2, 1.0},
      {"another length", [] {}, kRate, 1.5},
      {"cut short", [&] { fs::resize_file(path, static_cast<uintmax_t>(size - 2)); }, kRate, 1.0},
  };
  for (const Case& c : cases) {
    {
      eng::ClipBank bank(kRate, dir.string());
      bank.Wait("helicopter", 1.0);  // puts the right file back in place
    }
    Poke(path, size - 1, 0x11);
    c.spoil();
    eng::ClipBank bank(c.rate, dir.string());
    EXPECT_EQ(bank.Wait("helicopter", c.length), eng::ClipSynth::Make("helicopter", c.length, c.rate)) << c.what;
  }
}

// Whatever a clip is called, its cache file lies in the cache folder.
TEST_F(ClipBankTest, ClipNamesCannotLeaveTheCacheFolder) {
  eng::ClipBank bank(kRate, dir.string());
  for (const char* name : {"../../escape", "/etc/passwd", "a/b\\c", ""}) {
    const fs::path path = bank.CachePath(name);
    EXPECT_EQ(path.parent_path(), dir) << name;
  }
  EXPECT_EQ(eng::ClipBank(kRate, "").CachePath("shot"), "");
}

}  // namespace
