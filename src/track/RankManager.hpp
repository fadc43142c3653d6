#pragma once
// Race positions. In a MULTIPLAYER race it collects every racer of the scene 0.1 s after it
// starts (the spawned opponents exist by then) and, from a second later, ranks them every 0.1 s
// of game time by the path each still has to cover, fewest metres first; racers with equal
// length keep their order in the list. The first finish stops the ranking, so the positions
// freeze as they were just before. In every other mode it removes its own object at once.
#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

class VehicleStats;

class RankManager : public eng::Component {
 public:
  static eng::Ref<RankManager> Instance;

  std::vector<eng::Ref<VehicleStats>> racers;  // in the order the scene search returned them
  // Each racer's remaining path at the last ranking, in the order of `racers`.
  std::vector<std::pair<eng::Ref<VehicleStats>, float>> _racers;

  int TotalRacers() const { return int(_racers.size()); }
  // The racers in the order of `racers`.
  std::vector<VehicleStats*> GetRacerVehicles() const;
  void StopUpdatingRanks();
  void UpdateRanks();

  void Awake() override;
  void Start() override;

 private:
  eng::Routine CollectRacers();
  std::vector<size_t> order_;  // reused by each ranking
};
