// The game as a process: the bot races each race level against the computer drivers and the
// results show one row per racer; a fall after a checkpoint with no video to watch opens the
// revive offer, whose time runs out on real time and loses the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "platform/engine/Files.hpp"
#include "support/ProgramRun.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the game as a separate program without a window and judges it by its exit status and by
// what it prints. Small parsers turn the text into values: the ranks line into racers by rank, the
// interface listing into the text of one element, the closing line into a frame count. One test
// compares the ranks with the rows on the results card, for two levels. The other first builds a
// changed copy of the assets in which the bot must fall, then follows the revive offer through the
// log.
struct Racer {
  std::string name;
  bool player = false;
};

// "race ranks: 1. Noah 00 : 22; 2. Falcon (player) 00 : 23; ..." by rank.
std::map<int, Racer> Ranks(const std::string& out) {
  // Stays empty when the output has no ranks line, which the caller's count of racers then
  // catches.
  std::map<int, Racer> ranks;
  std::smatch line;
  if (!std::regex_search(out, line, std::regex("race ranks:([^\n]*)"))) return ranks;
  // The iterators below point into this string, so it has to be a named copy that outlives the
  // loop.
  std::string rest = line[1];
  // For " 2. Falcon (player) 00 : 23;" the groups give rank 2, the name Falcon and a matched
  // player mark. Names may not contain spaces.
  std::regex entry(R"( (\d+)\. (\S+)( \(player\))? \d\d : \d\d( \(not finished\))?;?)");
  // A rank printed twice overwrites its first entry, so the map comes out smaller than the number
  // of racers.
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), entry); it != std::sregex_iterator(); ++it)
    ranks[std::stoi((*it)[1])] = {(*it)[2], (*it)[3].matched};
  return ranks;
}

// The text of a visible element in a --dump-ui listing, or "(none)".
std::string UiText(const std::string& out, const std::string& path) {
  std::smatch m;
  // The path goes into the pattern as it is and must follow white space, so it has to be written
  // from its beginning as the listing has it. A hidden element does not match and counts as
  // "(none)".
  std::regex line("\\s" + path + " active=true text=\"([^\"]*)\"");
  return std::regex_search(out, m, line) ? std::string(m[1]) : "(none)";
}

int FramesRun(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex("ran (\\d+) frames")) ? std::stoi(m[1]) : -1;
}

class RaceRun : public ::testing::TestWithParam<int> {};

TEST_P(RaceRun, TheBotFinishesWithARankAndEachRacerHasItsRow) {
  const int level = GetParam();
  // The player is included in these numbers.
  const int racers = level == 1 ? 4 : 6;
  test::TempDir data;
  // The seed is fixed and the data folder is new, so no earlier save plays a part. The frame
  // number is an upper limit.
  test::ProgramRun r = test::RunProgram("--headless --scene GamePlay --mode MULTIPLAYER --level " + std::to_string(level) +
                                        " --bot --seed 7 --frames 6000 --dump-ui --data-dir '" + data.path() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("outcome: MULTIPLAYER level " + std::to_string(level) + " won"), std::string::npos) << r.out;
  EXPECT_LT(FramesRun(r.out), 6000) << "the run ends once the results have shown";
  std::map<int, Racer> ranks = Ranks(r.out);
  ASSERT_EQ(int(ranks.size()), racers) << r.out;
  // Keys in a map are unique, so four of them running from 1 to 4 can only be 1, 2, 3 and 4.
  EXPECT_EQ(ranks.begin()->first, 1);
  EXPECT_EQ(ranks.rbegin()->first, racers) << "ranks 1 to the number of racers, each once";
  int players = 0;
  for (auto& [rank, racer] : ranks) {
    players += racer.player;
    std::string row = "RaceComplete/Card/ResultRow_" + std::to_string(rank);
    EXPECT_EQ(UiText(r.out, row + "/PositionText"), std::to_string(rank));
    EXPECT_EQ(UiText(r.out, row + "/NameText"), racer.name);
  }
  EXPECT_EQ(players, 1);
  EXPECT_EQ(UiText(r.out, "RaceComplete/Card/ResultRow_" + std::to_string(racers + 1) + "/NameText"), "(none)")
      << "no row beyond the racers";
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceRun, ::testing::Values(1, 2),
                         [](const auto& info) { return "Race" + std::to_string(info.param); });

