/*
 * Checks how ReadCloudClockReply turns a time service's JSON reply into a UTC date:
 * currentDateTime wins over datetime, an empty or null one falls back to datetime, and a reply
 * without a readable date text fails with an error message.
 */
#include "services/CloudClock.hpp"

#include <date/date.h>
#include <gtest/gtest.h>

namespace {

TEST(CloudClockTest, ReplyReadsCurrentDateTimeThenDatetimeAndRefusesTheRest) {
  const char* kFormat = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
  struct Case {
    const char* reply;
    const char* utc;  // null: a failed attempt
  } cases[] = {
      {R"({"datetime": "2026-12-23T19:56:12.000001+00:00"})", "2026-12-23T19:56:12.0000010"},
      {R"({"currentDateTime": "2026-12-23T10:00:00.000000+00:00", "datetime": "2026-12-23T19:56:12.000000+00:00"})",
       "2026-12-23T10:00:00.0000000"},
      {R"({"currentDateTime": "", "datetime": "2026-12-23T19:56:12.000000+00:00"})", "2026-12-23T19:56:12.0000000"},
      {R"({"currentDateTime": null, "datetime": "2026-12-23T19:56:12.000000+00:00"})", "2026-12-23T19:56:12.0000000"},
      {R"(<html>502</html>)", nullptr},
      {R"(["2026-12-23T19:56:12.000000+00:00"])", nullptr},
      {R"({"utcOffset": "+00:00"})", nullptr},
      {R"({"currentDateTime": 1766519772})", nullptr},
      {R"({"datetime": {"value": "2026-12-23T19:56:12.000000+00:00"}})", nullptr},
      {R"({"datetime": "tomorrow"})", nullptr},
      {R"({"datetime": "2026-12-23T19:56:12.000000+00:00")", nullptr},
  };
  for (const Case& c : cases) {
    eng::DateParse r = ReadCloudClockReply(c.reply, kFormat);
    if (!c.utc) {
      EXPECT_FALSE(r.ok) << c.reply;
      EXPECT_FALSE(r.error.empty()) << c.reply;
      continue;
    }
    ASSERT_TRUE(r.ok) << c.reply << ": " << r.error;
    // The date counts in steps of 100 ns, so %S prints seven decimals: 12.000001 in a reply comes
    // back as 12.0000010. The offsets in the table are zero, so the hours stay as sent.
    EXPECT_EQ(date::format("%Y-%m-%dT%H:%M:%S", r.value), c.utc) << c.reply;
  }
}

}  // namespace
