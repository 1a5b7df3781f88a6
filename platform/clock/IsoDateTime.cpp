/*
 * Turns a count of wall-clock seconds into ISO 8601 text and back. Going out, a moment is split
 * into a day count and a second of the day, and integer arithmetic turns the days into a date.
 * Coming in, text passes a shape check, a digit check and a range check, in that order, before its
 * fields become seconds.
 */
#include "platform/clock/IsoDateTime.h"

#include <fmt/format.h>

#include <chrono>

namespace eng {
namespace {

constexpr LocalTime kSecondsPerDay = 86400;

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
  // Nothing here checks that pos + width stays inside the text; Parse makes sure of it by
  // comparing lengths first.
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The calendar date of a day count since 1970-01-01, for any count (chrono's year wraps past 32767).
struct CivilDate {
  std::int64_t year;
  unsigned month, day;
};

CivilDate FromDays(std::int64_t days) {
  // Years start on 1 March here, so a leap day comes last in its year. Day 0 becomes 719468: era
  // 4, year 369, day 306 of that year, shifted month 10, which is January and so belongs to the
  // next calendar year: 1600 + 369 + 1 = 1970.
  days += 719468;  // days from 0000-03-01 to 1970-01-01
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;  // March is 0
  const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

bool IsoDateTime::Supports(LocalTime time) {
  return time >= FromFields(kFirstYear, 1, 1, 0, 0, 0) && time <= FromFields(kLastYear, 12, 31, 23, 59, 59);
}

LocalTime IsoDateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // A 30 February would roll into March here instead of failing, so Parse checks the date before
  // it calls this.
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<LocalTime>(date.time_since_epoch().count()) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string IsoDateTime::Format(LocalTime time) {
  // Floor division, so moments before 1970 land on the right day.
  LocalTime days = time / kSecondsPerDay;
  // Division rounds toward zero: -1 gives day 0 and remainder -1, so the day drops to -1 and the
  // second of the day becomes 86399, 23:59:59 on 1969-12-31.
  if (time % kSecondsPerDay < 0) --days;
  const LocalTime secondOfDay = time - days * kSecondsPerDay;
  const CivilDate date = FromDays(days);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, secondOfDay / 3600,
                     secondOfDay / 60 % 60, secondOfDay % 60);
}

std::optional<LocalTime> IsoDateTime::Parse(std::string_view text) {
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return std::nullopt;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] != 'd' && text[i] != shape[i]) return std::nullopt;

  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;

  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // Year 0 is valid to chrono, so it needs its own test.
  if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return FromFields(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace eng
