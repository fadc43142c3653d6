/*
 * Raises a button's click event, but only while it is active, enabled and interactable.
 */
#include "platform/ui/Button.hpp"

namespace eng {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

ENG_COMPONENT(Button) {
  t.base<Selectable>();
  t.field("onClick", &Button::onClick);
  t.op("Press", &Button::Press);
}

}  // namespace eng
