/*
 * Checks the seeded random source: the same seed repeats its values, ranges include the lower
 * bound and exclude the upper, and an empty or reversed range returns its lower argument. The
 * generator is shared, so tests that depend on its sequence seed it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace {

std::vector<double> Draw(std::uint64_t seed) {
  eng::Random::Seed(seed);
  std::vector<double> v;
  for (int i = 0; i < 20; ++i) v.push_back(eng::Random::Value());
  return v;
}

TEST(Random, ASeedReplaysItsSequenceAndAnotherSeedDoesNot) {
  EXPECT_EQ(Draw(42), Draw(42));
  EXPECT_NE(Draw(42), Draw(43));
}

TEST(Random, RangesStayInsideTheirBoundsAndReachBothEnds) {
  eng::Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int n = eng::Random::Range(-3, 4);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 4);
    seen.insert(n);
    const double d = eng::Random::Range(2.5, 3.0);
    ASSERT_GE(d, 2.5);
    ASSERT_LT(d, 3.0);
  }
  // From -3 up to but not including 4 there are 7 whole numbers, and all must turn up.
  EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, AnEmptyRangeGivesItsLowerEnd) {
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  EXPECT_EQ(eng::Random::Range(5, 2), 5);
  EXPECT_EQ(eng::Random::Range(1.5, 1.5), 1.5);
}

TEST(Random, TheWholeIntRangeIsSafe) {
  eng::Random::Seed(9);
  for (int i = 0; i < 100; ++i) {
    // The width of this range, 4294967295, does not fit in an int.
    const int n = eng::Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(n, INT32_MAX);
  }
}

}  // namespace
