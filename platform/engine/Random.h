#pragma once

#include <cstdint>

namespace eng {

/// The process's random numbers for game and kit code. The scenario runner seeds it from --seed, so
/// one script and seed replay the same run. The mapping from raw bits to ranges is our own (not the
/// standard distributions, whose results differ between standard libraries).
class Random {
 public:
  /// Restarts the sequence from `seed`.
  static void Seed(std::uint64_t seed);
  /// The next 64 random bits.
  static std::uint64_t Next();
  /// The bits Next would give, without taking them (the state digest).
  static std::uint64_t Peek();
  /// A number in [0, 1).
  static double Value();
  /// A number in [min, max); `min` when the range is empty.
  static double Range(double min, double max);
  /// A whole number in [min, maxExclusive); `min` when the range is empty.
  static int Range(int min, int maxExclusive);
};

}  // namespace eng
