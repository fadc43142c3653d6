#pragma once
// A racer's statistics, on the root of every racing car (the player's and each opponent's):
// display name and avatar, the race clock, the finish flag, progress along the level's waypoint
// path and the position in the race. The level controller takes the player's clock as the
// level's time in every mode; the rank manager reads the remaining path and writes `rank`.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/vehicle/WaypointPath.hpp"

class VehicleStats : public eng::Component {
 public:
  // A waypoint this near (on the ground plane, at the racer's own height) counts as passed.
  static constexpr float waypointReachDistance = 15;

  std::string racerName;
  std::string avatar;  // picture path under assets/
  bool randomizeRacerName = false;
  std::vector<std::string> racerNames = {"William", "James",  "Noah",     "Michael", "Daniel",
                                         "Matthew", "Henry",  "Jack",     "Andrew",  "Robert",
                                         "Adam",    "Leonardo", "George", "Maxwell", "Alex"};
  int rank = 0;  // 1 = leading; 0 until the first ranking
  eng::Ref<eng::WaypointPath> waypointsContainer;
  int currentWaypoint = 0;  // the waypoint the racer heads for
  float levelElapsedTime = 0;
  bool isRaceCompleted = false;

  float ElapsedTime() const { return levelElapsedTime; }
  // Length of the path from the waypoint the racer heads for to the last one; the racer's own
  // distance to that waypoint is not part of it.
  float GetDistanceFromLastPoint() const;
  void RaceComplete() { isRaceCompleted = true; }

  void Start() override;
  void Update() override;
};
