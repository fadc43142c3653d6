#pragma once
// Exposes the game state's track calls as operations that layouts can wire to events and buttons.
#include "platform/engine/Component.hpp"

class KivoDemo : public eng::Component {
 public:
  void TaskComplete();
  void GameLoose(int reasonIndex = 0);
  void PauseTimer();
  void ResumeTimer();
};
