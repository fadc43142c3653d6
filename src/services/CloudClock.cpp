/*
 * Turns the body of a web clock's answer into a date, or into a failed DateParse that carries the
 * reason.
 */
#include "services/CloudClock.hpp"

#include <nlohmann/json.hpp>

eng::DateParse ReadCloudClockReply(std::string_view reply, std::string_view timeFormat) {
  auto fail = [](std::string why) {
    eng::DateParse r;
    r.error = std::move(why);
    return r;
  };
  // With exceptions turned off, malformed input yields a discarded value.
  nlohmann::json doc = nlohmann::json::parse(reply, nullptr, false);
  if (doc.is_discarded()) return fail("the reply is not JSON");
  if (!doc.is_object()) return fail("the reply is not a JSON object");
  // False means only a wrong type; a missing or null field returns true and leaves `out` empty,
  // which lets `datetime` step in.
  auto text = [&doc](const char* key, std::string& out) -> bool {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  std::string current, datetime;
  if (!text("currentDateTime", current)) return fail("the reply's 'currentDateTime' is not a text");
  if (current.empty() && !text("datetime", datetime)) return fail("the reply's 'datetime' is not a text");
  const std::string& date = current.empty() ? datetime : current;
  if (date.empty()) return fail("the reply has neither 'currentDateTime' nor 'datetime'");
  return eng::ParseDateExact(date, timeFormat);
}
