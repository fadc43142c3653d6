#pragma once
// An on/off switch. A click or the submit key flips it; `onValueChanged` is raised with the new
// value (a bool) whenever it changes. In a group, the others go off (each raising its own event)
// before this one's event is raised; set without notifying, none of them raises one. `graphic`
// (the check mark) is shown only while on.
#include "platform/ui/Selectable.hpp"

namespace eng {

class ToggleGroup;

class Toggle final : public Selectable {
 public:
  bool isOn = false;
  Ref<ToggleGroup> group;
  Ref<Graphic> graphic;
  Event onValueChanged;

  // Sets the value (raising onValueChanged when it changed, or not). Turning off the
  // only toggle on in a group that does not allow switching off is refused.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  unsigned handles() const override { return kPress | kClick; }
  void OnPointerClick(const PointerEvent&) override { Flip(); }
  void OnSubmit() override { Flip(); }
  void SyncVisuals() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Flip();
  void Set(bool on, bool notify);
};

}  // namespace eng
