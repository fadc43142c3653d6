/*
 * Simulates particles on the CPU. Update first ages, moves and removes the existing particles,
 * even when emission is off, and then adds new ones through Emit, so a new particle first moves on
 * the following frame. Bursts and the steady rate share the cycle time that Play resets.
 */
#include "platform/anim/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/Transform.hpp"

namespace eng {

void ParticleSystem::Play() {
  // Particles still in flight from an earlier run are kept.
  playing_ = emitting_ = true;
  time_ = 0;
  owed_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  Vec3 origin = transform().position();
  Quat rotation = transform().rotation();
  // Particles beyond maxParticles are dropped, not saved for later.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // A direction within the cone about forward, a start point within the sphere.
    float yaw = Random::Range(-shapeAngle, shapeAngle), pitch = Random::Range(-shapeAngle, shapeAngle);
    Vec3 dir = rotation * (Quat::Euler(pitch, yaw, 0) * Vec3::Forward());
    // The order and number of random draws decide what a seeded run produces, so changing either
    // changes its particles.
    Vec3 offset{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    p.position = origin + offset.Normalized() * (shapeRadius * Random::Value());
    p.velocity = dir * startSpeed;
    // The floor keeps the lifetime above zero whatever the setting.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Vec3 gravity{0, -9.81f * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this frame's gravity already counts in this frame's
    // movement.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;

  // The window includes its start but not its end: a burst at time 0 fires on the first advancing
  // frame, and one on the border of two frames fires in the later one only.
  double before = time_;
  time_ += dt;
  for (const ParticleBurst& b : bursts)
    if (b.time >= before && b.time < time_) Emit(b.count);
  // Carries the fraction over. At 10 a second and frames of 0.125 s, 1.25 are owed: one is emitted
  // and 0.25 stays, and the fourth frame emits two.
  owed_ += double(std::max(emissionRate, 0.0f)) * dt;
  int whole = int(owed_);
  owed_ -= whole;
  Emit(whole);
  if (time_ >= duration) {
    if (looping && duration > 0) time_ = std::fmod(time_, double(duration));
    else emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

ENG_COMPONENT(ParticleSystem) {
  t.field("duration", &ParticleSystem::duration);
  t.field("looping", &ParticleSystem::looping);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("emissionRate", &ParticleSystem::emissionRate);
  t.field("bursts", &ParticleSystem::bursts);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.field("gravityModifier", &ParticleSystem::gravityModifier);
  t.field("shapeRadius", &ParticleSystem::shapeRadius);
  t.field("shapeAngle", &ParticleSystem::shapeAngle);
  t.field("unscaledTime", &ParticleSystem::unscaledTime);
  t.op("Play", &ParticleSystem::Play);
  t.op("Stop", &ParticleSystem::StopOp);
}

}  // namespace eng
