/*
 * Runs a short slow-motion camera scene when the player enters the volume. Entry changes the time
 * scale and camera pivot at once and schedules two delayed calls, one to undo both and one to play
 * a random voice line. Without a camera the slow motion and voice still run.
 */
#include "track/CameraAngleChanger.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "track/SceneSearch.hpp"

// Replaces a camera set in the layout.
void CameraAngleChanger::Start() { playerCamera = track::FindInScene<eng::FollowCamera>(); }

void CameraAngleChanger::OnTriggerEnter(eng::Collider& other) {
  if (!track::EnteringRoot(other).CompareTag("Player")) return;
  eng::Time::SetTimeScale(slowDownTimescale);
  if (playerCamera && cameraPositionToReach)
    playerCamera->SwitchPivot(cameraPositionToReach->localPosition(), cameraPositionToReach->localRotation());
  // Each pass schedules its own pair; the first pair's reset ends the slow motion.
  Invoke("ResetCamera", resetTime);
  Invoke("PlayVoiceOver", voiceOverDelay);
}

void CameraAngleChanger::ResetCamera() {
  if (playerCamera) playerCamera->ResetPivot();
  // Sets full speed outright; it doesn't bring back the scale that was in force before entry.
  eng::Time::SetTimeScale(1);
}

void CameraAngleChanger::PlayVoiceOver() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source || voiceOvers.empty()) return;
  source->PlayOneShot(voiceOvers[size_t(eng::Random::Range(0, int(voiceOvers.size())))]);
}

ENG_COMPONENT(CameraAngleChanger) {
  t.field("playerCamera", &CameraAngleChanger::playerCamera);
  t.field("cameraPositionToReach", &CameraAngleChanger::cameraPositionToReach);
  t.field("resetTime", &CameraAngleChanger::resetTime);
  t.field("slowDownTimescale", &CameraAngleChanger::slowDownTimescale);
  t.field("voiceOvers", &CameraAngleChanger::voiceOvers);
  t.op("ResetCamera", &CameraAngleChanger::ResetCamera);
  t.op("PlayVoiceOver", &CameraAngleChanger::PlayVoiceOver);
}
