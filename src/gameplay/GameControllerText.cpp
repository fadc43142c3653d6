/*
 * Formats numbers for display and keeps no state; both time texts share TwoDigits, which pads
 * short numbers but never cuts long ones, so 125 minutes stay "125".
 */
#include "gameplay/GameControllerText.hpp"

#include <cmath>
#include <cstdio>

namespace gameplay {

namespace {
std::string TwoDigits(long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}
}  // namespace

std::string TimerText(int minutes, int seconds) { return TwoDigits(minutes) + ":" + TwoDigits(seconds); }

std::string ResultTimeText(float seconds) {
  // NaN and infinity are sorted out before the cast, which is undefined for them; they and
  // negative times give "00 : 00".
  long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
  // 3725.9 s becomes 3725, then 62 % 60 = 2 minutes and 5 seconds: "02 : 05".
  return TwoDigits(whole / 60 % 60) + " : " + TwoDigits(whole % 60);
}

std::string RankTitle(int rank) {
  const char* suffix = rank == 1 ? "st" : rank == 2 ? "nd" : rank == 3 ? "rd" : "th";
  return std::to_string(rank) + suffix;
}

std::string FloatText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(value));
  return buf;
}

}  // namespace gameplay
