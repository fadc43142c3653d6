#pragma once
// What a car throws off as it drives: tyre smoke while the handbrake slides it or the tyres
// slip sideways, a puff of smoke when it lands hard after a jump, and sparks where its body
// scrapes or hits something. The particle systems are the car's children (templates under
// templates/effects/); this only decides when they emit.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {

class ParticleSystem;
class VehicleController;

class CarEffects final : public Component {
 public:
  Ref<ParticleSystem> smoke, sparks;
  float smokeSpeed = 15;      // km/h; slower slides raise no smoke
  float slipSpeed = 4;        // m/s of sideways slide that smokes without the handbrake
  float landingSpeed = 6;     // m/s downwards at touch-down for a landing puff
  float scrapeSpeed = 3;      // m/s of impact for sparks

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;

  bool smoking() const { return smoking_; }

 private:
  VehicleController* car_ = nullptr;
  float airTime_ = 0, fallSpeed_ = 0;
  bool smoking_ = false;
};

}  // namespace eng
