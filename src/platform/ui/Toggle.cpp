/*
 * Flips the value on a click or submit and keeps the group and the check mark in step with it.
 * Registration with the group lasts from enabling to disabling.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/ui/ToggleGroup.hpp"

namespace eng {

void Toggle::Set(bool on, bool notify) {
  if (on == isOn) return;
  if (!on && group && !group->allowSwitchOff && group->ActiveToggles().size() == 1) return;
  // Set before the group is told: with two toggles on, the old one passes the test above that
  // protects the last one on.
  isOn = on;
  if (on && group) group->NotifyToggleOn(*this, notify);
  SyncVisuals();
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::SyncVisuals() {
  if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::OnEnable() {
  if (group) group->Register(*this);
  SyncVisuals();
}

void Toggle::OnDisable() {
  if (group) group->Unregister(*this);
  Selectable::OnDisable();
}

ENG_COMPONENT(Toggle) {
  t.base<Selectable>();
  t.field("isOn", &Toggle::isOn);
  t.field("group", &Toggle::group);
  t.field("graphic", &Toggle::graphic);
  t.field("onValueChanged", &Toggle::onValueChanged);
  t.op("SetIsOn", &Toggle::SetIsOn);
  t.op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace eng
