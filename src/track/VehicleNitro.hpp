#pragma once
// The nitro engine of a racing car, on its root next to the vehicle controller and the body.
// While `NOS` is on it pushes the car along its nose every physics step, up to a speed cap, and
// shows the afterburner flames once the car is moving. Nitro pads switch it on for a while; the
// boost button sets `NOS` directly and pushes with the last pad's force and cap.
#include "platform/anim/ParticleSystem.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Rigidbody.hpp"

class VehicleNitro : public eng::Component {
 public:
  enum class Mode : int {
    Acceleration = 0,  // velocity grows by forward × forceValue × step, whatever the mass
    Impulse = 1,       // velocity grows by forward × forceValue ÷ mass each step
  };
  // Below this speed (km/h) the flames stay off even while the nitro pushes.
  static constexpr float flamesMinimumKmh = 10;

  Mode mode = Mode::Acceleration;
  float forceValue = 10;
  float maxVelocity = 50;  // m/s; no push at or above it
  eng::Ref<eng::Rigidbody> m_rigidBody;
  eng::Ref<eng::ParticleSystem> AfterBurnerLeft, AfterBurnerRight;
  bool NOS = false;

  // Nitro on for `duration` seconds of scaled time with this force and cap; a later call
  // restarts the duration from its own moment.
  void ActivateNitro(float duration, float extraForceAmount, float maxVelocityToMaintain = 50);
  void DisableNitro() { NOS = false; }

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void ShowFlames(bool on);
};

ENG_ENUM(VehicleNitro::Mode, Acceleration, Impulse);
