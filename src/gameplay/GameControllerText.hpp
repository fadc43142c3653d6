#pragma once
// The texts the level controller writes: the running timer, the results' times and a race
// position's title.
#include <string>

namespace gameplay {

// The running timer: minutes and seconds, each at least two digits, "mm:ss" (minutes are not
// limited to 59).
std::string TimerText(int minutes, int seconds);
// A results time: the minutes (whole hours dropped) and whole seconds of `seconds`, each two
// digits, joined by " : ".
std::string ResultTimeText(float seconds);
// A race position: 1st, 2nd, 3rd, and "th" for every other number (11th, 21th).
std::string RankTitle(int rank);
// A number as the log shows it: up to six significant digits, no trailing zeros.
std::string FloatText(float value);

}  // namespace gameplay
