#pragma once
// Spins an object about the vertical axis at 100 degrees per second of game time.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

class Rotate : public eng::Component {
 public:
  eng::Vec3 angle;
  void Start() override;
  void Update() override;
};
