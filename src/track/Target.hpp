#pragma once
// The finish point of an objective. The player's car reaching it completes the objective; an
// opponent reaching it ends that opponent's race. The first racer to arrive freezes the race
// positions. Control is taken from the player's car, and its clock stopped, only when this
// objective ends the level or in a race: at an earlier objective the car drives on to the next.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class Target : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Sparkls;  // optional effect shown when the player arrives

  void OnTriggerEnter(eng::Collider& other) override;
};
