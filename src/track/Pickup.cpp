/*
 * Handles a collision with a tagged object as one sequence: sound, delayed voice line, star count,
 * particles, then hiding. The pickup's own collider records that it has been taken, so disabling
 * it is what prevents a second count. The audio source found at start serves both the impact sound
 * and the later voice line.
 */
#include "track/Pickup.hpp"

#include "gameplay/Kivo_GameController.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Model.hpp"
#include "track/SceneSearch.hpp"

void Pickup::Start() { thisAudioSource = GetComponent<eng::AudioSource>(); }

void Pickup::OnTriggerEnter(eng::Collider& other) {
  // A car of several colliders enters with each in the same step: once taken, the rest find
  // the pickup untouchable.
  auto* own = GetComponent<eng::Collider>();
  if (own && !own->enabled()) return;
  // The tag is read from the root of what entered, so any collider of the car will do.
  if (!track::EnteringRoot(other).CompareTag(tagToCompareOnTriggerEnter)) return;
  if (thisAudioSource && !impactFx.empty()) thisAudioSource->PlayOneShot(impactFx);
  Invoke("PlayVoiceOver", voiceOverDelay);
  if (pickupType == PickupType::Star)
    if (Kivo_GameController* controller = track::LevelController()) controller->OnStarCatched();
  for (eng::ParticleSystem* fx : gameObject().GetComponentsInChildren<eng::ParticleSystem>()) fx->Play();
  if (destroyAfterUse) {
    // The parts are switched off one by one while the object stays active, because its particles
    // and sound are still playing and the voice line is still to come.
    if (own) own->SetEnabled(false);
    if (auto* r = GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
    if (auto* m = GetComponent<eng::Model>()) m->SetVisible(false);
  }
}

void Pickup::PlayVoiceOver() {
  // Checked here, not when the call is scheduled, so a pickup without clips simply stays silent.
  if (!thisAudioSource || voiceOverFxClips.empty()) return;
  thisAudioSource->PlayOneShot(voiceOverFxClips[size_t(eng::Random::Range(0, int(voiceOverFxClips.size())))]);
}

ENG_COMPONENT(Pickup) {
  t.field("pickupType", &Pickup::pickupType);
  t.field("destroyAfterUse", &Pickup::destroyAfterUse);
  t.field("tagToCompareOnTriggerEnter", &Pickup::tagToCompareOnTriggerEnter);
  t.field("impactFx", &Pickup::impactFx);
  t.field("voiceOverFxClips", &Pickup::voiceOverFxClips);
  t.field("thisAudioSource", &Pickup::thisAudioSource);
  t.op("PlayVoiceOver", &Pickup::PlayVoiceOver);
}
