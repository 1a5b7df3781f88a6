/*
 * Prefixes what() with the line when it is known and stores the bare message, so AtLine never
 * doubles the prefix.
 */
#include "app/sim/ScriptError.h"

namespace sim {

ScriptError::ScriptError(int line, const std::string& message, Kind kind)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
      line_(line),
      message_(message),
      kind_(kind) {}

}  // namespace sim
