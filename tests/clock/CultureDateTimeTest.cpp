/*
 * Checks how a wall-clock time is written as a culture's short date and time text and read back
 * from it. Times start as ISO text, become a LocalTime through At, pass through CultureDateTime
 * and are compared as text or as ISO again. Two fixtures change state of the whole process, ICU's
 * default time zone and the locale variables, and put it back after each test. The last test
 * covers the limits of the supported years, where parsing has to refuse a date.
 */
#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <cstdlib>
#include <optional>

#include "platform/clock/CultureDateTime.h"
#include "platform/clock/IsoDateTime.h"

namespace {

using eng::CultureDateTime;
using eng::IsoDateTime;

// Every pair of these is tried as writer and reader, so a culture added here needs a short form
// that none of the others can read.
const char* const kCultures[] = {"en_US", "de_DE", "ar_EG", "ja_JP"};

// The result of Parse is dereferenced unchecked, so the text must be a valid ISO date and time.
eng::LocalTime At(const char* iso) { return *IsoDateTime::Parse(iso); }

// A process zone far from GMT, so text shifted by the process zone cannot pass for the wall time.
class CultureDateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // createDefault returns a copy that the caller owns and adoptDefault takes ownership of what
    // it is given. TearDown therefore hands saved_ back to ICU and must not delete it.
    saved_ = icu::TimeZone::createDefault();
    // This zone is 14 hours ahead of GMT: 10:00 taken as GMT and shown in it would read 00:00 of
    // the next day.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Pacific/Kiritimati"));
  }
  void TearDown() override { icu::TimeZone::adoptDefault(saved_); }

 private:
  icu::TimeZone* saved_ = nullptr;
};

TEST_F(CultureDateTimeTest, WritesShortDateAndTimeToTheSecond) {
  const struct {
    const char* culture;
    const char* text;
  } cases[] = {
      {"en_US",
       "12/22/26, 10:00:00\u202f"
       "AM"},
      {"de_DE", "22.12.26, 10:00:00"},
      {"ja_JP", "2026/12/22 10:00:00"},
      {"ar_EG",
       "\u0662\u0662\u200f/\u0661\u0662\u200f/\u0662\u0660\u0662\u0666\u060c "
       "\u0661\u0660:\u0660\u0660:\u0660\u0660 \u0635"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CultureDateTime(c.culture).Format(At("2026-12-22T10:00:00")), c.text) << c.culture;
}

TEST_F(CultureDateTimeTest, ParsesItsOwnTextBackToTheSameSecond) {
  for (const char* culture : kCultures) {
    const CultureDateTime dates(culture);
    // The times include midnight at a new year, the last second of a day, and 02:30 on 29 March
    // 2026, an hour that clocks in much of Europe skip. Going through such a zone would not give
    // the same second back.
    for (const char* iso : {"2019-06-12T18:32:00", "2026-12-22T10:00:00", "2027-01-01T00:00:00", "2026-07-04T23:59:59",
                            "2026-03-29T02:30:00"}) {
      const std::string text = dates.Format(At(iso));
      const auto back = dates.Parse(text);
      ASSERT_TRUE(back.has_value()) << culture << " " << text;
      EXPECT_EQ(IsoDateTime::Format(*back), iso) << culture << " " << text;
    }
  }
}

TEST_F(CultureDateTimeTest, TextOfOneCultureDoesNotParseInAnother) {
  for (const char* writer : kCultures) {
    const std::string text = CultureDateTime(writer).Format(At("2026-12-22T10:00:00"));
    for (const char* reader : kCultures) {
      if (std::string_view(reader) == writer) continue;
      EXPECT_EQ(CultureDateTime(reader).Parse(text), std::nullopt) << writer << " text in " << reader;
    }
  }
}

TEST_F(CultureDateTimeTest, RejectsBrokenText) {
  const CultureDateTime dates("en_US");
  // Each text breaks one rule: nothing may follow the time, the time may not be missing, and
  // fields must be in range. A lenient calendar would roll 2/30 over into March instead of
  // refusing it.
  for (const char* text : {"", "not a date", "12/22/26",
                           "12/22/26, 10:00:00\u202f"
                           "AM and more",
                           "2/30/26, 10:00:00\u202f"
                           "AM",
                           "13/22/26, 10:00:00\u202f"
                           "AM",
                           "12/22/26, 25:00:00\u202f"
                           "AM",
                           "\xff\xfe\x80", "2026-12-22T10:00:00"})
    EXPECT_EQ(dates.Parse(text), std::nullopt) << text;
}

// Starts each test with the three locale variables unset, so the machine's own settings cannot
// decide the result, and restores them afterwards.
class EnvironmentLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }

  static constexpr const char* kNames[] = {"LC_ALL", "LC_TIME", "LANG"};

 private:
  // Holds one entry per name in kNames, in the same order. An empty optional means the variable
  // was not set, which TearDown restores with unsetenv rather than as an empty text.
  std::vector<std::optional<std::string>> saved_;
};

