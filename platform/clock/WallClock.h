#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/LocalTime.h"

namespace eng {

/// The local wall clock the game's calendar rules read. It follows the system's local time until
/// it is set or advanced; from then on it stands still between changes, so tests and scenarios
/// ("clock set 2026-12-22T10:00:00", "clock advance 24h") see exact, repeatable times.
/// Main thread only.
class WallClock {
 public:
  /// The process's clock, the one game code reads.
  static WallClock& Instance();
  /// The current local time of the process's clock.
  static LocalTime Now();

  /// The current local time: the system's, or the set time plus everything advanced since.
  LocalTime Read() const;
  /// Stops following the system and stands at `time`.
  void Set(LocalTime time);
  /// Stands at the ISO local date-time `isoText` ("2026-12-22T10:00:00"); on bad text the clock
  /// is left as it was, `error` says why and the result is false.
  bool Set(std::string_view isoText, std::string& error);
  /// Moves the clock by `seconds`, back when negative (as a device clock set back); a clock that
  /// follows the system first stops at the system's current time.
  void Advance(std::int64_t seconds);
  /// Follows the system's local time again.
  void FollowSystem();
  /// True while the clock has been set or advanced instead of following the system.
  bool IsPinned() const;

  /// The system's current local time.
  static LocalTime SystemNow();
  /// The seconds in a duration such as "24h", "90m", "5s", "1d" or "1h30m" (units d, h, m, s, each
  /// once and in that order, an optional leading "-"); on bad text nothing, and `error` says why.
  static std::optional<std::int64_t> ParseDuration(std::string_view text, std::string& error);

 private:
  std::optional<LocalTime> pinned_;
};

}  // namespace eng
