/*
 * Turns a car's speed and throttle into the pitch and volume of one looped clip. Awake reads the
 * sound's numbers from the JSON profile and finds or adds the audio source. Update then picks
 * target revs, moves rpm_ towards them at a limited rate and derives both pitch and volume from
 * that smoothed value. A profile that fails to load or to pass its check leaves loaded_ false, and
 * Update then does nothing.
 */
#include "platform/vehicle/EngineSound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace eng {

void EngineSound::Awake() {
  try {
    const json& p = Layout::Load(profile);
    clip_ = p.at("clip").get<std::string>();
    idleRpm_ = p.at("idle_rpm").get<float>();
    maxRpm_ = p.at("max_rpm").get<float>();
    baseRpm_ = p.at("base_rpm").get<float>();
    idlePitch_ = p.at("idle_pitch").get<float>();
    maxPitch_ = p.at("max_pitch").get<float>();
    idleVolume_ = p.value("idle_volume", idleVolume_);
    maxVolume_ = p.value("max_volume", maxVolume_);
    // These checks guard the later arithmetic: VolumeFor divides by maxRpm_ - idleRpm_, PitchFor
    // divides by baseRpm_, and its clamp needs the pitches in order.
    loaded_ = maxRpm_ > idleRpm_ && baseRpm_ > 0 && maxPitch_ >= idlePitch_;
    if (!loaded_) Log::Error(profile + ": the revs or pitches are out of order; the engine is silent");
  } catch (const std::exception& e) {
    Log::Error(profile + ": not a usable engine sound (" + e.what() + "); the engine is silent");
  }
  rpm_ = idleRpm_;
  car_ = gameObject().GetComponentInParent<VehicleController>();
  source_ = gameObject().GetComponent<AudioSource>();
  if (!source_) source_ = gameObject().AddComponent<AudioSource>();
  source_->clip = clip_;
  source_->loop = true;
}

float EngineSound::TargetRpm(float speedKmh, float topSpeedKmh, float throttle) const {
  float range = maxRpm_ - idleRpm_;
  float share = topSpeedKmh > 0 ? Clamp01(std::fabs(speedKmh) / topSpeedKmh) : 0;
  // Within each gear the revs climb from a quarter of the range to the top, then drop back.
  float inGears = share * float(std::max(gears, 1));
  // At top speed inGears is a whole number, whose fraction of 0 would drop the revs to a quarter
  // of the range, so inGear is pinned to 1. With idle 900, max 6600 and 5 gears, 50 of 200 km/h
  // gives inGears 1.25, inGear 0.25 and 900 + 5700 * 0.4375, about 3394 rpm.
  float inGear = share >= 1 ? 1 : inGears - std::floor(inGears);
  float driving = share > 0.01f ? idleRpm_ + range * (0.25f + 0.75f * inGear) : idleRpm_;
  float revving = idleRpm_ + range * 0.6f * Clamp01(throttle);
  return std::max(driving, revving);
}

float EngineSound::PitchFor(float rpm) const { return Clamp(rpm / baseRpm_, idlePitch_, maxPitch_); }

float EngineSound::VolumeFor(float rpm, float throttle) const {
  float revShare = Clamp01((rpm - idleRpm_) / (maxRpm_ - idleRpm_));
  return LerpF(idleVolume_, maxVolume_, Clamp01(0.6f * revShare + 0.4f * Clamp01(throttle)));
}

void EngineSound::Update() {
  if (!loaded_ || !source_) return;
  bool running = !car_ || (car_->engineRunning && (!playerOnly || car_->IsPlayer()));
  if (!running) {
    if (source_->isPlaying()) source_->Stop();
    // A restarted engine then climbs from idle instead of resuming its old revs.
    rpm_ = idleRpm_;
    return;
  }
  float speed = car_ ? car_->speed : 0, top = car_ ? car_->handling.topSpeed : 1;
  float throttle = car_ ? car_->input.throttle : 0;
  rpm_ = MoveTowards(rpm_, TargetRpm(speed, top, throttle), revRate * Time::deltaTime());
  source_->SetPitch(PitchFor(rpm_));
  source_->SetVolume(VolumeFor(rpm_, throttle));
  if (!source_->isPlaying()) source_->Play();
}

}  // namespace eng

using eng::EngineSound;
ENG_COMPONENT(EngineSound) {
  t.field("profile", &EngineSound::profile);
  t.field("gears", &EngineSound::gears);
  t.field("revRate", &EngineSound::revRate);
  t.field("playerOnly", &EngineSound::playerOnly);
}