// Each step sets a stronger variable while the weaker ones stay set, which proves the order
// LC_ALL, LC_TIME, LANG.
TEST_F(EnvironmentLocaleTest, TakesTheFirstSetVariableWithoutEncoding) {
  EXPECT_EQ(CultureDateTime::EnvironmentLocale(), "en_US_POSIX");
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(CultureDateTime::EnvironmentLocale(), "ja_JP");
  setenv("LC_TIME", "ar_EG", 1);
  EXPECT_EQ(CultureDateTime::EnvironmentLocale(), "ar_EG");
  setenv("LC_ALL", "de_DE.UTF-8@euro", 1);
  EXPECT_EQ(CultureDateTime::EnvironmentLocale(), "de_DE");
  // "C" counts as a setting of its own: the answer is en_US_POSIX, although LC_TIME still says
  // ar_EG.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(CultureDateTime::EnvironmentLocale(), "en_US_POSIX");
}

TEST_F(EnvironmentLocaleTest, AnEmptySettingUsesTheEnvironmentAndASettingWins) {
  setenv("LANG", "de_DE.UTF-8", 1);
  // Built without a name, the object takes its locale from the environment, so LANG has to be set
  // before this line.
  const CultureDateTime fromEnvironment;
  EXPECT_EQ(fromEnvironment.Locale(), "de_DE");
  EXPECT_EQ(fromEnvironment.Format(At("2026-12-22T10:00:00")), "22.12.26, 10:00:00");
  EXPECT_EQ(CultureDateTime("ja_JP.UTF-8").Locale(), "ja_JP");
  // A hyphen between language and region is accepted and comes back as an underscore.
  EXPECT_EQ(CultureDateTime("ar-EG").Locale(), "ar_EG");
}

}  // namespace

namespace {

TEST(CultureDateTime, AStoredDateOutsideTheSupportedYearsIsRefusedAndNeverWrittenWrapped) {
  // Year 99999 in the culture's own short form: ICU reads it, the clock's years do not hold it.
  EXPECT_FALSE(eng::CultureDateTime("en_US").Parse("12/22/99999, 10:00:00\u202fAM"));
  EXPECT_FALSE(eng::CultureDateTime("de_DE").Parse("22.12.40000, 10:00:00"));
  // The year 9999 still parses, so the refusals above come from the range and not from the
  // four-digit form.
  EXPECT_TRUE(eng::CultureDateTime("de_DE").Parse("22.12.9999, 10:00:00"));

  // The last supported second: one more falls in the year 10000, just as one second before
  // 0001-01-01T00:00:00 falls before the first year.
  const eng::LocalTime last = eng::IsoDateTime::FromFields(9999, 12, 31, 23, 59, 59);
  EXPECT_TRUE(eng::IsoDateTime::Supports(last));
  EXPECT_FALSE(eng::IsoDateTime::Supports(last + 1));
  EXPECT_FALSE(eng::IsoDateTime::Supports(eng::IsoDateTime::FromFields(1, 1, 1, 0, 0, 0) - 1));
  const eng::LocalTime year99999 = 3093527152800;  // 99999-12-22T10:00:00
  // Format writes a year beyond the range with all five digits, while Parse refuses that same
  // text.
  EXPECT_EQ(eng::IsoDateTime::Format(year99999), "99999-12-22T10:00:00");
  EXPECT_FALSE(eng::IsoDateTime::Parse(eng::IsoDateTime::Format(year99999)));
  EXPECT_EQ(eng::IsoDateTime::Format(last), "9999-12-31T23:59:59");
}

}  // namespace
