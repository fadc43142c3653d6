// What a UI script may say: a step with a number that is not a usable count of seconds or
// presses is refused with its line when the script is read, rather than hanging the run (a
// wait of "nan" never ends) or overflowing a count of presses.
#include <gtest/gtest.h>

#include <string>

#include "app/UiScript.hpp"
#include "platform/engine/Files.hpp"
#include "support/TestEngine.hpp"

namespace {

TEST(UiScriptLoad, NumbersThatCannotCountAreRefusedWithTheirLine) {
  test::TempDir dir;
  const std::string file = dir.file("script.txt");
  struct Case {
    const char* step;
    const char* refusal;  // empty: read
  };
  const Case cases[] = {
      {"wait 0.5", ""},
      {"key Down 3", ""},
      {"wait-for Canvas/Play 2", ""},
      {"wait nan", "'wait' needs a number of seconds"},
      {"wait inf", "'wait' needs a number of seconds"},
      {"wait-for Canvas/Play nan", "'wait-for' needs"},
      {"wait-scene MainMenu -inf", "'wait-scene' needs"},
      {"key Escape nan", "'key' needs a whole number of presses"},
      {"key Escape 1e30", "'key' needs a whole number of presses"},
      {"key Escape 2.5", "'key' needs a whole number of presses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ASSERT_TRUE(eng::WriteFileAtomic(file, std::string("say start\n") + c.step + "\n"));
    app::UiScript script;
    std::string error;
    bool read = script.Load(file, error);
    if (*c.refusal == 0) {
      EXPECT_TRUE(read) << error;
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find(":2: " + std::string(c.refusal)), std::string::npos) << error;
    }
  }
}

}  // namespace
