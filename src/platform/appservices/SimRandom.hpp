#pragma once
// The stand-ins' own random draws (fills, bids), seeded from the run's seed so headless runs
// repeat, and kept apart from the game's draws so that ads never shift the game's randomness.
#include <cstdint>

namespace eng {

class SimRandom {
 public:
  explicit SimRandom(std::uint64_t seed) : state_(seed) {}
  // A number in [0, 1).
  double Value() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * 0x1.0p-53;
  }
  // True with probability `chance`; 1 always, 0 never.
  bool Chance(double chance) { return Value() < chance; }

 private:
  std::uint64_t state_;
};

}  // namespace eng
