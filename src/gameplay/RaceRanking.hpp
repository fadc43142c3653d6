#pragma once
// What the race results need of the race's rank manager: its racers in ranking order. The rank
// manager of a race implements it; outside a race there is none and the results show no rows.
#include <vector>

class VehicleStats;

class RaceRanking {
 public:
  virtual ~RaceRanking() = default;
  virtual std::vector<VehicleStats*> GetRacerVehicles() = 0;

  // The live ranking of the loaded scenes, or null.
  static RaceRanking* Live();
};
