#pragma once

#include <cstdint>

namespace eng {

/// A moment on the local wall clock: seconds since 1970-01-01T00:00:00 local time, counted as if
/// every day had 86400 seconds. No time zone or daylight-saving offset is folded in, so the
/// difference of two values is the wall-clock difference the game's calendar rules count, and a
/// value written on one device reads back as the same wall-clock time on any other.
using LocalTime = std::int64_t;

}  // namespace eng
