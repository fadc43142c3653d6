#include "platform/vehicle/CarEffects.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/ParticleSystem.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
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
  LaySkids(slide);
  if (grounded) {
    airTime_ = 0;
    fallSpeed_ = 0;
  } else {
    airTime_ += Time::deltaTime();
    fallSpeed_ = std::max(fallSpeed_, -v.y);
  }
}

void CarEffects::LaySkids(bool sliding) {
  if (skidSegments <= 0) return;
  if (!sliding) {  // a streak ends where the slide does
    hasTrack_[0] = hasTrack_[1] = false;
    return;
  }
  car_->PoseWheels();
  Transform* wheels[2] = {car_->rearLeftWheel.get(), car_->rearRightWheel.get()};
  if (!wheels[0] && !wheels[1]) {
    hasTrack_[0] = hasTrack_[1] = false;
    return;
  }
  const float reach[2] = {1.5f, 1.5f};
  Vec3 from[2];
  // A missing wheel's ray starts where the other's does, so that the area is the one wheel's.
  for (int i = 0; i < 2; ++i) from[i] = (wheels[i] ? wheels[i] : wheels[1 - i])->position();
  // Both rays stay in one small box under the rear axle: what lies there is found once.
  Physics::RayArea area(from, reach, Vec3{0, -1, 0});
  bool added = false;
  for (int i = 0; i < 2; ++i) {
    RaycastHit hit;
    // A streak ends where the ground under the tyre does.
    if (!wheels[i] || !Physics::Raycast(from[i], Vec3{0, -1, 0}, reach[i], hit, Physics::kAllLayers, car_->rigidbody())) {
      hasTrack_[i] = false;
      continue;
    }
    Vec3 p = hit.point + hit.normal * 0.02f;  // just above the road, under nothing else
    if (hasTrack_[i] && Distance(p, lastTrack_[i]) < 0.3f) continue;
    if (hasTrack_[i] && Distance(p, lastTrack_[i]) < 3) {
      segments_.push_back({lastTrack_[i], p, hit.normal});
      added = true;
    }
    lastTrack_[i] = p;
    hasTrack_[i] = true;
  }
  if (!added) return;
  while (segments_.size() > size_t(skidSegments)) segments_.pop_front();
  if (!marks_) {
    GameObject* g = GameObject::Create(gameObject().name + " skid marks");
    g->AddComponent<MeshFilter>();
    auto* r = g->AddComponent<MeshRenderer>();
    r->material.kind = MaterialKind::Transparent;
    r->material.smoothness = 0;
    r->castShadows = false;
    marks_ = g;
  }
  // Without draw data (a headless game run) the mesh is made when someone asks for it.
  skidsBuilt_ = false;
  if (Application::buildsDrawData()) BuildSkids();
}

void CarEffects::BuildSkids() {
  skidsBuilt_ = true;
  auto mesh = std::make_shared<Mesh>();
  mesh->color = {0.06f, 0.06f, 0.06f, 1};
  size_t n = segments_.size();
  for (size_t k = 0; k < n; ++k) {
    const Segment& s = segments_[k];
    Vec3 side = Cross(s.normal, s.b - s.a).Normalized() * (skidWidth * 0.5f);
    // Seen from above, clockwise: back left, front left, front right, back right.
    mesh->AddQuad(s.a - side, s.b - side, s.b + side, s.a + side);
    float alpha = 0.6f * (0.2f + 0.8f * float(k + 1) / float(n));
    mesh->colors.insert(mesh->colors.end(), 4, Color{1, 1, 1, alpha});
    mesh->surfaces.insert(mesh->surfaces.end(), 4, Color{0, 0, 0, 0});
  }
  marks_->GetComponent<MeshFilter>()->mesh = std::move(mesh);
}

std::shared_ptr<const Mesh> CarEffects::skidMarks() {
  GameObject* g = marks_.get();
  if (!g) return nullptr;
  if (!skidsBuilt_) BuildSkids();
  return g->GetComponent<MeshFilter>()->mesh;
}

void CarEffects::OnDestroy() {
  if (GameObject* g = marks_.get()) Engine::Get().Destroy(g);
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
  t.field("skidWidth", &CarEffects::skidWidth);
  t.field("skidSegments", &CarEffects::skidSegments);
}
