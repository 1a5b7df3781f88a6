#pragma once

#include <vector>

#include "app/sim/ValueExpression.h"

namespace sim {

/// Comparisons joined with `and`; a term without an operator is a value that must be true.
struct Condition {
  enum class Compare { None, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

  struct Term {
    ValueExpression left;
    Compare op = Compare::None;
    ValueExpression right;
  };

  std::vector<Term> terms;
};

}  // namespace sim
