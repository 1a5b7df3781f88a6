#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/LocalTime.h"

namespace eng {

/// Date-time text in a culture, through ICU: the culture's short date followed by its time of day
/// to the second, e.g. "12/22/26, 10:00:00 AM" (en_US, with U+202F before AM/PM),
/// "22.12.26, 10:00:00" (de_DE), "2026/12/22 10:00:00" (ja_JP), Arabic digits in ar_EG.
/// The time is ICU's medium time style: its long style adds a zone name, which a zone-free
/// `LocalTime` cannot honestly carry. Text of one culture does not parse in another, so keep an
/// `IsoDateTime` copy of anything stored this way. One thread at a time per object.
class CultureDateTime {
 public:
  /// Works in the culture `locale` (ICU or POSIX form: "de_DE", "de_DE.UTF-8", "ar-EG"); an empty
  /// name takes the culture from the environment.
  explicit CultureDateTime(std::string_view locale = {});
  ~CultureDateTime();
  CultureDateTime(CultureDateTime&&) noexcept;
  CultureDateTime& operator=(CultureDateTime&&) noexcept;

  /// The ICU name of the culture in use, e.g. "de_DE".
  const std::string& Locale() const;
  /// The culture's text of `time`.
  std::string Format(LocalTime time) const;
  /// The moment that `text`, written by Format in this culture, stands for; nothing when the text
  /// is not a whole, valid date-time of this culture (another culture's text, a 30 February,
  /// trailing characters, broken UTF-8) or lies outside the years 0001 to 9999.
  std::optional<LocalTime> Parse(std::string_view text) const;

  /// The culture the environment names: LC_ALL, then LC_TIME, then LANG, without encoding or
  /// modifier; "en_US_POSIX" when none is set or it is "C" or "POSIX".
  static std::string EnvironmentLocale();

 private:
  struct Formatter;
  std::string locale_;
  std::unique_ptr<Formatter> formatter_;
};

}  // namespace eng
