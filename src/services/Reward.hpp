#pragma once
// One gift of the daily-reward calendar, as the scene lists them (day 1 first).
#include <string>

#include "platform/engine/Registry.hpp"

struct Reward {
  std::string unit;    // the gift's name, shown when it is not coins
  int reward = 0;      // coins; below 1 for a gift shown by its name
  std::string sprite;  // picture path under assets/

  // The log's text form: "100 Coins" or "Car".
  std::string ToString() const;

  static void Reflect(eng::RecordBuilder<Reward>& b) {
    b.field("unit", &Reward::unit).field("reward", &Reward::reward).field("sprite", &Reward::sprite);
  }
};
