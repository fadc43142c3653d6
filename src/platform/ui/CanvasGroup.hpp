#pragma once
// Fades, disables or lets the pointer through a whole subtree: its alpha multiplies into every
// graphic below it, `interactable` false disables every button below it, and `blocksRaycasts`
// false lets the pointer pass through its subtree to what lies behind.
#include "platform/ui/UiElement.hpp"

namespace eng {

class CanvasGroup final : public UiElement {
 public:
  CanvasGroup() : UiElement(kCanvasGroup) {}

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Starts afresh instead of combining with the groups above.
  bool ignoreParentGroups = false;
};

}  // namespace eng
