// The game as a process: the weakest car of three families each wins three career levels
// under the bot, so the levels ask nothing that only a light, quick car can do.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "support/ProgramRun.hpp"

namespace {

struct Drive {
  int car;
  const char* name;  // as the bot's log line names it
  int level;
};

TEST(CarFamiliesProgram, TheSlowestTruckPickupAndBuggyEachWinThreeLevels) {
  const std::vector<Drive> drives = {
      {5, "Titan", 1}, {5, "Titan", 2}, {5, "Titan", 3},  // heavy truck
      {7, "Rhino", 1}, {7, "Rhino", 2}, {7, "Rhino", 3},  // pickup
      {3, "Bolt", 1},  {3, "Bolt", 2},  {3, "Bolt", 3},   // off-road buggy
  };
  // Three runs side by side at a time: each is a whole game under the sanitizers.
  for (size_t first = 0; first < drives.size(); first += 3) {
    std::vector<test::TempDir> profiles(3);
    std::vector<std::future<test::ProgramRun>> runs;
    for (size_t i = first; i < std::min(first + 3, drives.size()); ++i)
      runs.push_back(std::async(std::launch::async, [&, i] {
        return test::RunProgram("--headless --scene GamePlay --mode CAREER --level " + std::to_string(drives[i].level) +
                                " --car " + std::to_string(drives[i].car) + " --bot --seed 7 --frames 9000 --data-dir '" +
                                profiles[i - first].path() + "'");
      }));
    for (size_t i = first; i < first + runs.size(); ++i) {
      const Drive& d = drives[i];
      SCOPED_TRACE(std::string(d.name) + " on level " + std::to_string(d.level));
      test::ProgramRun r = runs[i - first].get();
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.err.find(std::string("Bot driving '") + d.name + "'"), std::string::npos) << r.err;
      EXPECT_NE(r.out.find("outcome: CAREER level " + std::to_string(d.level) + " won"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
