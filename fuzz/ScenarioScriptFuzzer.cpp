// A scenario script of sniper-sim, parsed as the runner does before it runs anything.
#include <cstdint>
#include <string_view>

#include "app/sim/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sim::Script script = sim::ScriptParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)script;
  return 0;
}
