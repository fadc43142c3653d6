/*
 * Gives nitro to a tagged car and then goes through a hide and return cycle. The pad's own
 * collider holds the state: disabled means taken, and OnTriggerEnter refuses entries until the
 * delayed ReSpawn enables it again.
 */
#include "track/NitroTriggerer.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Model.hpp"
#include "track/SceneSearch.hpp"
#include "track/VehicleNitro.hpp"

void NitroTriggerer::Start() { thisAudioSource = GetComponent<eng::AudioSource>(); }

// Switches only the parts the pad has, and leaves the object itself active so that the delayed
// ReSpawn can still run.
void NitroTriggerer::Show(bool shown) {
  if (auto* r = GetComponent<eng::MeshRenderer>()) r->SetEnabled(shown);
  if (auto* m = GetComponent<eng::Model>()) m->SetVisible(shown);
  if (auto* c = GetComponent<eng::Collider>()) c->SetEnabled(shown);
}

void NitroTriggerer::OnTriggerEnter(eng::Collider& other) {
  // Hidden pads are untouchable, also for a car's further colliders entering in the same step.
  if (auto* own = GetComponent<eng::Collider>(); own && !own->enabled()) return;
  const eng::GameObject& root = track::EnteringRoot(other);
  if (!root.CompareTag("Player") && !root.CompareTag("Enemy")) return;
  if (thisAudioSource) thisAudioSource->Play();
  Show(false);
  // Searched upwards from the collider that entered. A tagged car without VehicleNitro still uses
  // up the pad.
  if (auto* nitro = other.gameObject().GetComponentInParent<VehicleNitro>())
    nitro->ActivateNitro(durationOfNitro, forceAmount, 50);
  Invoke("ReSpawn", respawnDuration);
}

void NitroTriggerer::ReSpawn() { Show(true); }

ENG_COMPONENT(NitroTriggerer) {
  t.field("forceAmount", &NitroTriggerer::forceAmount);
  t.field("durationOfNitro", &NitroTriggerer::durationOfNitro);
  t.field("respawnDuration", &NitroTriggerer::respawnDuration);
  t.field("thisAudioSource", &NitroTriggerer::thisAudioSource);
  t.op("ReSpawn", &NitroTriggerer::ReSpawn);
}
