#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/LocalTime.h"

namespace eng {

/// The culture-independent text of a local moment: ISO 8601 "YYYY-MM-DDThh:mm:ss" with no zone
/// suffix, because a `LocalTime` carries none.
class IsoDateTime {
 public:
  /// The years a moment may lie in to be stored and read back: 0001 to 9999.
  static constexpr int kFirstYear = 1;
  static constexpr int kLastYear = 9999;
  /// Whether `time` lies in the years 0001 to 9999.
  static bool Supports(LocalTime time);
  /// The text of `time`, e.g. "2026-12-22T10:00:00". A moment outside the supported years gets its
  /// true year ("12026-..."), which Parse refuses, never a wrapped one.
  static std::string Format(LocalTime time);
  /// The moment written exactly as "YYYY-MM-DDThh:mm:ss" (years 0001 to 9999), or nothing when the
  /// text has another form or names no real date or time of day.
  static std::optional<LocalTime> Parse(std::string_view text);
  /// The moment of a calendar date and a time of day; the caller passes valid fields.
  static LocalTime FromFields(int year, int month, int day, int hour, int minute, int second);
};

}  // namespace eng
