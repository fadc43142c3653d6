// Racer statistics: the race clock and the progress along the waypoint path.
#include <gtest/gtest.h>

#include "../support/TestEngine.hpp"
#include "TrackTestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/vehicle/WaypointPath.hpp"
#include "state/GameManager.hpp"
#include "track/VehicleStats.hpp"

namespace {

// Waypoints along z at 0, 20, 40, 100.
eng::WaypointPath* StraightPath() {
  auto* g = eng::GameObject::Create("Waypoints");
  for (float z : {0.f, 20.f, 40.f, 100.f})
    eng::GameObject::Create("WP", &g->transform())->transform().SetLocalPosition({0, 0, z});
  auto* p = g->AddComponent<eng::WaypointPath>();
  p->closed = false;
  return p;
}

TEST(VehicleStats, ClockRunsInEveryModeUntilTheRaceIsCompleted) {
  tracktest::ModeScope career(GameMode::CAREER);
  test::EngineFixture f;
  StraightPath();
  auto* stats = eng::GameObject::Create("Car")->AddComponent<VehicleStats>();
  f.engine->RunFrames(50, 0.02f);
  EXPECT_NEAR(stats->ElapsedTime(), 1.0f, 0.03f);
  EXPECT_FALSE(stats->waypointsContainer);  // no path is looked for outside a race
  EXPECT_EQ(stats->currentWaypoint, 0);
  eng::Time::SetTimeScale(0.5f);
  f.engine->RunFrames(50, 0.02f);
  eng::Time::SetTimeScale(1);
  EXPECT_NEAR(stats->ElapsedTime(), 1.5f, 0.03f);  // scaled time
  stats->RaceComplete();
  float stopped = stats->ElapsedTime();
  f.engine->RunFrames(50, 0.02f);
  EXPECT_EQ(stats->ElapsedTime(), stopped);
}

TEST(VehicleStats, AdvancesOneWaypointAFrameWithinReachAndMeasuresThePathLeft) {
  tracktest::ModeScope race(GameMode::MULTIPLAYER);
  test::EngineFixture f;
  auto* car = eng::GameObject::Create("Car");
  car->transform().SetPosition({14, 30, 0});  // height does not count, only x and z
  auto* stats = car->AddComponent<VehicleStats>();
  f.engine->Frame(0.02f);
  EXPECT_FALSE(stats->waypointsContainer);  // made after the racer: found on a later frame
  eng::WaypointPath* path = StraightPath();
  f.engine->Frame(0.02f);
  EXPECT_EQ(stats->waypointsContainer.get(), path);
  EXPECT_EQ(stats->currentWaypoint, 0);
  EXPECT_FLOAT_EQ(stats->GetDistanceFromLastPoint(), 100);
  f.engine->Frame(0.02f);  // 14 from waypoint 0: passed; 24.4 from waypoint 1: not
  f.engine->Frame(0.02f);
  EXPECT_EQ(stats->currentWaypoint, 1);
  EXPECT_FLOAT_EQ(stats->GetDistanceFromLastPoint(), 80);
  car->transform().SetPosition({0, 0, 30});  // within reach of waypoints 1 and 2: one a frame
  f.engine->Frame(0.02f);
  EXPECT_EQ(stats->currentWaypoint, 2);
  f.engine->Frame(0.02f);
  EXPECT_EQ(stats->currentWaypoint, 3);  // past the second-to-last: nothing left
  EXPECT_EQ(stats->GetDistanceFromLastPoint(), 0);
  car->transform().SetPosition({15, 0, 100});  // exactly 15 away is not within reach
  f.engine->RunFrames(3, 0.02f);
  EXPECT_EQ(stats->currentWaypoint, 3);
}

// The path keeps its waypoints' positions between reads: a waypoint or the whole path moved
// shows in the next read.
TEST(VehicleStats, PathLeftFollowsWaypointsThatMove) {
  tracktest::ModeScope race(GameMode::MULTIPLAYER);
  test::EngineFixture f;
  eng::WaypointPath* path = StraightPath();
  auto* car = eng::GameObject::Create("Car");
  car->transform().SetPosition({500, 0, 0});  // out of reach: it stays at waypoint 0
  auto* stats = car->AddComponent<VehicleStats>();
  f.engine->Frame(0.02f);
  ASSERT_EQ(stats->waypointsContainer.get(), path);
  EXPECT_FLOAT_EQ(stats->GetDistanceFromLastPoint(), 100);
  path->Get(3)->SetLocalPosition({0, 0, 140});
  EXPECT_FLOAT_EQ(stats->GetDistanceFromLastPoint(), 140);
  path->transform().SetPosition({5, 0, 0});
  EXPECT_FLOAT_EQ(path->Position(2).x, 5);
  EXPECT_FLOAT_EQ(path->Position(3).z, 140);
}

TEST(VehicleStats, RandomNameComesFromThePool) {
  test::EngineFixture f;
  auto* stats = eng::GameObject::Create("Car")->AddComponent<VehicleStats>();
  stats->randomizeRacerName = true;
  stats->racerNames = {"Ada", "Bo"};
  auto* fixed = eng::GameObject::Create("Car2")->AddComponent<VehicleStats>();
  fixed->racerName = "Mine";
  f.engine->Frame(0.02f);
  EXPECT_TRUE(stats->racerName == "Ada" || stats->racerName == "Bo") << stats->racerName;
  EXPECT_EQ(fixed->racerName, "Mine");
  EXPECT_EQ(VehicleStats().racerNames.size(), 15u);
}

}  // namespace
