/*
 * Passes its step to the tutorial when a collider enters whose root object is tagged Player, so
 * colliders on child objects count too. Every such entry reports again.
 */
#include "gameplay/TutorialTrigger.hpp"

#include "gameplay/GameTutorial.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/physics/Collider.hpp"

void TutorialTrigger::OnTriggerEnter(eng::Collider& other) {
  if (tutorial && other.transform().root().gameObject().CompareTag("Player")) tutorial->ShowInstruction(step);
}

ENG_COMPONENT(TutorialTrigger) {
  t.field("tutorial", &TutorialTrigger::tutorial);
  t.field("step", &TutorialTrigger::step);
}
