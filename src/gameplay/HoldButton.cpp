/*
 * Reduces pointer down, pointer up and disabling to one held state; all three go through Hold,
 * which raises onHold only when that state changes.
 */
#include "gameplay/HoldButton.hpp"

void HoldButton::Hold(bool on) {
  if (held_ == on) return;
  // Stored before the event is raised, so a listener that asks held() gets the new state.
  held_ = on;
  onHold.Invoke(eng::Arg(on));
}

void HoldButton::OnPointerDown(const eng::PointerEvent& e) {
  eng::Selectable::OnPointerDown(e);
  if (IsInteractable()) Hold(true);
}

void HoldButton::OnPointerUp(const eng::PointerEvent& e) {
  eng::Selectable::OnPointerUp(e);
  Hold(false);
}

void HoldButton::OnDisable() {
  eng::Selectable::OnDisable();
  // A button disabled in mid-press still tells its listeners to let go.
  Hold(false);
}

ENG_COMPONENT(HoldButton) {
  t.base<eng::Selectable>();
  t.field("onHold", &HoldButton::onHold);
}
