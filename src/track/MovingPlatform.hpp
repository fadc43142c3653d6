#pragma once
// Carries a car that drives onto it by making the car a child of the platform; the platform has
// a trigger volume and is moved by an animation or by other means.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

class MovingPlatform : public eng::Component {
 public:
  eng::Ref<eng::Transform> objectCatched;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};
