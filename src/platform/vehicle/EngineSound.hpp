#pragma once
// The engine's voice: a looped engine clip on the car whose pitch and volume follow the revs.
// The revs come from the car's speed through a five-speed gearbox (climbing in each gear, falling
// back at each change) and from the throttle while standing. The clip and its pitch rule are
// data (assets/audio/engine/engine.json: pitch = rpm / base_rpm, clamped).
#include <string>

#include "platform/engine/Component.hpp"

namespace eng {

class AudioSource;
class VehicleController;

class EngineSound final : public Component {
 public:
  std::string profile = "audio/engine/engine.json";
  int gears = 5;
  float revRate = 9000;  // rpm per second the needle may move
  // Sounds have no distance here, so only the player's car is heard unless this is off.
  bool playerOnly = true;

  float rpm() const { return rpm_; }

  void Awake() override;
  void Update() override;

  // The revs the engine heads for at this speed and throttle (km/h, 0..1).
  float TargetRpm(float speedKmh, float topSpeedKmh, float throttle) const;
  float PitchFor(float rpm) const;
  float VolumeFor(float rpm, float throttle) const;

 private:
  bool loaded_ = false;
  float idleRpm_ = 900, maxRpm_ = 6600, baseRpm_ = 3000;
  float idlePitch_ = 0.3f, maxPitch_ = 2.2f, idleVolume_ = 0.45f, maxVolume_ = 1;
  float rpm_ = 0;
  std::string clip_;
  AudioSource* source_ = nullptr;
  VehicleController* car_ = nullptr;
};

}  // namespace eng
