// The game as a process: the bot plays every level of the gameplay scene on a fresh profile. A
// career level it must win cleanly: every objective gate in turn, the finish inside the level's
// clock (a time-based level's own, or the one the time trial plays it against), at least one
// star, the results panel, and the coins the level pays for its stars in the progress file. A race it must finish with every racer ranked and none stuck for
// good. The runs go side by side, a few processes at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Files.hpp"
#include "support/ProgramRun.hpp"

namespace {

const nlohmann::json& Controller() {
  static const nlohmann::json controller = [] {
    nlohmann::json scene = test::ReadJson(eng::Paths::Join(STUNTWAY_SOURCE_ASSETS, "scenes/GamePlay.json"));
    for (auto& o : scene["objects"])
      if (o.value("id", "") == "controller")
        for (auto& c : o["components"])
          if (c["type"] == "Kivo_GameController") return c;
    return nlohmann::json::object();
  }();
  return controller;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct LevelRun {
  test::ProgramRun run;
  nlohmann::json save;
};

// Plays levels 1 to `count` of `mode`, each in its own process on its own fresh profile, a few
// side by side.
std::vector<LevelRun> PlayAll(int count, const std::string& mode) {
  std::vector<LevelRun> runs(static_cast<size_t>(count));
  const size_t side = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 4u);
  for (size_t first = 0; first < runs.size(); first += side) {
    std::vector<std::future<void>> batch;
    for (size_t i = first; i < std::min(runs.size(), first + side); ++i)
      batch.push_back(std::async(std::launch::async, [&runs, i, mode] {
        test::TempDir data;
        runs[i].run = test::RunProgram("--headless --scene GamePlay --mode " + mode + " --level " +
                                       std::to_string(i + 1) +
                                       " --bot --seed 7 --frame-time 0.02 --frames 6000 --dump-ui --data-dir '" +
                                       data.path() + "'");
        runs[i].save = test::ReadJson(data.file("SavedGame.json"));
      }));
    for (auto& f : batch) f.get();
  }
  return runs;
}

TEST(LevelRun, TheBotWinsEveryCareerLevelThroughEachObjectiveWithAStarAndIsPaidForItsStars) {
  const nlohmann::json& c = Controller();
  const nlohmann::json& levels = c["Levels"];
  ASSERT_TRUE(levels.is_array() && !levels.empty());
  const int last = c.value("PlayableLevels", 0);
  ASSERT_EQ(last, int(levels.size())) << "every career level is playable";
  std::vector<LevelRun> runs = PlayAll(last, "CAREER");
  for (int n = 1; n <= last; ++n) {
    SCOPED_TRACE("career level " + std::to_string(n));
    const nlohmann::json& level = levels[size_t(n - 1)];
    const test::ProgramRun& r = runs[size_t(n - 1)].run;
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    std::regex line("outcome: CAREER level " + std::to_string(n) + " won, time (\\d\\d) : (\\d\\d), stars (\\d+), coins paid (\\d+)");
    ASSERT_TRUE(std::regex_search(r.out, m, line)) << r.out.substr(0, 400);
    int seconds = std::stoi(m[1]) * 60 + std::stoi(m[2]), stars = std::stoi(m[3]), paid = std::stoi(m[4]);
    // Inside the level's clock; a level without one still has the clock the time trial plays it
    // against (else the trial's timer runs below zero and never ends the level).
    EXPECT_LT(seconds, level.value("Minutes", 0) * 60 + level.value("Seconds", 0))
        << (level.value("isTimeBased", false) ? "inside the level's clock" : "inside the time trial's clock");
    // Only the objective on show can be reached, so each gate counted was the next one in turn.
    EXPECT_EQ(Count(r.err, "Level Completed"), int(level["Objectives"].size()));
    EXPECT_EQ(Count(r.err, "back on the path"), 0) << "the bot never had to be put back on the road";
    EXPECT_GE(stars, 1);
    // The last level ends the career on its own panel and pays nothing; the others pay per star.
    std::string panel = n == last ? "FinalComplete" : "LevelComplete";
    EXPECT_NE(r.out.find("\n" + panel + " active=true"), std::string::npos) << "the results panel is up";
    EXPECT_EQ(paid, n == last ? 0 : level.value("coinsReward", 0) * stars);
    const nlohmann::json& save = runs[size_t(n - 1)].save;
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["Coins"], paid);
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  }
}

// "race ranks: 1. Noah 00 : 22; 2. Falcon (player) 00 : 23; ..." -> the racers' names.
std::vector<std::string> Racers(const std::string& out) {
  std::vector<std::string> names;
  std::smatch line;
  if (!std::regex_search(out, line, std::regex("race ranks:([^\n]*)"))) return names;
  std::string rest = line[1];
  std::regex entry(R"( \d+\. (\S+))");
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), entry); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

TEST(LevelRun, TheBotFinishesEveryRaceAndNoOpponentIsLeftStuck) {
  const nlohmann::json& races = Controller()["multiplayerLevels"];
  ASSERT_TRUE(races.is_array() && !races.empty());
  std::vector<LevelRun> runs = PlayAll(int(races.size()), "MULTIPLAYER");
  for (size_t n = 1; n <= races.size(); ++n) {
    SCOPED_TRACE("race " + std::to_string(n));
    const test::ProgramRun& r = runs[n - 1].run;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("outcome: MULTIPLAYER level " + std::to_string(n) + " won"), std::string::npos)
        << r.out.substr(0, 400);
    std::vector<std::string> racers = Racers(r.out);
    EXPECT_GE(racers.size(), 3u) << "the player and two opponents or more";
    EXPECT_LE(racers.size(), 6u);
    // A car off the road or stuck is put back on it: once or twice in a race after a bump in
    // the pack is racing; more means a road that throws cars off, or a car stuck for good.
    int putBack = 0;
    for (const std::string& name : racers) putBack += Count(r.err, "AI driver of '" + name + "' back on the path");
    EXPECT_LE(putBack, 2);
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
  }
}

}  // namespace
