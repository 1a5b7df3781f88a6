#include "platform/clock/IsoDateTime.h"

#include <fmt/format.h>

#include <chrono>

namespace eng {
namespace {

constexpr LocalTime kSecondsPerDay = 86400;

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t pos, size_t width) {
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

LocalTime IsoDateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<LocalTime>(date.time_since_epoch().count()) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string IsoDateTime::Format(LocalTime time) {
  using namespace std::chrono;
  // Floor division, so moments before 1970 land on the right day.
  LocalTime days = time / kSecondsPerDay;
  if (time % kSecondsPerDay < 0) --days;
  const LocalTime secondOfDay = time - days * kSecondsPerDay;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), secondOfDay / 3600,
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
  if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return FromFields(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace eng
