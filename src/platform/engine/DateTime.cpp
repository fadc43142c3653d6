/*
 * Converts between instants and text. ParseDateExact translates a .NET-style format into the date
 * library's, ParseRoundTripText picks one of two fixed formats, and both end in Read, which parses
 * the text as a wall-clock reading and subtracts an offset to get the instant. That offset comes
 * from the text if the format has one, else from the device's time zone. Parsing problems travel
 * back as an error text in DateParse. Output goes the other way, adding the device's offset before
 * the calendar fields are taken.
 */
#include "platform/engine/DateTime.hpp"

#include <date/date.h>

#include <cstdio>
#include <ctime>
#include <sstream>

namespace eng {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// One tick is 100 ns, the unit of TimeSpan; the two must change together.
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr minutes kMaxOffset{14 * 60};

// The local clock's offset from UTC at `t`.
seconds LocalOffset(DateTime t) {
  // Floor rounds down before 1970 as well: half a second before the epoch becomes -1, the second
  // it lies in, where a plain cast would give 0.
  std::time_t s = std::time_t(std::chrono::floor<seconds>(t).time_since_epoch().count());
  std::tm tm{};
  // A time the system cannot convert is treated as UTC.
  if (!localtime_r(&s, &tm)) return seconds{0};
  return seconds{tm.tm_gmtoff};
}

bool InRange(DateTime t) { return t >= DateTimeMin() && t <= DateTimeMax(); }

DateParse Fail(std::string error) {
  DateParse r;
  r.error = std::move(error);
  return r;
}

// Whether the seconds (%S) and offsets (%Ez) of `format` meet digits in `s`. The date library
// reads seconds that start otherwise into a number it never set, and an offset of "-" with no
// hours into the smallest number of minutes, which it then negates; both before it notices the
// mismatch. Such texts are refused here instead.
bool FieldsStartWithDigits(const std::string& s, const std::string& format) {
  auto digit = [&s](size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
  for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 2)) {
    const std::string command = format.substr(at + 1, 2);
    bool seconds = command[0] == 'S', offset = command == "Ez";
    if (!seconds && !offset) continue;  // "%%" is skipped whole by the step of two
    std::istringstream in(s);
    date::fields<TimeSpan> fields;
    std::string abbreviation;
    minutes zone{0};
    // Parses the text with the part of the format before this field, just to learn where the field
    // begins. For "2026-12-23T19:56:12" and %S, the prefix takes 17 characters, so the digit test
    // looks at index 17, the "1" of "12".
    date::from_stream(in, format.substr(0, at).c_str(), fields, &abbreviation, &zone);
    if (in.fail()) return true;  // the whole parse fails before this field
    std::streampos p = in.tellg();
    // A stream that has run into its end reports -1: the prefix used up the whole text.
    size_t next = p < 0 ? s.size() : size_t(p);
    if (seconds && !(digit(next) || (next < s.size() && s[next] == '.'))) return false;
    if (offset && next < s.size() && s[next] == '-' && !digit(next + 1)) return false;
  }
  return true;
}

// Reads `text` with a date-library format; `hasOffset` tells whether the format reads one.
DateParse Read(std::string_view text, const std::string& format, bool hasOffset) {
  auto fail = [&](const char* why) {
    std::string message = "'";
    return Fail(message.append(text).append("' ").append(why));
  };
  std::string s(text);
  // The invariant culture's zzz has no "Z"; world-time services write it for UTC.
  if (hasOffset && !s.empty() && (s.back() == 'Z' || s.back() == 'z')) s.replace(s.size() - 1, 1, "+00:00");
  if (!FieldsStartWithDigits(s, format)) return fail("does not match the date format");
  std::istringstream in(s);
  date::local_time<TimeSpan> local;
  minutes offset{0};
  if (hasOffset) in >> date::parse(format, local, offset);
  else in >> date::parse(format, local);
  if (in.fail()) return fail("does not match the date format");
  if (in.peek() != std::char_traits<char>::eof()) return fail("has text after the date");
  // Exactly 14 hours is still accepted: "+14:00" passes and "+14:01" does not.
  if (offset > kMaxOffset || offset < -kMaxOffset) return fail("has an offset beyond 14 hours");
  // The wall-clock reading is first taken as if it were UTC, then corrected: 19:56:12 with +01:00
  // becomes 18:56:12 UTC.
  DateTime t{local.time_since_epoch()};
  if (hasOffset) t -= offset;
  else t -= LocalOffset(t);  // a wall-clock reading of this device
  // Checked after the offset is applied, so "0001-01-01T00:00:00+01:00" is refused: its instant
  // lies an hour before the earliest date.
  if (!InRange(t)) return fail("is outside the years 1 to 9999");
  DateParse r;
  r.ok = true;
  r.value = t;
  return r;
}

}  // namespace

DateTime DateTimeNow() { return std::chrono::time_point_cast<TimeSpan>(std::chrono::system_clock::now()); }

DateTime DateTimeMin() { return DateTime{date::sys_days{date::year{1} / 1 / 1}.time_since_epoch()}; }

// The last tick of the year 9999: the start of 31 December plus 24 hours, less 100 ns.
DateTime DateTimeMax() {
  return DateTime{date::sys_days{date::year{9999} / 12 / 31}.time_since_epoch() + std::chrono::hours{24}} -
         TimeSpan{1};
}

