/*
 * Registers the group's fade, interaction, raycast and parent-group settings as component fields
 * under their member names.
 */
#include "platform/ui/CanvasGroup.hpp"

namespace eng {

ENG_COMPONENT(CanvasGroup) {
  t.field("alpha", &CanvasGroup::alpha);
  t.field("interactable", &CanvasGroup::interactable);
  t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace eng