// The game's data with the first race's road cut short after its first checkpoint and water
// instead of land around it, so that the bot drives off the road's end and falls.
void AssetsWithAShortRace(const fs::path& to) {
  const fs::path from = STUNTWAY_SOURCE_ASSETS;
  // Links each entry of a folder except the named ones, which are left out so that real folders or
  // changed files can take their place.
  auto mirror = [](const fs::path& src, const fs::path& dst, const std::set<std::string>& own) {
    fs::create_directories(dst);
    for (const auto& e : fs::directory_iterator(src))
      if (!own.count(e.path().filename().string())) fs::create_symlink(e.path(), dst / e.path().filename());
  };
  // Each folder on the way to a changed file must be a real one. Were "templates" itself a link,
  // the edits would be written into the source assets.
  mirror(from, to, {"templates"});
  mirror(from / "templates", to / "templates", {"levels", "scenery"});
  mirror(from / "templates/levels", to / "templates/levels", {"Race1.json"});
  mirror(from / "templates/scenery", to / "templates/scenery", {"Sunny.json"});
  // Reads from the source and writes to the copy, so the source stays as it is.
  auto edit = [&](const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    auto doc = nlohmann::json::parse(*eng::ReadFile((from / file).string()));
    change(doc);
    eng::WriteFileAtomic((to / file).string(), doc.dump());
  };
  // Keeps the first five pieces of the track, 0 to 4; the track must have at least that many.
  edit("templates/levels/Race1.json", [](nlohmann::json& race) {
    for (auto& child : race["children"])
      if (child["name"] == "Track") child["children"].erase(child["children"].begin() + 5, child["children"].end());
  });
  edit("templates/scenery/Sunny.json", [](nlohmann::json& scenery) {
    for (auto& child : scenery["children"])
      for (auto& component : child["components"])
        if (component["type"] == "Terrain") component["kind"] = "Water";
  });
}

TEST(RaceRun, AFallWithNoVideoToWatchLosesTheLevelWhenTheReviveOfferRunsOut) {
  test::TempDir dir;
  // The assets and the save data lie side by side in one temporary folder.
  AssetsWithAShortRace(fs::path(dir.path()) / "assets");
  test::ProgramRun r = test::RunProgram("--headless --scene GamePlay --mode MULTIPLAYER --level 1 --bot --seed 7 "
                                        "--frame-time 0.02 --frames 3000 --ads-sim rewarded.fill=0 --assets '" +
                                        dir.file("assets") + "' --data-dir '" + dir.file("data") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::smatch open, out;
  ASSERT_TRUE(std::regex_search(r.err, open, std::regex("ReviveOffer: offer open at ([0-9.]+) s real time, for 5 s")))
      << r.err;
  ASSERT_TRUE(std::regex_search(r.err, out, std::regex("ReviveOffer: offer's time ran out at ([0-9.]+) s real time")));
  // Both times come from the program's own log, so the time it took to start and to reach the fall
  // cancels out.
  EXPECT_NEAR(std::stod(out[1]) - std::stod(open[1]), 5, 0.05);
  EXPECT_NE(r.err.find("Show Ad Called ----------> Sequence ID : 0 | Scene : Rewarded Video"), std::string::npos)
      << "the bot asks for the video";
  EXPECT_NE(r.err.find("BrenxAdsManager --> showRewardedVideoAdEpicWin() no rewarded available"), std::string::npos)
      << "and there is none to watch";
  EXPECT_NE(r.out.find("outcome: MULTIPLAYER level 1 lost (fell off the track)"), std::string::npos) << r.out;
  // 3000 frames of 0.02 s are 60 s at most; stopping sooner shows that the run went on from the
  // offer to its end.
  EXPECT_LT(FramesRun(r.out), 3000) << "never left standing at 0.0001";
}

}  // namespace
