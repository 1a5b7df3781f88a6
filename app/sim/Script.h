#pragma once

#include <string>
#include <vector>

#include "app/sim/Statement.h"

namespace sim {

/// A parsed scenario script: its statements in order, or the errors that kept it from parsing.
struct Script {
  std::vector<Statement> statements;
  std::vector<std::string> errors;  // "line N: ..." each

  bool Ok() const { return errors.empty(); }
};

}  // namespace sim
