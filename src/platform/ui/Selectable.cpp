/*
 * Works out whether the element can be used and which state it shows, from its own flags, the
 * groups' answer as of the layout and the UI system's single selection. A press marks and selects
 * it; release and disabling clear the mark.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  if (UiSystem* ui = UiSystem::Get()) ui->EnsureLayout();
  return groupsAllow_;
}

SelectionState Selectable::state() const {
  // The order decides: a press also selects, so Pressed has to be tested before Selected or it
  // would be hidden by it.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::IsSelected() const {
  UiSystem* ui = UiSystem::Get();
  return ui && ui->selected() == this;
}

void Selectable::Select() {
  if (UiSystem* ui = UiSystem::Get()) ui->SetSelected(this);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
}

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  // Being selected implies that a UI system exists, so the pointer needs no test.
  if (IsSelected()) UiSystem::Get()->SetSelected(nullptr);
}

ENG_COMPONENT(Selectable) {
  t.field("interactable", &Selectable::interactable);
  t.field("colorTint", &Selectable::colorTint);
  t.field("colors", &Selectable::colors);
  t.field("targetGraphic", &Selectable::targetGraphic);
  t.field("focusRing", &Selectable::focusRing);
}

}  // namespace eng
