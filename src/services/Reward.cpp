/*
 * Builds a gift's text; 100 with an empty unit gives "100", without a trailing space.
 */
#include "services/Reward.hpp"

std::string Reward::ToString() const {
  if (reward < 1) return unit;
  return std::to_string(reward) + (unit.empty() ? "" : " " + unit);
}
