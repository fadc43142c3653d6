#pragma once
// The one source of random draws. Seeded once per run (--seed), so headless runs repeat exactly.
#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [min, max].
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value();
  static std::uint64_t Next();
};

}  // namespace eng
