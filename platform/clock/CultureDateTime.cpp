#include "platform/clock/CultureDateTime.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>

#include "platform/clock/IsoDateTime.h"
#include "platform/engine/Log.h"

namespace eng {

struct CultureDateTime::Formatter {
  std::unique_ptr<icu::DateFormat> format;
};

namespace {

constexpr double kMillisPerSecond = 1000.0;

}  // namespace

CultureDateTime::CultureDateTime(std::string_view locale)
    : locale_(locale.empty() ? EnvironmentLocale() : std::string(locale)), formatter_(std::make_unique<Formatter>()) {
  icu::Locale culture = icu::Locale::createCanonical(locale_.c_str());
  if (culture.isBogus()) {
    Log::Warning("Clock: unknown culture \"" + locale_ + "\", using en_US_POSIX");
    culture = icu::Locale("en_US_POSIX");
  }
  locale_ = culture.getName();
  formatter_->format.reset(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, culture));
  if (!formatter_->format) {
    Log::Error("Clock: ICU has no date format for \"" + locale_ + "\"; date-times use ISO 8601 text");
    return;
  }
  // A LocalTime is wall-clock time with no zone: formatting it as GMT shows it unshifted.
  formatter_->format->adoptTimeZone(icu::TimeZone::getGMT()->clone());
  // Refuse out-of-range fields (13/45/26) instead of rolling them into another date.
  formatter_->format->setCalendarLenient(false);
}

CultureDateTime::~CultureDateTime() = default;
CultureDateTime::CultureDateTime(CultureDateTime&&) noexcept = default;
CultureDateTime& CultureDateTime::operator=(CultureDateTime&&) noexcept = default;

const std::string& CultureDateTime::Locale() const { return locale_; }

std::string CultureDateTime::Format(LocalTime time) const {
  if (!formatter_->format) return IsoDateTime::Format(time);
  icu::UnicodeString text;
  formatter_->format->format(static_cast<UDate>(time) * kMillisPerSecond, text);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

std::optional<LocalTime> CultureDateTime::Parse(std::string_view text) const {
  if (!formatter_->format) return IsoDateTime::Parse(text);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition position(0);
  const UDate millis = formatter_->format->parse(unicode, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) return std::nullopt;
  // Broken UTF-8 decodes to U+FFFD, which no date pattern matches, so it fails above.
  if (!std::isfinite(millis)) return std::nullopt;
  // Checked as a double first: a far year would not even fit the integer.
  const double seconds = std::floor(millis / kMillisPerSecond);
  constexpr double kBeyondAnySupportedYear = 1e12;
  if (std::fabs(seconds) > kBeyondAnySupportedYear) return std::nullopt;
  const auto time = static_cast<LocalTime>(seconds);
  if (!IsoDateTime::Supports(time)) return std::nullopt;
  return time;
}

}  // namespace eng
