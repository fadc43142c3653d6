/*
 * Picks one entry of a list and switches its object on.
 */
#include "track/FinishPointVariation.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"

void FinishPointVariation::Start() {
  if (objects.empty()) return;
  // With three objects the index is 0, 1 or 2.
  if (eng::GameObject* chosen = objects[size_t(eng::Random::Range(0, int(objects.size())))].get())
    chosen->SetActive(true);
}

ENG_COMPONENT(FinishPointVariation) { t.field("objects", &FinishPointVariation::objects); }
