#pragma once
// A volume on a tutorial level that tells the tutorial a step is done when the player's car
// drives into it.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class GameTutorial;

class TutorialTrigger : public eng::Component {
 public:
  eng::Ref<GameTutorial> tutorial;
  int step = 1;

  void OnTriggerEnter(eng::Collider& other) override;
};
