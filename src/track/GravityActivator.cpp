/*
 * Checks the layer of the entering collider's root object, then hands the listed bodies over to
 * the physics simulation.
 */
#include "track/GravityActivator.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"

void GravityActivator::OnTriggerEnter(eng::Collider& other) {
  if (other.transform().root().gameObject().layer != layerToCompare) return;
  for (auto& r : objectsToActivateGravityUpon)
    if (eng::Rigidbody* rb = r.get()) {
      // A kinematic body ignores gravity, so both flags have to change.
      rb->isKinematic = false;
      rb->useGravity = true;
    }
}

ENG_COMPONENT(GravityActivator) {
  t.field("layerToCompare", &GravityActivator::layerToCompare);
  t.field("objectsToActivateGravityUpon", &GravityActivator::objectsToActivateGravityUpon);
}
