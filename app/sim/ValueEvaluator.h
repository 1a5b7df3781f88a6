#pragma once

#include <cstddef>
#include <string>

#include "app/sim/Condition.h"
#include "app/sim/ValueExpression.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Value.h"

namespace sim {

/// Works out script values and conditions against the running engine. Lookups that find nothing throw
/// ScriptError of kind Missing; values that cannot be compared or walked throw kind Script.
class ValueEvaluator {
 public:
  /// Whole numbers compare exactly. Once either side has a fraction, two numbers are equal when they
  /// differ by at most kAbsoluteTolerance plus kRelativeTolerance of the larger, so float fields and
  /// summed frame times compare as written (2.5 == 2.500005, 0.1 as a float == 0.1).
  static constexpr double kAbsoluteTolerance = 1e-4;
  static constexpr double kRelativeTolerance = 1e-6;

  /// Evaluates on `engine`; log counts look at lines from index `logMark` on.
  ValueEvaluator(eng::Engine& engine, size_t logMark) : engine_(engine), logMark_(logMark) {}

  /// The value of `expression` as things stand now.
  eng::Value Evaluate(const ValueExpression& expression) const;
  /// The scene object `expression` ends at (an object, or a component's object).
  eng::SceneObject& Object(const ValueExpression& expression) const;
  /// Whether every term holds; when one does not, `detail` says what its sides were.
  bool Holds(const Condition& condition, std::string& detail) const;
  /// Compares two values with the tolerance for numbers.
  static bool Compare(const eng::Value& left, Condition::Compare op, const eng::Value& right);
  /// A value as the runner prints it; an unset store key reads "not set".
  static std::string Text(const eng::Value& value);

 private:
  eng::Value Root(const ValueExpression& expression) const;
  eng::Value TypeIndex(const ValueExpression& expression) const;
  static eng::Value StoreValue(const std::string& key);
  static eng::Value Walk(const eng::Value& value, const ValueExpression::Step& step, const std::string& where);
  static eng::Value Member(const eng::Value& value, const std::string& name, const std::string& where);

  eng::Engine& engine_;
  size_t logMark_;
};

}  // namespace sim
