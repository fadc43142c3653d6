/*
 * Runs a racer's clock and moves it along the waypoint path. Update counts time in every mode
 * until the finish, but advances `currentWaypoint` only in a MULTIPLAYER race;
 * GetDistanceFromLastPoint turns that index into the remaining length that the ranking sorts by.
 */
#include "track/VehicleStats.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "state/GameManager.hpp"

namespace {
bool InRace() { return GameManager::Instance().currentGameMode == GameMode::MULTIPLAYER; }
}  // namespace

float VehicleStats::GetDistanceFromLastPoint() const {
  const eng::WaypointPath* path = waypointsContainer.get();
  // Racers without a path all report 0 and so tie in the ranking.
  if (!path || currentWaypoint < 0) return 0;
  return path->LengthFrom(currentWaypoint);
}

void VehicleStats::Start() {
  if (randomizeRacerName && !racerNames.empty())
    racerName = racerNames[size_t(eng::Random::Range(0, int(racerNames.size())))];
  if (InRace()) waypointsContainer = eng::WaypointPath::FindInScene();
}

void VehicleStats::Update() {
  if (!isRaceCompleted) levelElapsedTime += eng::Time::deltaTime();
  if (!InRace()) return;
  if (!waypointsContainer) {
    // Start may have found no path, so the search repeats each frame until one turns up; progress
    // begins on the frame after.
    waypointsContainer = eng::WaypointPath::FindInScene();
    return;
  }
  if (currentWaypoint >= 0 && currentWaypoint < waypointsContainer->count()) {
    eng::Vec3 waypoint = waypointsContainer->Position(currentWaypoint);
    waypoint.y = transform().position().y;
    // Passes at most one waypoint per frame. After the last one the index equals count() and stays
    // there.
    if (transform().InverseTransformPoint(waypoint).Length() < waypointReachDistance) ++currentWaypoint;
  }
}

ENG_COMPONENT(VehicleStats) {
  t.field("racerName", &VehicleStats::racerName);
  t.field("avatar", &VehicleStats::avatar);
  t.field("randomizeRacerName", &VehicleStats::randomizeRacerName);
  t.field("racerNames", &VehicleStats::racerNames);
  t.field("rank", &VehicleStats::rank);
  t.field("waypointsContainer", &VehicleStats::waypointsContainer);
  t.field("currentWaypoint", &VehicleStats::currentWaypoint);
  t.field("levelElapsedTime", &VehicleStats::levelElapsedTime);
  t.field("isRaceCompleted", &VehicleStats::isRaceCompleted);
  t.op("RaceComplete", &VehicleStats::RaceComplete);
}
