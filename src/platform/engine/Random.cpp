/*
 * Draws all numbers from one process-wide 256-bit state, which Seed expands from 64 bits. Each
 * draw advances it by one step, so the order of calls decides the results.
 */
#include "platform/engine/Random.hpp"

namespace eng {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same on every standard library.
struct Xoshiro {
  std::uint64_t s[4];
};

Xoshiro& Generator() {
  static Xoshiro st{};
  return st;
}

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

bool& Seeded() {
  static bool seeded = false;
  return seeded;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances `seed` by reference, so the four words differ and the state can't be all
  // zero, from which the generator would never leave zero.
  for (auto& v : Generator().s) v = SplitMix(seed);
  Seeded() = true;
}

std::uint64_t Random::Next() {
  if (!Seeded()) Seed(0);
  auto& s = Generator().s;
  std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range takes no draw, leaving the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first: the full int range spans 4294967295, which overflows int.
  std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  return int(std::int64_t(minInclusive) + std::int64_t(Next() % span));
}

// The top 53 bits fit a double exactly.
float Random::Value() { return float(double(Next() >> 11) / double((1ULL << 53) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng
