#pragma once

#include <string>
#include <vector>

#include "app/sim/Statement.h"

namespace sim {

/// A parsed scenario script: its statements in order, or the errors that kept it from parsing.
struct Script {
  std::vector<Statement> statements;
  std::vector<std::string> errors;  // "line N: ..." each
  /// A recording whose end is missing (the recorder was stopped half-way): the last line it holds
  /// whole. Its statements are run all the same.
  int truncatedAfter = 0;

  bool Ok() const { return errors.empty(); }
};

}  // namespace sim
