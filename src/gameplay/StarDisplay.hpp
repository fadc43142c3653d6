#pragma once
// The stars of a results panel: up to three star pictures that appear one after another, each
// with a small pop, on real time (the world behind the panel stands nearly still).
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

class StarDisplay : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> stars;  // the filled stars, shown left to right
  float interval = 0.35f;                        // real seconds between two stars

  // Shows `count` stars (at most as many as there are), one after another.
  void ShowStars(int count);

 private:
  eng::Routine Reveal(int count);
  eng::RoutineHandle reveal_;
};