double TotalHours(TimeSpan span) { return double(span.count()) / (3600.0 * kTicksPerSecond); }
// Fractions of a tick are cut off toward zero, and the tick count must fit in 64 bits. Hours(0.5)
// is 18,000,000,000 ticks.
TimeSpan Hours(double hours) { return TimeSpan{std::int64_t(hours * 3600.0 * kTicksPerSecond)}; }
TimeSpan Seconds(double s) { return TimeSpan{std::int64_t(s * kTicksPerSecond)}; }

std::string ToRoundTripText(DateTime t) {
  seconds offset = LocalOffset(t);
  date::local_time<TimeSpan> local{(t + offset).time_since_epoch()};
  // The sign is printed apart from the digits, so both parts use the absolute value: an offset of
  // -330 minutes gives "-05:30".
  long m = long(offset.count() / 60);
  char zone[24];
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", m < 0 ? '-' : '+', std::labs(m) / 60, std::labs(m) % 60);
  // %S prints the seconds with seven fraction digits because the time's unit is 100 ns.
  return date::format("%Y-%m-%dT%H:%M:%S", local) + zone;
}

DateParse ParseRoundTripText(std::string_view text) {
  // An offset such as "+01:00" is six characters long, so its sign is sixth from the end. In a
  // text without offset, "2026-12-23T19:56:12", that place holds a colon, and the hyphens of the
  // date are not mistaken for a sign.
  bool zoned = !text.empty() && (text.back() == 'Z' || text.back() == 'z' ||
                                 (text.size() > 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-')));
  return Read(text, zoned ? "%Y-%m-%dT%H:%M:%S%Ez" : "%Y-%m-%dT%H:%M:%S", zoned);
}

// Walks the format by runs of one repeated character, whose length tells "dd" from "ddd". An
// unsupported specifier fails before the text is looked at. One and two letters give the same
// command, so "d" and "dd" read alike.
DateParse ParseDateExact(std::string_view text, std::string_view format) {
  // The .NET specifiers become the date library's; %S reads the seconds with their fraction.
  std::string out;
  bool hasOffset = false;
  // A percent sign starts a command in the translated format, so a literal one is doubled.
  auto literal = [&out](char c) {
    if (c == '%') out += "%%";
    else out += c;
  };
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'y':
        if (run != 4) return Fail("the date format '" + std::string(format) + "' has a year other than yyyy");
        out += "%Y";
        break;
      case 'M':
        if (run > 2) return Fail("the date format '" + std::string(format) + "' has a month name (MMM)");
        out += "%m";
        break;
      case 'd':
        if (run > 2) return Fail("the date format '" + std::string(format) + "' has a day name (ddd)");
        out += "%d";
        break;
      case 'H':
      case 'm':
        if (run > 2) return Fail("the date format '" + std::string(format) + "' repeats " + std::string(1, c));
        out += c == 'H' ? "%H" : "%M";
        break;
      case 's': {
        if (run > 2) return Fail("the date format '" + std::string(format) + "' repeats s");
        out += "%S";
        // A fraction after the seconds is read by %S itself.
        size_t j = i + run;
        // Takes the fraction into the same run. For "ss.fff" at i = 0, j is 2 and k ends at 6,
        // which makes 3 fraction digits and a run of 6.
        if (j + 1 < format.size() && format[j] == '.' && (format[j + 1] == 'f' || format[j + 1] == 'F')) {
          size_t k = j + 1;
          while (k < format.size() && (format[k] == 'f' || format[k] == 'F')) ++k;
          // Seven digits are the 100 ns resolution of DateTime.
          if (k - j - 1 > 7) return Fail("the date format '" + std::string(format) + "' has more than 7 fraction digits");
          run = k - i;
        }
        break;
      }
      case 'f':
      case 'F':
        return Fail("the date format '" + std::string(format) + "' has a fraction that does not follow the seconds");
      case 'z':
      case 'K':
        if (run > 3 || (c == 'K' && run > 1)) return Fail("the date format '" + std::string(format) + "' has a bad offset");
        out += "%Ez";
        hasOffset = true;
        break;
      case 'h':
      case 't':
      case 'g':
        return Fail("the date format '" + std::string(format) + "' uses a 12-hour clock or an era, which is not read");
      case '\'':
      case '"': {
        // The run is measured anew here, from the opening quote through the closing one: 'at'
        // gives 4, and an empty pair gives 2 and adds nothing.
        size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) return Fail("the date format '" + std::string(format) + "' has an open quote");
        for (size_t k = i + 1; k < end; ++k) literal(format[k]);
        run = end - i + 1;
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) return Fail("the date format '" + std::string(format) + "' ends with \\");
        literal(format[i + 1]);
        // The backslash and the character it escapes are consumed together, so two backslashes
        // yield one literal backslash.
        run = 2;
        break;
      default:
        for (size_t k = 0; k < run; ++k) literal(c);
        break;
    }
    i += run;
  }
  return Read(text, out, hasOffset);
}

LocalParts ToLocalParts(DateTime t) {
  date::local_time<TimeSpan> local{(t + LocalOffset(t)).time_since_epoch()};
  // Rounding down to the day keeps the time of day from going negative for dates before 1970.
  auto day = date::floor<date::days>(local);
  date::year_month_day ymd{day};
  date::hh_mm_ss<TimeSpan> hms{local - day};
  return LocalParts{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(hms.hours().count()),
                    int(hms.minutes().count()), int(hms.seconds().count())};
}

}  // namespace eng
