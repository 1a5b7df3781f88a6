// The culture the environment names, shared by the desktop's ICU dates and the browser's stand-in.
#include <cstdlib>

#include "platform/clock/CultureDateTime.h"

namespace eng {

std::string CultureDateTime::EnvironmentLocale() {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") break;
    return locale;
  }
  return "en_US_POSIX";
}

}  // namespace eng
