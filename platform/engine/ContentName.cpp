/*
 * Checks names from data files before they become part of a path, and quotes them for error lines.
 */
#include "platform/engine/ContentName.h"

#include <fmt/format.h>

namespace eng {

bool ContentName::IsPlain(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length is given because the literal holds a NUL, where a plain C string would end.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string ContentName::Quoted(std::string_view name) {
  constexpr std::size_t kShown = 80;
  std::string out = "\"";
  for (const char c : name.substr(0, kShown)) {
    if (static_cast<unsigned char>(c) < 0x20)
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    else
      out += c;
  }
  return out + (name.size() > kShown ? "...\"" : "\"");
}

}  // namespace eng
