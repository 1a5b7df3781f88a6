#include "platform/engine/Random.h"

#include <random>

namespace eng {
namespace {

std::mt19937_64& Generator() {
  // mt19937_64 gives the same bits everywhere; only the distributions of the standard library differ.
  static std::mt19937_64 generator(1);
  return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

std::uint64_t Random::Next() { return Generator()(); }

std::uint64_t Random::Peek() {
  std::mt19937_64 copy = Generator();
  return copy();
}

double Random::Value() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double Random::Range(double min, double max) { return max > min ? min + (max - min) * Value() : min; }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely: drop the top partial block of the 64-bit range.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits = Next();
  while (bits >= limit) bits = Next();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(bits % span));
}

}  // namespace eng
