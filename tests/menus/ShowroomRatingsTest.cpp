// The showroom's bars show what each car does: the catalogue's ratings are the ones the
// measuring strip (stuntway_rate_cars) gets from the cars as they are now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Files.hpp"
#include "support/TestEngine.hpp"

namespace {

using nlohmann::json;

json ReadJson(const std::string& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

json Catalogue() {
  json showroom = ReadJson(std::string(STUNTWAY_SOURCE_ASSETS) + "/templates/menus/Showroom.json");
  for (const json& c : showroom["components"])
    if (c["type"] == "Kivo_PlayerSelection") return c["Players"];
  return json();
}

TEST(ShowroomRatings, AreWhatTheMeasuringStripMeasuresOnEveryCar) {
  test::TempDir out;
  std::string tool = (std::filesystem::path(STUNTWAY_BINARY).parent_path() / "stuntway_rate_cars").string();
  std::string cmd = "'" + tool + "' --assets '" + STUNTWAY_SOURCE_ASSETS + "' >'" + out.file("ratings.json") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  json measured = ReadJson(out.file("ratings.json"));
  json players = Catalogue();
  ASSERT_EQ(measured.size(), 20u);
  ASSERT_EQ(players.size(), 20u);
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(players[i]["Name"].get<std::string>());
    EXPECT_EQ(measured[i]["Name"], players[i]["Name"]);
    // A build with other optimisations may round a last digit the other way.
    for (const char* rating : {"Speed", "Acceleration", "Handling"})
      EXPECT_NEAR(measured[i][rating].get<int>(), players[i][rating].get<int>(), 1) << rating;
  }
}

}  // namespace
