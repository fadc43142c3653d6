#pragma once
// A checkpoint gate: the player's car driving through makes the gate's spawn pose the place the
// car is put back at after a fall or a reset, with a sound and a flash of its indicator. The
// gate keeps no memory: driving back through an earlier gate makes it current again.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"

class CheckPoint : public eng::Component {
 public:
  static constexpr float indicatorSeconds = 1.5f;  // scaled time the indicator stays on

  std::string playerTag = "Player";
  eng::Ref<eng::Transform> playerSpawnPosition;
  eng::Ref<eng::GameObject> checkpointIndicator;  // optional
  std::string catchFx;                            // clip path under assets/
  std::vector<std::string> voiceOverFx;
  eng::Ref<eng::AudioSource> catchSoundFx;  // the gate's own source

  void DisableCheckpointIndicator();
  // One voice line at random; only events bound in the scene call it.
  void PlayVoiceOver();

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
