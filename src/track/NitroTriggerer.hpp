#pragma once
// A nitro pad: a racing car (player or opponent) that drives over it gets the pad's nitro; the
// pad hides and comes back after `respawnDuration`.
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

class NitroTriggerer : public eng::Component {
 public:
  float forceAmount = 70;
  float durationOfNitro = 1.5f;  // s the car's nitro stays on
  float respawnDuration = 2;     // s the pad stays hidden
  eng::Ref<eng::AudioSource> thisAudioSource;

  void ReSpawn();

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void Show(bool shown);
};
