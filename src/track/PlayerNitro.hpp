#pragma once
// A simpler nitro for a car: holds it at a fixed speed along its nose for a while, or gives it
// one instant push. Scenes bind these operations to buttons or events as they like.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/physics/Rigidbody.hpp"

class PlayerNitro : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> nitroParticles;  // switched on by ActivateNitro
  float increaseInVelocity = 10;                           // m/s over the speed at activation
  eng::Ref<eng::Rigidbody> thisRb;
  float velocityBeforeNitro = 0;
  bool activated = false;

  // Holds the car at its current speed plus `increaseInVelocity` for `durationInSeconds`.
  void ActivateNitro(float durationInSeconds, float increaseInVelocity);
  void StopNitro() { activated = false; }  // the particles stay on
  // Raises the speed along the car's nose by `fAmount` at once.
  void ApplyInstantForce(float fAmount);

  void Start() override;
  void Update() override;
};
