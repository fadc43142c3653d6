/*
 * Each enable selects the Selectable on the same object; without one nothing happens.
 */
#include "gameplay/SelectOnEnable.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Selectable.hpp"

void SelectOnEnable::OnEnable() {
  if (auto* s = GetComponent<eng::Selectable>()) s->Select();
}

ENG_COMPONENT(SelectOnEnable) {}
