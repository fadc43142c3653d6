#pragma once
// On an opponent car: holds it on the grid until the race starts, then restarts its computer
// driver. The race has started when the player's car, held by the pre-race screen, is let go at
// the end of the countdown, so every opponent leaves together with the player, not only the one
// that the pre-race screen shows.
#include "platform/engine/Component.hpp"

class OpponentStartHold : public eng::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  bool playerHeld_ = false;  // the player's car has been seen held
};
