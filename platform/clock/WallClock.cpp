/*
 * Gives local time as a number of seconds, either read afresh from the system or held at a pinned
 * value. The pinned value is the only state: setting or advancing fills it, following the system
 * clears it, and a read chooses by whether it is there. Date-time and duration text each have a
 * parser that reports failure through an error string, and a failed parse leaves the clock alone.
 */
#include "platform/clock/WallClock.h"

#include <ctime>
#include <limits>

#include "platform/clock/IsoDateTime.h"

namespace eng {

WallClock& WallClock::Instance() {
  static WallClock clock;
  return clock;
}

LocalTime WallClock::Now() { return Instance().Read(); }

LocalTime WallClock::Read() const { return pinned_ ? *pinned_ : SystemNow(); }

void WallClock::Set(LocalTime time) { pinned_ = time; }

bool WallClock::Set(std::string_view isoText, std::string& error) {
  const auto time = IsoDateTime::Parse(isoText);
  if (!time) {
    error = "bad date-time \"" + std::string(isoText) + "\": write a local date-time like 2026-12-22T10:00:00";
    return false;
  }
  Set(*time);
  return true;
}

// Read comes first, so a clock that follows the system is pinned at its present time plus the
// step, and a pinned one moves from where it stands.
void WallClock::Advance(std::int64_t seconds) { pinned_ = Read() + seconds; }

void WallClock::FollowSystem() { pinned_.reset(); }

bool WallClock::IsPinned() const { return pinned_.has_value(); }

LocalTime WallClock::SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A leap second reads as the last second of its minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  // tm counts years from 1900 and months from 0, while FromFields takes calendar numbers.
  return IsoDateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                 second);
}

std::optional<std::int64_t> WallClock::ParseDuration(std::string_view text, std::string& error) {
  const auto fail = [&](const std::string& why) -> std::optional<std::int64_t> {
    error = "bad duration \"" + std::string(text) + "\": " + why +
            "; write whole numbers with d, h, m or s, like 24h, 90m, 5s, 1d or 1h30m";
    return std::nullopt;
  };
  constexpr std::string_view units = "dhms";
  constexpr std::int64_t unitSeconds[] = {86400, 3600, 60, 1};
  // About 290 billion years: far past any use, and safe from overflow when summed.
  constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 4;

  std::string_view rest = text;
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  if (rest.empty()) return fail("it is empty");

  std::int64_t total = 0;
  size_t nextUnit = 0;  // units must come in the order d, h, m, s, each at most once
  while (!rest.empty()) {
    std::int64_t number = 0;
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
      const int digit = rest[digits] - '0';
      if (number > (limit - digit) / 10) return fail("it is too long");
      number = number * 10 + digit;
      ++digits;
    }
    if (digits == 0) return fail(std::string("expected a number before '") + rest.front() + "'");
    if (digits == rest.size()) return fail("the number " + std::string(rest) + " has no unit");
    const size_t unit = units.find(rest[digits]);
    if (unit == std::string_view::npos) return fail(std::string("unknown unit '") + rest[digits] + "'");
    if (unit < nextUnit) return fail(std::string("unit '") + rest[digits] + "' repeated or out of order");
    // Dividing the limit first keeps the product from overflowing before it is tested; the second
    // test then keeps the sum within the limit.
    if (number > limit / unitSeconds[unit] || total > limit - number * unitSeconds[unit]) return fail("it is too long");
    total += number * unitSeconds[unit];
    // In 1h30m, h is unit 1 and adds 3600, so the next unit must be 2 or later; m adds 1800,
    // giving 5400. In 30m1h, h is below 3 and is refused.
    nextUnit = unit + 1;
    rest.remove_prefix(digits + 1);
  }
  return negative ? -total : total;
}

}  // namespace eng
