/*
 * Runs a timed boost through one flag: ActivateNitro records the speed and sets it, Update
 * enforces the raised speed while it is set, and a delayed StopNitro clears it. Without a
 * rigidbody the car is not moved.
 */
#include "track/PlayerNitro.hpp"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

namespace {
// Shortest form that reads back as the same number: "6", "12.5".
std::string Number(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buf, r.ptr);
}
}  // namespace

void PlayerNitro::Start() { thisRb = GetComponent<eng::Rigidbody>(); }

void PlayerNitro::ActivateNitro(float durationInSeconds, float increase) {
  increaseInVelocity = increase;
  for (auto& p : nitroParticles)
    if (p) p->SetActive(true);
  velocityBeforeNitro = thisRb ? thisRb->velocity().Length() : 0;
  eng::Log::Info("Velocity Before " + Number(velocityBeforeNitro));
  activated = true;
  // Drops the stop still pending from an earlier boost. With 3 s boosts at 0 s and 2 s, it would
  // otherwise end the second at 3 s instead of 5 s.
  CancelInvoke("StopNitro");
  Invoke("StopNitro", durationInSeconds);
}

void PlayerNitro::Update() {
  if (activated && thisRb) thisRb->SetVelocity(transform().forward() * (velocityBeforeNitro + increaseInVelocity));
}

void PlayerNitro::ApplyInstantForce(float fAmount) {
  // Multiplying by mass cancels the division in the impulse: 1000 kg and 5 give 5000, which adds 5
  // m/s.
  if (thisRb) thisRb->AddForce(transform().forward() * (thisRb->mass * fAmount), eng::ForceMode::Impulse);
}

ENG_COMPONENT(PlayerNitro) {
  t.field("nitroParticles", &PlayerNitro::nitroParticles);
  t.field("increaseInVelocity", &PlayerNitro::increaseInVelocity);
  t.field("thisRb", &PlayerNitro::thisRb);
  t.field("velocityBeforeNitro", &PlayerNitro::velocityBeforeNitro);
  t.field("activated", &PlayerNitro::activated);
  t.op("StopNitro", &PlayerNitro::StopNitro);
  t.op("ApplyInstantForce", &PlayerNitro::ApplyInstantForce);
}
