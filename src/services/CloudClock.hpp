#pragma once
// A network clock of the daily rewards: a world-time web service that answers a JSON object with
// the time in `currentDateTime` or `datetime`, laid out as `timeFormat`.
#include <string>
#include <string_view>

#include "platform/engine/DateTime.hpp"
#include "platform/engine/Registry.hpp"

struct CloudClock {
  std::string name;
  std::string url;
  std::string timeFormat = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";

  static void Reflect(eng::RecordBuilder<CloudClock>& b) {
    b.field("name", &CloudClock::name).field("url", &CloudClock::url).field("timeFormat", &CloudClock::timeFormat);
  }
};

// Reads a clock's reply: a JSON object whose `currentDateTime` (or, when that is empty or
// missing, `datetime`) is a text in `timeFormat`. Anything else fails with the reason: not JSON,
// not an object, neither field, a field that is not a text, a date that does not match.
eng::DateParse ReadCloudClockReply(std::string_view reply, std::string_view timeFormat);
