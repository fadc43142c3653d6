#pragma once
// The race HUD's live position of the player's car among the racers, "2/4". The panel shows
// only in a race, once the rank manager has ranked the racers.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class VehicleStats;
namespace eng {
class Text;
}

class RacePositionLabel : public eng::Component {
 public:
  eng::Ref<eng::Text> positionText;
  eng::Ref<eng::GameObject> panel;

  static std::string Format(int rank, int racers) { return std::to_string(rank) + "/" + std::to_string(racers); }

  void Update() override;

 private:
  eng::Ref<VehicleStats> player_;
};
