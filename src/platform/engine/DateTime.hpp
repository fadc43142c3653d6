#pragma once
// Dates and times of the calendar kind: an instant with 100 ns resolution (years 1 to 9999),
// read and written as text through Howard Hinnant's date library. Instants are absolute; they
// are shown in the device's local time with its offset.
//
// Every parser here is a plain function from text to result and never throws, so outside input
// (a network clock's reply, a stored preference) can be fed to it as it comes.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, TimeSpan>;

// The device clock.
DateTime DateTimeNow();
// 0001-01-01 00:00:00 UTC, the earliest date.
DateTime DateTimeMin();
DateTime DateTimeMax();

double TotalHours(TimeSpan span);
TimeSpan Hours(double hours);
TimeSpan Seconds(double seconds);

struct DateParse {
  bool ok = false;
  DateTime value{};
  std::string error;  // what did not match, when not ok
};

// The round-trip text ("O"): local time with seven fraction digits and the offset,
// "2026-12-23T19:56:12.1234567+01:00".
std::string ToRoundTripText(DateTime t);
// Reads a round-trip text: with an offset, with "Z" for UTC, or without either (local time).
DateParse ParseRoundTripText(std::string_view text);

// Reads `text` laid out by `format`, a .NET-style custom date format under the invariant
// culture: yyyy, MM/M, dd/d, HH/H, mm/m, ss/s, fractions f..f or F..F after the seconds, the
// offset zzz/zz/z/K ("Z" reads as UTC), and literals (quoted, escaped with \, or punctuation).
// Without an offset the text is local time. The whole text must match.
DateParse ParseDateExact(std::string_view text, std::string_view format);

// Parts of the local time of `t`.
struct LocalParts {
  int year, month, day, hour, minute, second;
};
LocalParts ToLocalParts(DateTime t);

}  // namespace eng
