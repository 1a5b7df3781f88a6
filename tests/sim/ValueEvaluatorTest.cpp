/*
 * Pins down how the simulator's scripts compare two values. A table of operand pairs runs through
 * one parameterized test, and a second test covers the pairs that must throw instead of giving an
 * answer.
 */
#include <gtest/gtest.h>

#include "app/sim/ScriptError.h"
#include "app/sim/ValueEvaluator.h"

namespace {

using C = sim::Condition::Compare;

struct Comparison {
  eng::Value left;
  C op;
  eng::Value right;
  bool holds;
};
// GoogleTest finds this by argument lookup and uses it to describe a table row; the operator
// appears as its enum number.
void PrintTo(const Comparison& c, std::ostream* os) {
  *os << c.left.ToString() << " op " << static_cast<int>(c.op) << " " << c.right.ToString();
}

class Comparisons : public ::testing::TestWithParam<Comparison> {};

TEST_P(Comparisons, FollowTheToleranceRules) {
  const Comparison& c = GetParam();
  EXPECT_EQ(sim::ValueEvaluator::Compare(c.left, c.op, c.right), c.holds)
      << c.left.ToString() << " op " << static_cast<int>(c.op) << " " << c.right.ToString();
}

INSTANTIATE_TEST_SUITE_P(Table, Comparisons,
                         ::testing::Values(
                             // Whole numbers are exact, however large.
                             Comparison{1000000, C::Equal, 1000001, false}, Comparison{1000000, C::Less, 1000001, true},
                             Comparison{-3, C::GreaterEqual, -3, true},
                             // With a fraction on either side, small differences are equal.
                             Comparison{2.5, C::Equal, 2.500005, true}, Comparison{0.1f, C::Equal, 0.1, true},
                             Comparison{3, C::Equal, 3.00005, true}, Comparison{3, C::Equal, 3.001, false},
                             Comparison{3500, C::Greater, 3499.99, true}, Comparison{1e6, C::Equal, 1e6 + 0.5, true},
                             Comparison{1e6, C::Equal, 1e6 + 2, false}, Comparison{1.0, C::Less, 1.00001, false},
                             Comparison{1.0, C::LessEqual, 1.00001, true}, Comparison{1.00001, C::Greater, 1.0, false},
                             Comparison{1.00001, C::GreaterEqual, 1.0, true}, Comparison{1.0, C::NotEqual, 1.5, true},
                             // Texts compare exactly and in order.
                             Comparison{"Ann", C::Equal, "Ann", true}, Comparison{"Ann", C::Equal, "ann", false},
                             Comparison{"a", C::Less, "b", true}, Comparison{"b", C::LessEqual, "a", false},
                             Comparison{true, C::Equal, true, true}, Comparison{true, C::NotEqual, false, true},
                             // An unset store key equals only another unset key and orders with nothing.
                             Comparison{eng::Value(), C::Equal, 0, false},
                             Comparison{eng::Value(), C::NotEqual, 0, true},
                             Comparison{eng::Value(), C::Less, 5, false},
                             Comparison{eng::Value(), C::Equal, eng::Value(), true}));

// Nothing is converted to make a pair comparable: 3 against "3" and true against 1 throw rather
// than yield false. Booleans have equality but no order, and vectors have not even equality.
TEST(ValueEvaluator, ComparingWhatDoesNotCompareIsAScriptError) {
  EXPECT_THROW(sim::ValueEvaluator::Compare(true, C::Less, false), sim::ScriptError);
  EXPECT_THROW(sim::ValueEvaluator::Compare(3, C::Equal, "3"), sim::ScriptError);
  EXPECT_THROW(sim::ValueEvaluator::Compare(true, C::Equal, 1), sim::ScriptError);
  EXPECT_THROW(sim::ValueEvaluator::Compare(eng::Vec3(1, 2, 3), C::Equal, eng::Vec3(1, 2, 3)), sim::ScriptError);
}

}  // namespace
