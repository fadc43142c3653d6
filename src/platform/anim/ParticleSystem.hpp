#pragma once
// Particles in data: a system emits `emissionRate` particles a second (and `bursts` at set
// times) for `duration` seconds, again and again when `looping`. Each particle starts within
// `shapeRadius` of the object, flies within `shapeAngle` degrees of the object's forward axis at
// `startSpeed`, falls with `gravityModifier` times 9.81 m/s², and lives `startLifetime` seconds.
// Draws come from eng::Random, so a seeded run repeats exactly. The renderer draws the
// particles; headless runs simulate them.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

struct ParticleBurst {
  float time = 0;
  int count = 10;
  static void Reflect(RecordBuilder<ParticleBurst>& t) {
    t.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
  }
};

struct Particle {
  Vec3 position;  // world space
  Vec3 velocity;
  float age = 0, lifetime = 1, size = 1;
  Color color;
};

class ParticleSystem final : public Component {
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor;
  float emissionRate = 10;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float gravityModifier = 0;
  float shapeRadius = 0;
  float shapeAngle = 25;
  bool unscaledTime = false;

  void Play();
  // Ends the emission; the particles in flight live out their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Between Play and Stop (a system that does not loop stops itself after its duration once
  // its particles are gone).
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Start() override;
  void Update() override;
  void StopOp() { Stop(); }

 private:
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false;
  double time_ = 0;  // seconds into the current cycle
  double owed_ = 0;  // fractional particles carried over
};

}  // namespace eng
