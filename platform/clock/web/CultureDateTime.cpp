// The browser build's culture dates: the page carries no ICU data, so every culture writes and reads
// the ISO 8601 text of IsoDateTime. Text written here parses back here, which is all the game asks
// (a date it stored, read again on a later day); the culture's name is still reported as asked.
#include "platform/clock/CultureDateTime.h"

#include "platform/clock/IsoDateTime.h"

namespace eng {

struct CultureDateTime::Formatter {};

CultureDateTime::CultureDateTime(std::string_view locale)
    : locale_(locale.empty() ? EnvironmentLocale() : std::string(locale)), formatter_(std::make_unique<Formatter>()) {}

CultureDateTime::~CultureDateTime() = default;
CultureDateTime::CultureDateTime(CultureDateTime&&) noexcept = default;
CultureDateTime& CultureDateTime::operator=(CultureDateTime&&) noexcept = default;

const std::string& CultureDateTime::Locale() const { return locale_; }

std::string CultureDateTime::Format(LocalTime time) const { return IsoDateTime::Format(time); }

std::optional<LocalTime> CultureDateTime::Parse(std::string_view text) const { return IsoDateTime::Parse(text); }

}  // namespace eng
