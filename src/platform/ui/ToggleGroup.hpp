#pragma once
// Toggles that exclude each other: turning one on turns the others off. Unless
// `allowSwitchOff`, the one that is on cannot be turned off by clicking it.
#include <vector>

#include "platform/engine/Object.hpp"
#include "platform/ui/UiElement.hpp"

namespace eng {

class Toggle;

class ToggleGroup final : public UiElement {
 public:
  ToggleGroup() : UiElement(0) {}

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  // `on` was turned on: every other toggle of the group goes off, raising its event when `notify`.
  void NotifyToggleOn(Toggle& on, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
