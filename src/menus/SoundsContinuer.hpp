#pragma once
// The menu music: one player kept across scene loads so the music never restarts between
// menus; quieter on the car screen, and gone once its destruction scene is active.
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "state/SharedEnums.hpp"

class SoundsContinuer : public eng::Component {
 public:
  static eng::Ref<SoundsContinuer> Instance;

  Scenes sceneInWhichObjIsToBeDestroyed = Scenes::GamePlay;
  eng::Ref<eng::AudioSource> thisAudioSource;

  void Awake() override;
  void Update() override;
};
