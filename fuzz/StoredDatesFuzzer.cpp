// A stored date text, as the daily gift reads it: in the culture it was written in, and as the
// ISO copy. Whatever reads back lies in the clock's years, and its ISO copy reads back as the same
// moment. (A culture's own text need not: its two-digit years name only a century's window.)
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/clock/CultureDateTime.h"
#include "platform/clock/IsoDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const eng::CultureDateTime cultures[] = {
      eng::CultureDateTime("en_US"),       eng::CultureDateTime("de_DE"), eng::CultureDateTime("ja_JP"),
      eng::CultureDateTime("ar_EG"),       eng::CultureDateTime("fr_FR"), eng::CultureDateTime("en_US_POSIX")};
  if (size == 0) return 0;
  const eng::CultureDateTime& dates = cultures[data[0] % std::size(cultures)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  if (const auto time = dates.Parse(text)) {
    if (!eng::IsoDateTime::Supports(*time)) __builtin_trap();
    if (dates.Format(*time).empty()) __builtin_trap();
    if (eng::IsoDateTime::Parse(eng::IsoDateTime::Format(*time)) != time) __builtin_trap();
  }
  if (const auto time = eng::IsoDateTime::Parse(text)) {
    if (!eng::IsoDateTime::Supports(*time) || eng::IsoDateTime::Format(*time) != text) __builtin_trap();
  }
  return 0;
}
