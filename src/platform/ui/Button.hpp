#pragma once
// A button: a click (pointer pressed and released on it) or the submit key while it is
// selected raises `onClick`, unless it is not interactable.
#include "platform/ui/Selectable.hpp"

namespace eng {

class Button final : public Selectable {
 public:
  Event onClick;

  // Raises onClick as a click would (nothing when not interactable or not active).
  void Press();

  unsigned handles() const override { return kPress | kClick; }
  void OnPointerClick(const PointerEvent&) override { Press(); }
  void OnSubmit() override { Press(); }
};

}  // namespace eng
