/*
 * Checks the ISO date and time text, the clock the program reads, and the parser for durations
 * such as 1h30m. A LocalTime is a plain count of seconds, so the tests compare numbers and use the
 * ISO form to make them readable. The clock either follows the system or is pinned: Set and
 * Advance pin it, and FollowSystem lets it go again. Parsers report bad text by an empty result or
 * false, and those that take an error string explain the fault there.
 */
#include <gtest/gtest.h>

#include "platform/clock/IsoDateTime.h"
#include "platform/clock/WallClock.h"

namespace {

using eng::IsoDateTime;
using eng::WallClock;

// Counts run from 1970-01-01T00:00:00 with no time zone applied, and earlier times are negative:
// one second before is -1.
TEST(IsoDateTime, ReadsAndWritesLocalDateTimes) {
  const struct {
    const char* text;
    eng::LocalTime time;
  } cases[] = {
      {"1970-01-01T00:00:00", 0},
      {"1969-12-31T23:59:59", -1},
      {"2019-06-12T18:32:00", 1560364320},
      {"2024-02-29T12:00:00", 1709208000},
      {"2026-12-22T10:00:00", 1797933600},
      {"0001-01-01T00:00:00", -62135596800},
      {"9999-12-31T23:59:59", 253402300799},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsoDateTime::Parse(c.text), c.time) << c.text;
    EXPECT_EQ(IsoDateTime::Format(c.time), c.text);
  }
}

TEST(IsoDateTime, RejectsAnythingButAWholeValidDateTime) {
  // The whole text must match, with no zone suffix and no missing seconds. Fields are checked
  // against the calendar too: 2026 is no leap year, so 29 February fails, and 24:00:00 and second
  // 60 are refused.
  for (const char* text : {"", "2026-12-22", "2026-12-22T10:00", "2026-12-22 10:00:00", "2026-12-22T10:00:00Z",
                           "2026-12-22T10:00:00+01:00", "2026-02-29T10:00:00", "2026-13-01T10:00:00",
                           "2026-00-10T10:00:00", "2026-12-32T10:00:00", "2026-12-22T24:00:00", "2026-12-22T10:60:00",
                           "2026-12-22T10:00:60", "0000-01-01T00:00:00", "2026-1a-22T10:00:00", "+026-12-22T10:00:00"})
    EXPECT_EQ(IsoDateTime::Parse(text), std::nullopt) << text;
}

TEST(WallClock, SetStandsStillAndAdvancesExactly) {
  WallClock clock;
  std::string error;
  ASSERT_TRUE(clock.Set("2026-12-22T10:00:00", error)) << error;
  EXPECT_TRUE(clock.IsPinned());
  EXPECT_EQ(IsoDateTime::Format(clock.Read()), "2026-12-22T10:00:00");
  EXPECT_EQ(clock.Read(), clock.Read());

  clock.Advance(24 * 3600);
  EXPECT_EQ(IsoDateTime::Format(clock.Read()), "2026-12-23T10:00:00");
  // Fifty hours back from 10:00 on the 23rd is two days and two hours: 08:00 on the 21st.
  clock.Advance(-(50 * 3600));  // a device clock set back
  EXPECT_EQ(IsoDateTime::Format(clock.Read()), "2026-12-21T08:00:00");
}

TEST(WallClock, BadSetTextKeepsTheClockAndSaysWhy) {
  WallClock clock;
  // Pinning a known second first lets the last check show that the failed Set left it alone.
  clock.Set(1797933600);
  std::string error;
  EXPECT_FALSE(clock.Set("2026-12-22 10:00", error));
  // The message has to quote the refused text and also show a date in the accepted form.
  EXPECT_NE(error.find("\"2026-12-22 10:00\""), std::string::npos) << error;
  EXPECT_NE(error.find("2026-12-22T10:00:00"), std::string::npos) << error;
  EXPECT_EQ(clock.Read(), 1797933600);
}

TEST(WallClock, FollowsTheSystemUntilPinned) {
  WallClock clock;
  EXPECT_FALSE(clock.IsPinned());
  // Taken before the clock is read, so it can never be the later of the two. The checks allow two
  // seconds for the time the test itself takes.
  const eng::LocalTime before = WallClock::SystemNow();
  const eng::LocalTime read = clock.Read();
  EXPECT_LE(before, read);
  EXPECT_LE(read - before, 2);

  clock.Advance(3600);  // pins at the system's time, an hour on
  EXPECT_TRUE(clock.IsPinned());
  EXPECT_GE(clock.Read() - before, 3600);
  EXPECT_LE(clock.Read() - before, 3602);

  clock.FollowSystem();
  EXPECT_FALSE(clock.IsPinned());
  EXPECT_LE(clock.Read() - before, 2);
}

TEST(WallClock, TheProcessClockIsWhatNowReads) {
  WallClock& clock = WallClock::Instance();
  clock.Set(1560364320);
  EXPECT_EQ(WallClock::Now(), 1560364320);
  clock.Advance(5);
  EXPECT_EQ(WallClock::Now(), 1560364325);
  // Instance is shared by the whole process, so a pin left here would reach later tests.
  clock.FollowSystem();
}

TEST(WallClockDuration, ReadsWholeUnitsInOrder) {
  const struct {
    const char* text;
    std::int64_t seconds;
  } cases[] = {
      {"24h", 86400},      {"90m", 5400},        {"5s", 5},      {"1d", 86400}, {"0s", 0}, {"1h30m", 5400},
      {"1d2h3m4s", 93784}, {"23h59m59s", 86399}, {"-2h", -7200}, {"007m", 420},
  };
  // Units add up, so 1d2h3m4s is 86400 + 7200 + 180 + 4 = 93784. A leading minus negates the
  // result, and leading zeros do not matter.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(WallClock::ParseDuration(c.text, error), c.seconds) << c.text << ": " << error;
    EXPECT_EQ(error, "");
  }
}

TEST(WallClockDuration, BadTextNamesTheTextAndTheFault) {
  // Units must go from large to small, each at most once, so 30m1h and 1h1h share a fault. The
  // 14-digit count of days would come to about 8.64e18 seconds, which still fits 64 bits, yet it
  // is refused: the limit lies below the type's own.
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"", "it is empty"},
      {"-", "it is empty"},
      {"24", "the number 24 has no unit"},
      {"24x", "unknown unit 'x'"},
      {"1.5h", "unknown unit '.'"},
      {"h", "expected a number before 'h'"},
      {"--1h", "expected a number before '-'"},
      {" 5s", "expected a number before ' '"},
      {"5s ", "expected a number before ' '"},
      {"30m1h", "unit 'h' repeated or out of order"},
      {"1h1h", "unit 'h' repeated or out of order"},
      {"99999999999999999999s", "it is too long"},
      {"99999999999999d", "it is too long"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(WallClock::ParseDuration(c.text, error), std::nullopt) << c.text;
    EXPECT_NE(error.find("\"" + std::string(c.text) + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

}  // namespace
