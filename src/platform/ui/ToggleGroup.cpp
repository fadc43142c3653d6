/*
 * Keeps references to its enabled toggles and turns the others off when one goes on. Toggles
 * register and unregister themselves; dead references are dropped at those moments and skipped in
 * between.
 */
#include "platform/ui/ToggleGroup.hpp"

#include <algorithm>

#include "platform/ui/Toggle.hpp"

namespace eng {

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (auto& t : toggles_)
    if (t && t->isOn) on.push_back(t.get());
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  bool keep = allowSwitchOff;
  // Lifted for the loop, since the last toggle on would otherwise refuse to go off.
  allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  auto others = toggles_;  // their listeners may change the group
  for (auto& t : others) {
    // Tested again for each toggle, because an earlier listener may have destroyed it or switched
    // it off.
    if (!t || t.get() == &on || !t->isOn) continue;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

ENG_COMPONENT(ToggleGroup) { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace eng
