// The game as a process: the bot plays the gameplay scene's career levels one run after another
// on one profile, as a fresh installation does, and each run's outcome reaches the progress file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/ProgramRun.hpp"
#include "support/TestEngine.hpp"

namespace {

TEST(GameplayProgram, TheBotPlaysEachCareerLevelInTurnAndTheProgressFileKeepsItsWinnings) {
  test::TempDir profile;
  int coins = 0;
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    test::ProgramRun r = test::RunProgram("--headless --scene GamePlay --bot --data-dir " + profile.path());
    const std::string log = r.out + r.err;  // the outcome line is the log's
    EXPECT_EQ(r.status, 0) << log;
    std::smatch m;
    std::regex line("outcome: CAREER level " + std::to_string(level) + " won, time \\d\\d : \\d\\d, stars (\\d), coins paid (\\d+)");
    ASSERT_TRUE(std::regex_search(log, m, line)) << log;
    int stars = std::stoi(m[1]), paid = std::stoi(m[2]);
    EXPECT_GE(stars, 1) << "the bot drives through the stars";
    // 50, 75 and 100 coins a star on the first three levels.
    EXPECT_EQ(paid, (level == 1 ? 50 : level == 2 ? 75 : 100) * stars);
    coins += paid;
    nlohmann::json save = test::ReadJson(profile.file("SavedGame.json"));
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["Coins"], coins);
    EXPECT_EQ(save["CareerModeLevel"], level + 1);
    EXPECT_GT(save["careerLevelBestTime"][level - 1].get<double>(), 0);
  }
  nlohmann::json prefs = test::ReadJson(profile.file("prefs.json"));
  EXPECT_EQ(prefs["FirstTime"]["int"], 1) << "the first run was the fresh installation's first gameplay";
}

}  // namespace
