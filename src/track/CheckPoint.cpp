/*
 * Records where the player should reappear and gives a brief visible and audible sign when the
 * player passes. The spawn point lives in a static of the game controller, shared by all
 * checkpoints, so the latest one entered wins, even if it lies earlier on the track. Voice lines
 * are separate: entry doesn't play them, and they are exposed as an operation.
 */
#include "track/CheckPoint.hpp"

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"
#include "track/SceneSearch.hpp"

void CheckPoint::Start() {
  catchSoundFx = GetComponent<eng::AudioSource>();
  if (checkpointIndicator) checkpointIndicator->SetActive(false);
}

void CheckPoint::OnTriggerEnter(eng::Collider& other) {
  eng::Log::Info("Trigger enter " + other.gameObject().name);
  // The tag is tested on the root because the collider that enters may be a child part of the car.
  if (!track::EnteringRoot(other).CompareTag(playerTag)) return;
  if (checkpointIndicator) {
    checkpointIndicator->SetActive(true);
    // Passing again while the sign is visible doesn't postpone the hide already scheduled.
    Invoke("DisableCheckpointIndicator", indicatorSeconds);
  }
  if (catchSoundFx && !catchFx.empty()) catchSoundFx->PlayOneShot(catchFx);
  Kivo_GameController::lastSpawnPoint = playerSpawnPosition;
}

void CheckPoint::DisableCheckpointIndicator() {
  if (checkpointIndicator) checkpointIndicator->SetActive(false);
}

void CheckPoint::PlayVoiceOver() {
  // An empty list must stop here, since there would be no valid index to draw.
  if (!catchSoundFx || voiceOverFx.empty()) return;
  catchSoundFx->PlayOneShot(voiceOverFx[size_t(eng::Random::Range(0, int(voiceOverFx.size())))]);
}

ENG_COMPONENT(CheckPoint) {
  t.field("playerTag", &CheckPoint::playerTag);
  t.field("playerSpawnPosition", &CheckPoint::playerSpawnPosition);
  t.field("checkpointIndicator", &CheckPoint::checkpointIndicator);
  t.field("catchFx", &CheckPoint::catchFx);
  t.field("voiceOverFx", &CheckPoint::voiceOverFx);
  t.field("catchSoundFx", &CheckPoint::catchSoundFx);
  t.op("DisableCheckpointIndicator", &CheckPoint::DisableCheckpointIndicator);
  t.op("PlayVoiceOver", &CheckPoint::PlayVoiceOver);
}
