#pragma once
// A collectable on the track. A star adds one to the level's star count, which multiplies the
// level's coin reward. Once taken it hides (and cannot be taken again) unless told otherwise;
// the particle effects below it play as it is taken.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "state/SharedEnums.hpp"

class Pickup : public eng::Component {
 public:
  static constexpr float voiceOverDelay = 0.2f;  // s of scaled time after the impact sound

  PickupType pickupType = PickupType::Star;
  bool destroyAfterUse = true;
  std::string tagToCompareOnTriggerEnter = "Player";
  std::string impactFx;                  // clip path under assets/
  std::vector<std::string> voiceOverFxClips;
  eng::Ref<eng::AudioSource> thisAudioSource;

  void PlayVoiceOver();

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
