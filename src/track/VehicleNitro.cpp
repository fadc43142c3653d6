/*
 * Pushes the car from the physics step while `NOS` is on and switches the flames. ActivateNitro
 * stores the force and cap, then arms a delayed DisableNitro; once that clears `NOS`, the next
 * physics step hides the flames.
 */
#include "track/VehicleNitro.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/vehicle/VehicleController.hpp"

void VehicleNitro::ActivateNitro(float duration, float extraForceAmount, float maxVelocityToMaintain) {
  NOS = true;
  forceValue = extraForceAmount;
  maxVelocity = maxVelocityToMaintain;
  // Without this an earlier timer would cut the new boost short: 3 s boosts begun at 0 s and 2 s
  // end at 5 s, not at 3 s.
  CancelInvoke("DisableNitro");
  Invoke("DisableNitro", duration);
}

void VehicleNitro::OnEnable() { m_rigidBody = GetComponent<eng::Rigidbody>(); }

void VehicleNitro::ShowFlames(bool on) {
  for (eng::ParticleSystem* flame : {AfterBurnerLeft.get(), AfterBurnerRight.get()})
    if (flame) flame->gameObject().SetActive(on);
}

void VehicleNitro::FixedUpdate() {
  if (!NOS) {
    ShowFlames(false);
    return;
  }
  eng::Rigidbody* body = m_rigidBody.get();
  // At the cap the flames keep the state the last step gave them.
  if (!body || body->velocity().Length() >= maxVelocity) return;
  body->AddForce(transform().forward() * forceValue,
                 mode == Mode::Acceleration ? eng::ForceMode::Acceleration : eng::ForceMode::Impulse);
  const auto* controller = GetComponent<eng::VehicleController>();
  ShowFlames(controller && controller->speed > flamesMinimumKmh);
}

ENG_COMPONENT(VehicleNitro) {
  t.field("mode", &VehicleNitro::mode);
  t.field("forceValue", &VehicleNitro::forceValue);
  t.field("maxVelocity", &VehicleNitro::maxVelocity);
  t.field("m_rigidBody", &VehicleNitro::m_rigidBody);
  t.field("AfterBurnerLeft", &VehicleNitro::AfterBurnerLeft);
  t.field("AfterBurnerRight", &VehicleNitro::AfterBurnerRight);
  t.field("NOS", &VehicleNitro::NOS);
  t.op("DisableNitro", &VehicleNitro::DisableNitro);
}
