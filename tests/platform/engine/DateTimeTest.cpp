#include "platform/engine/DateTime.hpp"

#include <date/date.h>
#include <gtest/gtest.h>

namespace {

std::string Utc(eng::DateTime t) { return date::format("%Y-%m-%dT%H:%M:%S", t); }

// The date library reads seconds that are not digits into a number it never set: with the stack
// under it full of not-a-number bytes, that number is one, and turning it into ticks is caught.
[[gnu::noinline]] void DirtyStack() {
  volatile unsigned char junk[64 * 1024];
  for (unsigned char& b : const_cast<unsigned char(&)[sizeof junk]>(junk)) b = 0xFF;
}

TEST(DateTimeTest, ExactFormatsOfWorldTimeServices) {
  const char* kMicro = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
  struct Case {
    const char* text;
    const char* format;
    const char* utc;  // null: does not parse
  } cases[] = {
      {"2026-12-23T19:56:12.123456+02:00", kMicro, "2026-12-23T17:56:12.1234560"},
      {"2026-12-23T19:56:12.123456-05:30", kMicro, "2026-12-24T01:26:12.1234560"},
      {"2026-12-23T19:56:12+00:00", kMicro, "2026-12-23T19:56:12.0000000"},
      {"2026-12-23T19:56Z", "yyyy-MM-dd'T'HH:mmzzz", "2026-12-23T19:56:00.0000000"},
      {"23/12/2026 19:56:12.1234567 +01:00", "dd/MM/yyyy HH:mm:ss.fffffff zzz", "2026-12-23T18:56:12.1234567"},
      {"2026-13-23T19:56:12.123456+02:00", kMicro, nullptr},         // month 13
      {"2026-02-30T19:56:12.123456+02:00", kMicro, nullptr},         // no such day
      {"2026-12-23T19:56:12.123456+02:00junk", kMicro, nullptr},     // text after the date
      {"2026-12-23T19:56:12.123456+15:00", kMicro, nullptr},         // offset beyond 14 h
      {"", kMicro, nullptr},
      {"2026-12-23T19:56:x2.123456+02:00", kMicro, nullptr},         // seconds that are not digits
      {"2026-12-23T19:56:", "yyyy-MM-dd'T'HH:mm:ss", nullptr},          // no seconds at all
      {"2026-12-23T19:56:12.123456-K", kMicro, nullptr},             // a minus sign without hours
      {"2026-12-23T19:56:12.123456+02:00", "yyyy-MMM-dd", nullptr},  // a format that is not read
      {"2026-12-23T19:56:12.123456+02:00", "yyyy-MM-dd'T", nullptr},  // an open quote
  };
  for (const Case& c : cases) {
    DirtyStack();
    eng::DateParse r = eng::ParseDateExact(c.text, c.format);
    if (!c.utc) {
      EXPECT_FALSE(r.ok) << c.text << " as " << c.format;
      EXPECT_FALSE(r.error.empty()) << c.text;
      continue;
    }
    ASSERT_TRUE(r.ok) << c.text << " as " << c.format << ": " << r.error;
    EXPECT_EQ(Utc(r.value), c.utc) << c.text;
  }
}

TEST(DateTimeTest, RoundTripTextKeepsTheInstantToTheTick) {
  eng::DateTime t = eng::DateTimeNow() + eng::TimeSpan{3};
  std::string text = eng::ToRoundTripText(t);
  EXPECT_EQ(text.size(), 33u) << text;  // 2026-12-23T19:56:12.1234567+00:00
  eng::DateParse back = eng::ParseRoundTripText(text);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.value, t);

  EXPECT_EQ(Utc(eng::ParseRoundTripText("2026-12-23T19:56:12.1234567Z").value), "2026-12-23T19:56:12.1234567");
  EXPECT_TRUE(eng::ParseRoundTripText("2026-12-23T19:56:12.1234567").ok) << "local time without an offset";
  for (const char* bad : {"", "yesterday", "2026-12-23", "9999999-01-01T00:00:00.0000000+00:00",
                          "2026-12-23T19:56:12.1234567+00:00\n",
                          "2026-02-28T23:59:u9.0000000Z", "2026-02-28T23:59:", "2026-12-23T19:56:12-x0:00"}) {
    DirtyStack();
    EXPECT_FALSE(eng::ParseRoundTripText(bad).ok) << bad;
  }
}

}  // namespace
