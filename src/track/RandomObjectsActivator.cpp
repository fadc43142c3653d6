/*
 * Hides the whole group before drawing one index, so at most one object stays shown; drawing an
 * unset entry leaves all hidden.
 */
#include "track/RandomObjectsActivator.hpp"

#include "platform/engine/Random.hpp"
#include "platform/engine/Registry.hpp"

void RandomObjectsActivator::OnEnable() {
  for (auto& o : objects)
    if (o) o->SetActive(false);
  if (objects.empty()) return;
  if (eng::GameObject* chosen = objects[size_t(eng::Random::Range(0, int(objects.size())))].get()) chosen->SetActive(true);
}

ENG_COMPONENT(RandomObjectsActivator) { t.field("objects", &RandomObjectsActivator::objects); }
