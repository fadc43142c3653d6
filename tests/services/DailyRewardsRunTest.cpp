// The game as a process against the loopback world-time server: four launches of one profile,
// each claiming what its day offers, the last one with the server down.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/engine/DateTime.hpp"
#include "platform/engine/Files.hpp"
#include "support/TestEngine.hpp"
#include "support/WorldClockServer.hpp"

namespace {

using json = nlohmann::json;

// Runs the game headless on the calendar's scene; its whole output. Only fixed words and the
// server's loopback address reach the shell. No address: no --world-clock.
std::string Launch(const test::TempDir& dir, const std::string& clockUrl) {
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + STUNTWAY_BINARY + " --headless --scene DailyRewards --data-dir " +
                    dir.path() + (clockUrl.empty() ? "" : " --world-clock " + clockUrl) +
                    " --daily-claim --dump-ui --realtime --frames 30 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
  }
  return out;
}

json ReadJson(const std::string& path) {
  auto text = eng::ReadFile(path);
  return text ? json::parse(*text, nullptr, false) : json();
}

TEST(DailyRewardsRunTest, ClaimsDayOneThenDayTwoAfterADayThenDayOneAfterTwoDaysAndNothingWithoutAClock) {
  test::TempDir profile;
  test::WorldClockServer server;
  struct Launch_ {
    double shiftHours;  // of the server's time from the device's
    int day;            // claimed; 0: none
    int coins;          // in the progress file afterwards
  } launches[] = {{0, 1, 100}, {25, 2, 300}, {75, 1, 400}, {75, 0, 400}};
  for (const Launch_& l : launches) {
    server.Shift(l.shiftHours);
    if (l.day == 0) server.Stop();
    std::string out = Launch(profile, server.url());
    json prefs = ReadJson(profile.file("prefs.json"));
    json save = ReadJson(profile.file("SavedGame.json"));
    SCOPED_TRACE("server shifted by " + std::to_string(l.shiftHours) + " h");
    ASSERT_TRUE(prefs.is_object() && save.is_object()) << out;
    EXPECT_EQ(save["Coins"], l.coins) << out;
    if (l.day == 0) {
      EXPECT_NE(out.find("Error Loading Cloud Clock: " + server.url() + " Error:connection refused"), std::string::npos)
          << out;
      EXPECT_EQ(out.find("Claimed!"), std::string::npos) << out;
      EXPECT_EQ(out.find("Daily Rewards"), std::string::npos) << "the window stays hidden\n" << out;
      EXPECT_NE(out.find("stuntway: ran 30 frames"), std::string::npos) << out;
      continue;
    }
    EXPECT_NE(out.find("DAYYYYYYY " + std::to_string(l.day)), std::string::npos) << out;
    EXPECT_NE(out.find("Reward ["), std::string::npos) << out;
    EXPECT_EQ(prefs["LastReward"]["int"], l.day) << prefs.dump();
    EXPECT_EQ(prefs["DebugTime"]["int"], 0) << prefs.dump();
    EXPECT_EQ(prefs["DoubleReward"]["int"], 2) << prefs.dump();
    eng::DateParse claimed = eng::ParseRoundTripText(prefs["LastRewardTime"]["string"].get<std::string>());
    ASSERT_TRUE(claimed.ok) << prefs.dump();
    eng::DateTime expected = eng::DateTimeNow() + eng::Hours(l.shiftHours);
    EXPECT_LT(std::chrono::abs(claimed.value - expected), std::chrono::minutes{2}) << prefs.dump();
  }
  std::string offline = Launch(profile, "");
  EXPECT_NE(offline.find("Cloud Clock: a headless run asks no network clock without --world-clock"), std::string::npos)
      << offline;
  EXPECT_EQ(offline.find("Claimed!"), std::string::npos) << offline;
}

}  // namespace
