/*
 * Keeps the first instance across scene loads and destroys the object of any later one. Every
 * frame it sets the volume from the active scene's name and removes itself once the chosen scene
 * is active.
 */
#include "menus/SoundsContinuer.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/SceneManager.hpp"

eng::Ref<SoundsContinuer> SoundsContinuer::Instance;

void SoundsContinuer::Awake() {
  if (!Instance) {
    Instance = this;
    eng::SceneManager::DontDestroyOnLoad(&gameObject());
  } else {
    eng::Engine::Get().Destroy(&gameObject());
  }
  // This replaces whatever the reflected field held, so the audio source has to sit on this same
  // object.
  thisAudioSource = GetComponent<eng::AudioSource>();
}

void SoundsContinuer::Update() {
  const std::string scene = eng::SceneManager::GetActiveScene().name;
  if (thisAudioSource) thisAudioSource->SetVolume(scene == "PlayerSelection" ? 0.2f : 0.5f);
  // The enum's name is compared as text, so it must be spelled exactly like the scene.
  if (scene == eng::EnumName(sceneInWhichObjIsToBeDestroyed)) eng::Engine::Get().Destroy(&gameObject());
}

ENG_COMPONENT(SoundsContinuer) {
  t.field("sceneInWhichObjIsToBeDestroyed", &SoundsContinuer::sceneInWhichObjIsToBeDestroyed);
  t.field("thisAudioSource", &SoundsContinuer::thisAudioSource);
}
