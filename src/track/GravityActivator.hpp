#pragma once
// Lets prepared objects fall when a car enters its trigger volume.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/physics/Rigidbody.hpp"

class GravityActivator : public eng::Component {
 public:
  int layerToCompare = 8;
  std::vector<eng::Ref<eng::Rigidbody>> objectsToActivateGravityUpon;

  void OnTriggerEnter(eng::Collider& other) override;
};
