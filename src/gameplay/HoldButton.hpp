#pragma once
// A button that acts while it is held: `onHold` is raised with true when the pointer (or a
// finger) goes down on it and with false when it is let go or the button goes away.
#include "platform/engine/Registry.hpp"
#include "platform/ui/Selectable.hpp"

class HoldButton final : public eng::Selectable {
 public:
  eng::Event onHold;
  bool held() const { return held_; }

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Hold(bool on);
  bool held_ = false;
};
