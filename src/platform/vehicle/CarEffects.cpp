#include "platform/vehicle/CarEffects.hpp"

#include <cmath>

#include "platform/anim/ParticleSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace eng {

void CarEffects::Awake() { car_ = GetComponent<VehicleController>(); }

void CarEffects::FixedUpdate() {
  if (!car_ || !car_->rigidbody()) return;
  Rigidbody& rb = *car_->rigidbody();
  Vec3 v = rb.velocity();
  bool grounded = car_->groundedWheels >= 2;
  float sideways = std::fabs(Dot(v, transform().right()));
  bool slide = grounded && std::fabs(car_->speed) > smokeSpeed && (car_->input.handbrake > 0.5f || sideways > slipSpeed);
  if (ParticleSystem* s = smoke.get()) {
    if (slide && !smoking_) s->Play();
    if (!slide && smoking_) s->Stop();
    // Touch-down after a real jump: one puff, bigger the harder it lands.
    if (grounded && airTime_ > 0.4f && fallSpeed_ > landingSpeed) s->Emit(int(std::min(40.0f, 8 + fallSpeed_ * 2)));
  }
  smoking_ = slide;
  if (grounded) {
    airTime_ = 0;
    fallSpeed_ = 0;
  } else {
    airTime_ += Time::deltaTime();
    fallSpeed_ = std::max(fallSpeed_, -v.y);
  }
}

void CarEffects::OnCollisionEnter(const Collision& c) {
  ParticleSystem* s = sparks.get();
  if (!s || c.contacts.empty() || c.relativeVelocity.Length() < scrapeSpeed) return;
  s->transform().SetPosition(c.contacts.front().point);
  s->Emit(int(std::min(40.0f, 6 + c.relativeVelocity.Length() * 2)));
}

}  // namespace eng

using eng::CarEffects;
ENG_COMPONENT(CarEffects) {
  t.field("smoke", &CarEffects::smoke);
  t.field("sparks", &CarEffects::sparks);
  t.field("smokeSpeed", &CarEffects::smokeSpeed);
  t.field("slipSpeed", &CarEffects::slipSpeed);
  t.field("landingSpeed", &CarEffects::landingSpeed);
  t.field("scrapeSpeed", &CarEffects::scrapeSpeed);
}
