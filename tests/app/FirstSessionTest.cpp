// The game as a process, played through its screens by a UI script as a new player would: from a
// fresh installation through consent, splash and language, the first level, the profile, the
// showroom (three coin videos buy the second car) and a career level, back to the main menu.
// What the session earned and chose must be in the progress file and the preferences after it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.hpp"
#include "support/TestEngine.hpp"

namespace {

using nlohmann::json;

// Short ads, so the session's videos and interstitials take a moment each.
const char* kFastAds = "interstitial.duration=1,interstitial.latency=0.2,rewarded.duration=2,rewarded.latency=0.3";

// Both streams, since the outcome and the script's lines are the log's.
struct Session {
  int status = -1;
  std::string out;
};

Session Play(const test::TempDir& profile) {
  test::ProgramRun r = test::RunProgram("--headless --data-dir " + profile.path() + " --ui-script " + STUNTWAY_SOURCE_ASSETS +
                                        "/../tests/data/walk/first-session.txt --ads-sim " + kFastAds);
  return {r.status, r.out + r.err};
}

json Read(const std::string& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

TEST(FirstSession, ANewPlayersPathThroughEveryScreenEndsSavedInTheProgressAndPreferences) {
  test::TempDir profile;
  Session s = Play(profile);
  ASSERT_EQ(s.status, 0) << s.out;
  EXPECT_NE(s.out.find("outcome: CAREER level 1 won"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("ui-script: done"), std::string::npos) << s.out;

  json save = Read(profile.file("SavedGame.json"));
  ASSERT_TRUE(save.is_object()) << s.out;
  EXPECT_EQ(save["language"], 9) << "German, chosen on the first run's language screen";
  EXPECT_EQ(save["playerName"], "  Ada  ") << "saved as typed";
  EXPECT_EQ(save["playerAvatarIndex"], 2);
  EXPECT_EQ(save["CareerModeLevel"], 2) << "the first level was won";
  EXPECT_GT(save["careerLevelBestTime"][0].get<double>(), 0);
  ASSERT_GE(save["players"].size(), 2u);
  EXPECT_EQ(save["players"][1]["Locked"], false) << "the second car was bought";
  int paid = 0;
  if (size_t at = s.out.find("coins paid "); at != std::string::npos) paid = std::atoi(s.out.c_str() + at + 11);
  json showroom = Read(std::string(STUNTWAY_SOURCE_ASSETS) + "/templates/menus/Showroom.json");
  int price = 0;
  for (const json& c : showroom["components"])
    if (c["type"] == "Kivo_PlayerSelection") price = c["Players"][1]["cashPrice"];
  EXPECT_GT(price, 0);
  EXPECT_EQ(save["Coins"], paid + 3 * 1000 - price) << "the level's coins and three videos, less the car";

  json prefs = Read(profile.file("prefs.json"));
  ASSERT_TRUE(prefs.is_object());
  for (const char* key : {"IsFirsttime", "LANGUAGE_SELECTED", "FIRST_TIME", "FirstTime", "unlockcar1"})
    EXPECT_EQ(prefs[key]["int"], 1) << key;
}

}  // namespace
